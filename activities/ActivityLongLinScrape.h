#pragma once
// The Dragon Gate hook on the scraping screen in the jade reef: a few dragon scales lie on each fish
// put on the stage, and scraping the fish to its full count collects them (once) into the scale
// count: they are booked at once and fly to the count as icons (CounterFlight), which counts up as
// each lands with a rising "+n".
#include <memory>
#include <string>
#include <vector>

#include "data/DataMap.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "processing/ScrapeHooks.h"
#include "ui/CounterBase.h"

class ActivityLongLinScrape : public CounterBase, public ILongLinScrapeHook {
public:
    struct LinItem {
        eng::Ref<eng::GameObject> trans;
        int value = 0;
    };

    static constexpr float kLayDelay = 0.5f;
    static constexpr float kFlyStagger = 0.05f;  // between the scales leaving the fish
    static constexpr float kRiseSeconds = 0.6f;
    static constexpr float kRiseTo = -20;
    static constexpr float kLinScale = 2;
    static constexpr int kLinOrder = 23;  // above the fish's scales, under the knife

    // Scene content.
    eng::Ref<eng::Text> tLonglin;
    std::string tAddPrefab;          // template of the "+n" label…
    eng::Ref<eng::GameObject> tAdd;  // …and its hidden object, which says where copies go
    std::shared_ptr<eng::Sprite> ling;
    eng::Ref<eng::GameObject> linParent;  // where the scales on the fish go; the model's parent when unset
    std::vector<LinItem> items;
    std::shared_ptr<const IFishConfig> fishConfig;
    eng::Ref<eng::GameObject> scrapeItem;

    void Start() override;
    void OnDestroy() override;

    void Init(ScrapeItem* item, std::shared_ptr<const IFishConfig> config) override;
    void GetLin() override;
    void Clear() override;
    void Close() override;
    void RefreshUI() override;
    int Target() const override;

private:
    static ActivityLongMen& LongMen();
    void LayScales();
    void ShowAdd(int value);
    eng::Text* Label() const override { return tLonglin.Get(); }
    void Write(int value) override;
    void Landed(int gained) override;
    eng::RoutineHandle laying_;
};
