/*
 * Draws a word card by weight for the fish on the stage and turns the outcome of the scrape into a
 * tip. Start seeds the generator and sums the weights, so it must run before SetItemId draws. The
 * drawn id stays in collectionItemId, where AddItemId and BrokenTip read it until the next draw or
 * ForgetItem.
 */
#include "activities/ActivityDuanWuScrape.h"

#include <fmt/format.h>

#include <climits>

#include "activities/ActivityText.h"
#include "activities/ZongZiFish.h"
#include "base/LocalInit.h"
#include "data/GameData.h"
#include "engine/core/Log.h"

void ActivityDuanWuScrape::Start() {
    InitWeight();
}

void ActivityDuanWuScrape::InitWeight() {
    // Its own generator, seeded from the game's so a seed still replays a session.
    sysRandom.Seed(static_cast<uint64_t>(eng::Random::Shared().Range(0, INT_MAX)));
    // Zeroed first so that a second call does not add the weights twice.
    totalWeight = 0;
    for (const ActivityCollectionItem& item : activityCollectionItems) totalWeight += item.weight;
}

// With weights 3 and 2 the sums are 3 and 5, so r = 0 to 3 gives the first item and r = 4 the
// second.
int ActivityDuanWuScrape::PickCard(const std::vector<ActivityCollectionItem>& items, int r) {
    int sum = 0;
    for (const ActivityCollectionItem& item : items) {
        sum += item.weight;
        if (sum >= r) return item.id;
    }
    return 0;
}

int ActivityDuanWuScrape::GetRandomCollectionItem() {
    const int r = sysRandom.Range(0, totalWeight);
    eng::Log::Info(fmt::format("randomWeight:{0} totalWeight:{1}", r, totalWeight));
    return PickCard(activityCollectionItems, r);
}

void ActivityDuanWuScrape::SetItemId(ZongZiFish* fish) {
    collectionItemId = GetRandomCollectionItem();
    eng::Log::Info(fmt::format("活动鱼:{0}", collectionItemId));
    if (fish) fish->SetCollectionItem(collectionItemId);
}

std::string ActivityDuanWuScrape::CardText(int id) {
    return LocalInit::Get(fmt::format("zika_{0}", id));
}

void ActivityDuanWuScrape::AddItemId() {
    if (collectionItemId == -1) return;
    const std::string card = CardText(collectionItemId);
    if (GameData::Single().AddZiKa(collectionItemId))
        ActivityText::ActivityTip(ActivityText::Fill("duanwu_cardunlocked", kUnlocked, {card}));
    else
        ActivityText::ActivityTip(ActivityText::Fill("duanwu_cardalready", kAlready, {card}));
}

void ActivityDuanWuScrape::BrokenTip() {
    if (collectionItemId == -1) return;
    ActivityText::ActivityTip(ActivityText::Get("duanwu_cardbroken", kBroken));
}
