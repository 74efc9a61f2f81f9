/*
 * Puts collectable scales on the fish being scraped, credits them and animates the count. Init
 * waits kLayDelay, then LayScales fills `items`; GetLin books each item into the record, sends its
 * icon off and empties the list. Landed shows the floating label for what arrives. Clear drops
 * whatever was not collected, and both Init and Close go through it, so one fish's scales do not
 * carry over to the next.
 */
#include "activities/ActivityLongLinScrape.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "data/GameData.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "processing/FishScalesTilemap.h"
#include "processing/ScrapeItem.h"
#include "processing/ScrapeView.h"
#include "ui/CounterFlight.h"

ActivityLongMen& ActivityLongLinScrape::LongMen() {
    return GameData::Single().LongMen();
}

void ActivityLongLinScrape::Start() {
    RefreshUI();
}

void ActivityLongLinScrape::OnDestroy() {
    eng::StopRoutine(laying_);
}

int ActivityLongLinScrape::Target() const {
    return LongMen().cnob;
}

void ActivityLongLinScrape::Write(int value) {
    if (tLonglin) tLonglin->SetText(fmt::format("{0}", value));
}

void ActivityLongLinScrape::RefreshUI() {
    if (held()) return;  // the landings count it up
    const int cnob = Target();
    if (cnob == number) {
        Write(number);
        return;
    }
    // A negative number would count up from below zero, so the count starts at 0 at the lowest.
    CountTo(std::max(number, 0), cnob);
}

void ActivityLongLinScrape::Init(ScrapeItem* item, std::shared_ptr<const IFishConfig> config) {
    // Stops a laying still waiting for the previous fish and removes its scales; otherwise both
    // sets could end up in `items`.
    Clear();
    scrapeItem = item ? item->gameObject() : nullptr;
    fishConfig = std::move(config);
    eng::Ref<ActivityLongLinScrape> self(this);
    laying_ = eng::DelayedCall(
        kLayDelay,
        [self] {
            if (self) self->LayScales();
        },
        false, this);
}

void ActivityLongLinScrape::LayScales() {
    // The model can be gone by the time the delay is over; then no scales are laid.
    if (!scrapeItem || !fishConfig) return;
    eng::GameObject* parent = linParent ? linParent.Get() : scrapeItem->parent();
    if (!parent) return;
    // The tiles still on the fish; a model without a scale layer gets its scales on its middle.
    std::vector<eng::GameObject*> tiles;
    if (auto* model = scrapeItem->GetComponent<ScrapeItem>(); model && model->fishScalesTilemap)
        for (const auto& child : model->fishScalesTilemap->gameObject()->children())
            if (child->activeSelf()) tiles.push_back(child.get());
    // Range leaves out its upper bound, as the tile pick below relies on: linMin 2 and linMax 5
    // give 2 to 4 scales.
    const int count = eng::Random::Shared().Range(fishConfig->linMin, fishConfig->linMax);
    for (int i = 0; i < count; ++i) {
        eng::GameObject* obj = eng::GameObject::Create("lin", parent);
        auto* picture = obj->AddComponent<eng::SpriteRenderer>();
        picture->SetSprite(ling);
        picture->SetSortingOrder(kLinOrder);
        obj->transform().SetLocalScale({kLinScale, kLinScale, 1});
        eng::Vec3 at = scrapeItem->transform().position();
        // Tiles are picked independently, so two scales may land on the same one.
        if (!tiles.empty())
            at = tiles[static_cast<size_t>(eng::Random::Shared().Range(0, static_cast<int>(tiles.size())))]
                     ->transform()
                     .position();
        at.z = 0;
        obj->transform().SetPosition(at);
        items.push_back({obj, fishConfig->linWorth});
    }
}

void ActivityLongLinScrape::GetLin() {
    // The list is emptied at the end, so a second call for the same fish credits nothing.
    if (items.empty()) return;
    // Booked at once, so a screen closed while they fly loses none; the count shows them landing.
    ScrapeView* view = ScrapeView::Instance();
    const eng::Camera* camera = view && view->scrapeWord ? view->scrapeWord->scrapeCamera.Get() : nullptr;
    int sent = 0;
    for (LinItem& item : items) {
        // Adds 1 when Fly returns more than 0, so the delay grows with each started flight: the
        // third leaves 0.1 s after the first. Without a camera no icon flies, but the value is
        // still booked.
        if (item.trans && camera)
            sent += CounterFlight::Fly(
                        *this, CounterFlight::ScreenPointOf(*camera, item.trans->transform().position()),
                        item.value, nullptr, kFlyStagger * static_cast<float>(sent)) > 0;
        LongMen().cnob += item.value;
        if (item.trans) eng::Destroy(item.trans.Get());
    }
    items.clear();
    // Leaves the label alone while the counter is held; otherwise it counts up to the new total
    // here.
    RefreshUI();
}

void ActivityLongLinScrape::Landed(int gained) {
    if (gained > 0) ShowAdd(gained);
}

void ActivityLongLinScrape::ShowAdd(int value) {
    const eng::Template* templ = eng::Templates::Find(tAddPrefab);
    if (!templ || !tAdd || !tAdd->parent()) return;
    eng::GameObject* obj = eng::Instantiate(*templ, tAdd->parent());
    obj->SetActive(true);
    if (auto* label = obj->GetComponentInChildren<eng::Text>(true))
        label->SetText(fmt::format("+{0}", value));
    eng::RectTransform& rt = eng::RectTransform::Of(*obj);
    const eng::Vec2 base = tAdd->GetComponent<eng::RectTransform>()
                               ? eng::RectTransform::Of(*tAdd).anchoredPosition()
                               : eng::Vec2{};
    // The label starts 81 to 90 below tAdd and rises to 20 below it, a climb of 61 to 70. The
    // sideways shift of −30 to 29 makes labels that follow closely overlap less.
    const float x = static_cast<float>(eng::Random::Shared().Range(-30, 30));
    const float y = static_cast<float>(eng::Random::Shared().Range(-90, -80));
    rt.SetAnchoredPosition({base.x + x, base.y + y});
    eng::Ref<eng::RectTransform> ref(&rt);
    eng::Tweens::To([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                    [ref](float v) {
                        if (ref) ref->SetAnchoredPosition({ref->anchoredPosition().x, v});
                    },
                    base.y + kRiseTo, kRiseSeconds)
        .SetTarget(obj)
        .OnComplete([obj = eng::Ref<eng::GameObject>(obj)] {
            if (obj) eng::Destroy(obj.Get());
        });
}

void ActivityLongLinScrape::Clear() {
    eng::StopRoutine(laying_);
    laying_ = {};
    if (tAdd) tAdd->SetActive(false);
    for (LinItem& item : items)
        if (item.trans) eng::Destroy(item.trans.Get());
    items.clear();
}

void ActivityLongLinScrape::Close() {
    EventManager::Single().InvokeEvent(EventKeys::refresh_money, 0);
    Clear();
}
