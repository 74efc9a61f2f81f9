#pragma once
// The scraping screen: lists the bag's fish, puts one at a time on the stage and lets the player
// drag the knife over it. Every removed scale adds to the fish's scale count; moving on turns the
// fish into meat of the count reached, and a fish scraped clean is a perfect scrape.
//
// `waiting` (from ViewBase) is the screen's busy flag: while set, touches on the stage, fish
// selection and closing are refused.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "processing/FishItemUI.h"
#include "processing/KnifeMove.h"
#include "processing/ScrapeHooks.h"
#include "processing/ScrapeItem.h"
#include "processing/ScrapeWord.h"
#include "ui/ViewBase.h"

class ScrapeView : public ViewBase, public eng::InstanceSlot<ScrapeView> {
public:
    static constexpr int MaxSpeed = 12000;  // pointer pixels a second above which the knife swishes
    static constexpr int kMinQuality = 5;
    static constexpr float kListDelay = 0.1f;
    static constexpr float kLoadDelay = 0.1f, kLoadDelayTouched = 0.4f;
    static constexpr float kCameraSeconds = 0.4f;
    static constexpr float kTipDepth = 100;
    static constexpr const char* kFishItemPath = "prefab/scrape/FishItem";  // the list entry

    eng::Ref<KnifeMove> knifeMove;
    eng::Ref<FishItemUI> nowFish;
    double currentScaleValue = 0;
    float everyScaleValue = 0;
    int maxScaleCount = 0;
    bool actioned = false;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::GameObject> fishItem;
    eng::Ref<eng::GameObject> nextBtn;
    eng::Ref<eng::Text> nextBtnText;
    eng::Ref<eng::Text> textNameOld;  // may be absent
    eng::Ref<eng::Text> textName;
    eng::Ref<eng::Text> textScale;
    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::GameObject> TipObj;
    std::string scrapeWordPrefab;  // template path of the stage
    eng::Ref<eng::GameObject> scrapeParent;
    eng::Ref<eng::CanvasGroup> perfect;                                     // may be absent
    eng::Ref<eng::GameObject> activityDuanWuScrape, activityLongLinScrape;  // may be absent
    eng::Ref<ScrapeWord> scrapeWord;
    eng::Ref<ScrapeItem> nowFishObj;
    std::vector<eng::Ref<FishItemUI>> fishItems;
    bool showKnife = false;
    float cameraSize = 5;
    float screenBv = 1;
    eng::RoutineHandle delayedCall;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void Init();
    void ClickFishItem(FishItemUI* item, bool first);
    void ClickNext();
    void ClickClose();
    void PointDown();
    void PointUp();
    void OnSliderChange(float arg);
    void SetEveryScaleValue(int count);
    void IncrementTotalValue();
    void SetActioned();
    void BrokenTip();
    void RefreshUI();
    bool CheckActioned();
    bool IsWaiting() const { return waiting; }
    bool ShowKnife() const { return showKnife; }

    // The shown count: min(maxScaleCount, currentScaleValue rounded half to even).
    int ShownCount() const;

private:
    void CreateFish();
    void ShowPerfect();
    // The fish on the stage leaves as meat flying to the meat counter (before the meat is booked).
    void FlyMeat();
    // The stage fish's middle in flight space (CounterFlight), or none without a fish on the stage.
    std::optional<eng::Vec2> FishPoint() const;
    void MakeKnife();
    // The activity hooks on the screen (null when absent).
    IDuanWuScrapeHook* DuanWuHook() const;
    ILongLinScrapeHook* LongLinHook() const;
    bool LongLinOn() const;  // the Dragon Gate scales lie on fish here
    eng::RoutineHandle listCall_;
    bool closing_ = false;
};
