#include "activities/ActivityLongLinScrape.h"

#include <fmt/format.h>

#include <cmath>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "data/GameData.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "processing/FishScalesTilemap.h"
#include "processing/ScrapeItem.h"

ActivityLongMen& ActivityLongLinScrape::LongMen() {
    return GameData::Single().LongMen();
}

void ActivityLongLinScrape::Start() {
    RefreshUI();
}

void ActivityLongLinScrape::OnDestroy() {
    eng::StopRoutine(laying_);
}

void ActivityLongLinScrape::RefreshUI() {
    const int cnob = LongMen().cnob;
    if (cnob == number) {
        if (tLonglin) tLonglin->SetText(fmt::format("{0}", number));
        return;
    }
    const int from = number;
    number = cnob;
    if (!tLonglin) return;
    eng::Transform& t = tLonglin->transform();
    eng::Tweens::Kill(&t);
    eng::Tweens::Kill(tLonglin.Get());
    t.SetLocalScale({0.5f, 0.5f, 1});
    eng::Tweens::Scale(t, 1.0f, kCountSeconds).SetEase(eng::Ease::OutBack).SetUpdate(true);
    eng::Ref<eng::Text> label = tLonglin;
    eng::Tweens::Number(static_cast<float>(from), static_cast<float>(cnob), kCountSeconds, [label](float v) {
        if (label) label->SetText(fmt::format("{0}", static_cast<int>(std::lround(v))));
    })
        .SetUpdate(true)
        .SetTarget(tLonglin.Get());
}

void ActivityLongLinScrape::Init(ScrapeItem* item, std::shared_ptr<const IFishConfig> config) {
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
    if (!scrapeItem || !fishConfig) return;
    eng::GameObject* parent = linParent ? linParent.Get() : scrapeItem->parent();
    if (!parent) return;
    // The tiles still on the fish; a model without a scale layer gets its scales on its middle.
    std::vector<eng::GameObject*> tiles;
    if (auto* model = scrapeItem->GetComponent<ScrapeItem>(); model && model->fishScalesTilemap)
        for (const auto& child : model->fishScalesTilemap->gameObject()->children())
            if (child->activeSelf()) tiles.push_back(child.get());
    const int count = eng::Random::Shared().Range(fishConfig->linMin, fishConfig->linMax);
    for (int i = 0; i < count; ++i) {
        eng::GameObject* obj = eng::GameObject::Create("lin", parent);
        auto* picture = obj->AddComponent<eng::SpriteRenderer>();
        picture->SetSprite(ling);
        picture->SetSortingOrder(kLinOrder);
        obj->transform().SetLocalScale({kLinScale, kLinScale, 1});
        eng::Vec3 at = scrapeItem->transform().position();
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
    if (items.empty()) return;
    const size_t first = cacheItems.size();
    for (LinItem& item : items) cacheItems.push_back(item);
    items.clear();
    eng::Ref<ActivityLongLinScrape> self(this);
    for (size_t i = first; i < cacheItems.size(); ++i) {
        eng::GameObject* obj = cacheItems[i].trans.Get();
        if (!obj) continue;
        eng::Tweens::LocalMove(obj->transform(), kCollectAt, kFlySeconds)
            .SetDelay(static_cast<float>(i - first) * kFlyStagger)
            .SetTarget(obj)
            .OnComplete([self, i] {
                if (self) self->Collected(i);
            });
    }
}

void ActivityLongLinScrape::Collected(size_t index) {
    if (index >= cacheItems.size()) return;
    LinItem& item = cacheItems[index];
    if (item.value <= 0) return;  // booked already (the screen closed while it flew)
    const int value = item.value;
    LongMen().cnob += value;
    item.value = 0;
    if (item.trans) eng::Destroy(item.trans.Get());
    item.trans = nullptr;
    RefreshUI();
    ShowAdd(value);
}

void ActivityLongLinScrape::ShowAdd(int value) {
    const eng::Template* templ = eng::Templates::Find(tAddPrefab);
    if (!templ || !tAdd || !tAdd->parent()) return;
    eng::GameObject* obj = eng::Instantiate(*templ, tAdd->parent());
    obj->SetActive(true);
    if (auto* label = obj->GetComponentInChildren<eng::Text>(true)) label->SetText(fmt::format("+{0}", value));
    eng::RectTransform& rt = eng::RectTransform::Of(*obj);
    const eng::Vec2 base = tAdd->GetComponent<eng::RectTransform>() ? eng::RectTransform::Of(*tAdd).anchoredPosition()
                                                                    : eng::Vec2{};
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
    // Scales still flying to the count are the player's: book them now rather than lose them.
    for (LinItem& item : cacheItems) {
        LongMen().cnob += item.value;
        item.value = 0;
        if (item.trans) eng::Destroy(item.trans.Get());
    }
    cacheItems.clear();
    EventManager::Single().InvokeEvent(EventKeys::refresh_money, 0);
    Clear();
}
