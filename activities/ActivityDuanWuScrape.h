#pragma once
// The Dragon Boat hook on the scraping screen: each activity fish put on the stage carries a word
// card drawn by weight; scraping it to its full count unlocks the card, and a cracked scale says
// the card is lost (a cracked fish that still rounds up to its full count unlocks it after all).
#include <vector>

#include "activities/ActivityCollectionItem.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "processing/ScrapeHooks.h"

class ZongZiFish;

class ActivityDuanWuScrape : public eng::Component, public IDuanWuScrapeHook {
public:
    static constexpr const char* kUnlocked = "解锁 {0} 字";
    static constexpr const char* kAlready = "{0} 字已解锁";
    static constexpr const char* kBroken = "很遗憾，鱼皮刮破，无法解锁文字";

    // Scene content.
    std::vector<ActivityCollectionItem> activityCollectionItems;
    int totalWeight = 0;
    int collectionItemId = -1;  // the card of the fish on the stage
    eng::Random sysRandom;

    void Start() override;

    void SetItemId(ZongZiFish* fish);
    void AddItemId() override;
    void BrokenTip() override;
    void ForgetItem() override { collectionItemId = -1; }
    int GetRandomCollectionItem();
    void InitWeight();

    // The card that a draw of `r` in [0, total weight) gives: the first item whose running sum of
    // weights reaches r (so r = 0 is always the first item, whose share is one unit more than its
    // weight); 0 when none does.
    static int PickCard(const std::vector<ActivityCollectionItem>& items, int r);
    // The localised character of card `id`.
    static std::string CardText(int id);
};
