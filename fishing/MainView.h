#pragma once
// The fishing scene's main screen. Above water it shows the main panel (the context action button,
// the buttons of the other windows, the record depth, the bag doubling and the sea area's own
// buttons); during a cast the fishing panel (steering, line and catch read-outs, the depth gauge
// and the sinker and deep-water tips).
//
// The context action follows the player's spot: 1 fishing, 2 scraping, 3 feeding, 4 helping (a
// customer that needs help turns 3 into 4); 0 while the player stands in no zone, which shrinks
// the button away.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/core/Singleton.h"
#include "engine/time/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/ViewBase.h"

class IArea;

class MainView : public ViewBase, public eng::InstanceSlot<MainView> {
public:
    // Depth at the bottom of the gauge, and the depths of its three section marks, metres.
    static constexpr float kGaugeDepth = 1500;
    static constexpr float kMarkDepths[3] = {500, 1000, 1500};
    // The share of the screen's width at its right edge that the gauge and its labels take.
    static constexpr float kGaugeColumn = 0.3f;
    static constexpr float kMarkFaded = 0.5f;
    // Bag doubling: capacity steps of 10 from 10 up to 50, so four doublings.
    static constexpr int kBagStep = 10;
    static constexpr int kBagMax = GameData::kMaxBagCapacity;
    static constexpr int kBagDoublings = 4;
    static constexpr float kDeepTipSeconds = 2;  // real time
    static constexpr float kActionScaleSeconds = 0.2f;

    // Scene content, set when the tree is built.
    eng::Ref<eng::GameObject> mainPanel, fishPanel;
    eng::Ref<eng::GameObject> leftAction, rightAction, moveTip;
    eng::Ref<eng::GameObject> action;
    eng::Ref<eng::Image> actionIcon;
    // Pictures by action index: 1 fishing, 2 scraping, 3 feeding, 4 helping (0 is never shown).
    std::vector<std::shared_ptr<eng::Sprite>> actions;
    int actionIndex = 0;
    eng::Ref<eng::Image> leftArrow, rightArrow;
    eng::Ref<eng::Text> tMaxDepth;
    eng::Ref<eng::Text> tMaxFish;     // "{0}/{1}"
    eng::Ref<eng::Text> tDepth;       // "{0}/{1} m"
    eng::Ref<eng::Text> tSinker;      // "{0}/{1} m"
    eng::Ref<eng::Text> tSinkerTip;   // "{0} m"
    eng::Ref<eng::Text> tCapAdCount;  // "{0}/{1}"
    eng::Ref<eng::Text> tVersion;
    eng::Ref<eng::GameObject> btnDoubleBag;
    eng::Ref<eng::GameObject> editorPanel;
    eng::Ref<eng::GameObject> feedWithAd;
    eng::Ref<eng::GameObject> deepTip, sinkerTip;
    eng::Ref<eng::Slider> rightSlider;
    std::vector<eng::Ref<eng::CanvasGroup>> rightGroups;
    // The hook's depth beside the gauge's marker, "{0} m" (may be absent): the line counter counts
    // line, from the sinker's depth on, so this is the figure the depth tips and the result's
    // deepest point can be checked against.
    eng::Ref<eng::Text> tGaugeDepth;
    eng::Ref<IArea> area;  // may be absent
    // Localisation keys of the action button's label, by action index, and the label (may be absent).
    std::vector<std::string> actionNames;
    eng::Ref<eng::Text> actionLabel;

    // Screens that stop the action button while open: the scraping, help, skin and album screens.
    std::vector<eng::Ref<ViewBase>> blockingViews;
    // The screens and the customer manager reached from here, wired by whoever builds them. An
    // empty entry does nothing; its button stays hidden.
    struct Links {
        std::function<void()> openShop, openSkin, openAlbum, openSetting, openMap, openBait;
        std::function<void(int type)> openInventory;
        std::function<void()> openScrape;        // the scraping screen
        std::function<void()> clearScrapeWords;  // leftover word objects of scraping and help
        std::function<void()> checkUnlock;       // announces the light and sinker unlocks
        std::function<bool()> customerBusy;
        std::function<void()> feed, help, feedWithAd, nextCustomer, showBusyTip;
        // The deck's signs and the customer's name and bar: hidden while a cast is on, where the
        // camera carries them up under the read-outs and the gauge.
        std::function<void(bool show)> showDeckLabels;
    };
    Links links;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- called by other parts ----
    // true: the fishing panel; false: the main panel.
    void GoFishing(bool fishing);
    void RefreshUI();
    // The player entered zone 1, 2 or 3, or left a zone (0).
    void RefreshActionUI(int index);
    // The customer spot changed between feeding and helping.
    void JustSetFeedIcon();
    void SetFishCount(int count, int maxCount);
    void SetDepth(int dep, int maxDepth);
    void SetSinker(int depth, int maxDepth);
    // The deep-water tip for 2 s of real time.
    void ShowDeepLightTip();
    // The sinker tip, with the steering controls the opposite way.
    void ShowSinkerTip(bool show);
    // Gauge value currentDepth / 1500 (0 … 1); each mark faded while currentDepth is below it.
    void RefreshRightDeep(float currentDepth);
    void Show();
    void Hide();

    // ---- buttons ----
    void ClickGoFishing();
    void ClickShop();
    void ClickSkin();
    void ClickAlbum();
    void ClickInventory(int type);
    void ClickSetting();
    void ClickMap();
    void ClickBait();
    void ClickFeedWithAd();
    void ClickDoubleBag();
    void PressLeft(bool down);
    void PressRight(bool down);
    void PressPlayerLeft(bool down);
    void PressPlayerRight(bool down);
    void ClickNextCustomer();
    void ClickClearFish();
    void ClickClearMeat();
    void ClickAddFish();

private:
    void SetArrowPressed(eng::Image* arrow, bool down);
    void SetActionIcon();
    void SetFeedWithAd();
    bool BlockingViewOpen() const;
    bool CustomerBusy() const;

    eng::RoutineHandle deepTipTimer_;
};
