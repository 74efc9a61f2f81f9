#pragma once
// The Dragon Gate hook on the scraping screen in the jade reef: a few dragon scales lie on each fish
// put on the stage, and scraping the fish to its full count collects them (once) into the scale
// count, each with a rising "+n". The count label counts up to the new total.
#include <memory>
#include <string>
#include <vector>

#include "data/DataMap.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "processing/ScrapeHooks.h"

class ActivityLongLinScrape : public eng::Component, public ILongLinScrapeHook {
public:
    struct LinItem {
        eng::Ref<eng::GameObject> trans;
        int value = 0;
    };

    static constexpr float kLayDelay = 0.5f;
    static constexpr float kFlySeconds = 0.3f;
    static constexpr float kFlyStagger = 0.03f;
    static constexpr eng::Vec3 kCollectAt{-10, 1.5f, 0};
    static constexpr float kRiseSeconds = 0.6f;
    static constexpr float kRiseTo = -20;
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kLinScale = 2;
    static constexpr int kLinOrder = 23;  // above the fish's scales, under the knife

    // Scene content.
    eng::Ref<eng::Text> tLonglin;
    std::string tAddPrefab;          // template of the "+n" label…
    eng::Ref<eng::GameObject> tAdd;  // …and its hidden object, which says where copies go
    int number = 0;                  // the count shown
    std::shared_ptr<eng::Sprite> ling;
    eng::Ref<eng::GameObject> linParent;  // where the scales on the fish go; the model's parent when unset
    std::vector<LinItem> items;
    std::vector<LinItem> cacheItems;
    std::shared_ptr<const IFishConfig> fishConfig;
    eng::Ref<eng::GameObject> scrapeItem;

    void Start() override;
    void OnDestroy() override;

    void Init(ScrapeItem* item, std::shared_ptr<const IFishConfig> config) override;
    void GetLin() override;
    void Clear() override;
    void Close() override;
    void RefreshUI() override;

private:
    static ActivityLongMen& LongMen();
    void LayScales();
    void Collected(size_t index);
    void ShowAdd(int value);
    eng::RoutineHandle laying_;
};
