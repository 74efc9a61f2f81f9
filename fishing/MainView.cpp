/*
 * Runs the main screen: swaps the boat and fishing panels, writes the read-outs, and turns clicks
 * into calls on the cast, the player figure or the callbacks in links. The action button hangs on
 * one number: RefreshActionUI stores actionIndex, the icon helpers draw from it, and
 * ClickGoFishing acts on it. Depth, sinker and fish counts are pushed in by callers, while
 * RefreshUI reads bag capacity and record depth from GameData.
 */
#include "fishing/MainView.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "base/LocalInit.h"
#include "base/Version.h"
#include "core/AreaManager.h"
#include "core/GameStatus.h"
#include "core/SoundManager.h"
#include "data/ConfigInit.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "fishing/FishingLogic.h"
#include "fishing/IArea.h"
#include "fishing/PlayerMove.h"
#include "fishing/Tourist.h"
#include "sdk/ads/AdDisplayManager.h"
#include "sdk/ads/AdsBridge.h"
#include "ui/LoadingView.h"
#include "ui/Tips.h"

namespace {

void ShowTip(const std::string& mes) {
    if (Tips* tips = Tips::single()) tips->ShowTip(mes, 0);
}

void SetActive(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

// Without a GameStatus the answer is false, so action 3 stays feeding and does not turn into help.
bool NeedHelp() {
    GameStatus* status = GameStatus::Instance();
    return status && status->needHelp;
}

void TutorialStep(int index) {
    if (Tourist* tourist = Tourist::Instance()) tourist->SetIndex(index);
}

// A link that was never set is skipped silently. Links that take an argument or return a value are
// tested where they are used.
void Call(const std::function<void()>& fn) {
    if (fn) fn();
}

}  // namespace

void MainView::Awake() {
    RegisterInstance();
}

void MainView::OnDestroy() {
    UnregisterInstance();
}

void MainView::Start() {
    SetActive(editorPanel, false);
    // The cover of the area being entered: the cover holds one picture per area.
    if (LoadingView* cover = LoadingView::Instance()) cover->Show(AreaManager::single().CurrentArea);
    // Init has to come before Show below, because Show runs RefreshUI, which already calls the
    // area's Refresh.
    if (area) area->Init();
    if (tVersion) {
        const std::string& version = GameData::Single().appVersion;
        tVersion->SetText(version.empty() ? GameVersion::Text() : version);
    }
    GoFishing(false);
    Show();
    Call(links.checkUnlock);
    EventManager::Single().InvokeEvent(EventKeys::change_role);
    EventManager::Single().InvokeEvent(EventKeys::change_ship);
    // The cover goes last, so the panels, texts and unlock check are dealt with while it still
    // hides the screen.
    if (LoadingView* cover = LoadingView::Instance()) cover->Hide();
}

// ---- called by other parts ----

void MainView::GoFishing(bool fishing) {
    SetActive(mainPanel, !fishing);
    SetActive(fishPanel, fishing);
    if (links.showDeckLabels) links.showDeckLabels(!fishing);
    // An arrow held down when its panel disappears may never get its release, so both are drawn as
    // released. This resets their look only, not the steering direction.
    SetArrowPressed(leftArrow.Get(), false);
    SetArrowPressed(rightArrow.Get(), false);
}

void MainView::RefreshUI() {
    GameData& data = GameData::Single();
    const int capacity = data.MaxBagCapacity();
    // Counts the steps bought beyond the first: a capacity of three times kBagStep shows 2, and a
    // single step shows 0.
    if (tCapAdCount)
        tCapAdCount->SetText(fmt::format("{0}/{1}", (capacity - kBagStep) / kBagStep, kBagDoublings));
    SetActive(btnDoubleBag, capacity < kBagMax);
    if (tMaxDepth)
        tMaxDepth->SetText(LocalInit::Get("maxdepth") +
                           fmt::format(": <color=#E37D23>{0}</color> m", data.MaxDepth()));
    if (area) area->Refresh();
}

// Stores the action on offer and scales the button in for a positive index, or down to nothing for
// 0 or less. An index of 3 becomes 4 while help is needed. Without an actionIcon nothing happens,
// and the old actionIndex stays.
void MainView::RefreshActionUI(int index) {
    if (!actionIcon) return;
    actionIndex = index == 3 && NeedHelp() ? 4 : index;
    SetFeedWithAd();
    if (action) {
        eng::Transform& t = action->transform();
        // An earlier scale tween may still be running; left alive, it would fight the new one over
        // the same transform.
        eng::Tweens::Kill(&t);
        eng::Tweens::Scale(t, index <= 0 ? 0.0f : 1.0f, kActionScaleSeconds);
    }
    if (index > 0) {
        SetActionIcon();
        JustSetFeedIcon();
    }
}

// Settles feed against help again without touching the button's scale, so it also serves when the
// need for help changes while the button is up. A shown 4 goes back to 3 once needHelp clears. The
// player figure gets the matching icon whichever action is current.
void MainView::JustSetFeedIcon() {
    const bool help = NeedHelp();
    if (actionIndex == 3 || actionIndex == 4) {
        actionIndex = help ? 4 : 3;
        SetActionIcon();
    }
    SetFeedWithAd();
    const int sign = help ? 4 : 3;
    if (PlayerMove* player = PlayerMove::Instance())
        player->SetFeedIcon(sign < static_cast<int>(actions.size()) ? actions[sign] : nullptr, sign);
}

void MainView::SetFishCount(int count, int maxCount) {
    if (tMaxFish) tMaxFish->SetText(fmt::format("{0}/{1}", count, maxCount));
}

void MainView::SetDepth(int dep, int maxDepth) {
    if (tDepth) tDepth->SetText(fmt::format("{0}/{1} m", dep, maxDepth));
}

// With depth 53 and maxDepth 50, tSinker reads "50/50 m" and tSinkerTip "53 m".
void MainView::SetSinker(int depth, int maxDepth) {
    // The small read-out is the drop's progress: a drop that goes on past its depth (a wall is
    // still under the probe there) has reached it, and the big figure shows where the hook is.
    if (tSinker) tSinker->SetText(fmt::format("{0}/{1} m", std::min(depth, maxDepth), maxDepth));
    if (tSinkerTip) tSinkerTip->SetText(fmt::format("{0} m", depth));
}

void MainView::ShowDeepLightTip() {
    SetActive(deepTip, true);
    // A timer left from an earlier call would hide the tip too soon, so each call starts the full
    // kDeepTipSeconds again.
    if (deepTipTimer_) StopCoroutine(deepTipTimer_);
    eng::Ref<MainView> self(this);
    deepTipTimer_ = eng::DelayedCall(
        kDeepTipSeconds,
        [self] {
            // The view may be gone when the delay ends, hence the test of self before its member
            // is used.
            if (self) SetActive(self->deepTip, false);
        },
        true, this);
}

// The sinker tip and the steering controls exclude each other: showing one side hides the other.
void MainView::ShowSinkerTip(bool show) {
    SetActive(sinkerTip, show);
    SetActive(leftAction, !show);
    SetActive(rightAction, !show);
    SetActive(moveTip, !show);
}

void MainView::RefreshRightDeep(float currentDepth) {
    // Negative depths read 0 and fractions are cut off, so 12.9 shows "12 m".
    if (tGaugeDepth) tGaugeDepth->SetText(fmt::format("{0} m", static_cast<int>(std::max(currentDepth, 0.0f))));
    // The slider stays full below kGaugeDepth, and setting it without notification keeps its
    // change callback from firing.
    if (rightSlider) rightSlider->SetValueWithoutNotify(std::clamp(currentDepth / kGaugeDepth, 0.0f, 1.0f));
    // Stops at the shorter of the two lists. A mark lights up once the depth equals its own value,
    // as only smaller depths fade it.
    for (size_t i = 0; i < rightGroups.size() && i < std::size(kMarkDepths); ++i)
        if (eng::CanvasGroup* mark = rightGroups[i].Get())
            mark->alpha = currentDepth < kMarkDepths[i] ? kMarkFaded : 1.0f;
}

// Also the way back from Hide: it turns the custom ad on again, closes leftover tips and refreshes
// the figures, which may have changed while the screen was hidden.
void MainView::Show() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic("AboveWater");
    ShowWithoutAnim();
    SetActive(deepTip, false);
    SetActive(sinkerTip, false);
    RefreshUI();
    AdDisplayManager::ShowMainCustomAd(true);
    Call(links.clearScrapeWords);
}

void MainView::Hide() {
    HideWithoutAnim();
    AdDisplayManager::ShowMainCustomAd(false);
}

// ---- buttons ----

void MainView::ClickGoFishing() {
    // One test guards all four actions, so neither a cast nor scraping can start under an open
    // view or during a customer's visit.
    if (BlockingViewOpen() || CustomerBusy()) return;
    switch (actionIndex) {
        case 1:
            eng::Log::Info("点击了钓鱼");
            AdDisplayManager::ShowMainCustomAd(false);
            if (FishingLogic* logic = FishingLogic::Instance()) logic->StartFishing();
            break;
        case 2: {
            eng::Log::Info("点击了刮鱼鳞");
            GameData& data = GameData::Single();
            if (data.FishCount() <= 0) {
                ShowTip(LocalInit::Get("nofish"));
            } else if (data.FishMeatCount() >= data.MaxBagCapacity()) {
                // Meat equal to the capacity already counts as full, so scraping needs at least
                // one free place.
                ShowTip(LocalInit::Get("meatreached"));
            } else if (!links.openScrape) {
                // Hiding the screen without a scraping screen to show would strand the player.
                eng::Log::Warning("刮鱼鳞界面不存在");
            } else {
                Hide();
                AdDisplayManager::ShowMainCustomAd(false);
                links.openScrape();
                // The tutorial moves on only when scraping really opens; the refusals above leave
                // it where it was.
                TutorialStep(2);
            }
            break;
        }
        case 3:
            eng::Log::Info("点击了喂鱼");
            Call(links.feed);
            break;
        case 4:
            eng::Log::Info("点击了帮助");
            Call(links.help);
            break;
        default:
            break;
    }
}

void MainView::ClickShop() {
    TutorialStep(4);
    Call(links.openShop);
}

void MainView::ClickSkin() {
    Call(links.openSkin);
}
void MainView::ClickAlbum() {
    Call(links.openAlbum);
}

void MainView::ClickInventory(int type) {
    if (links.openInventory) links.openInventory(type);
}

void MainView::ClickSetting() {
    Call(links.openSetting);
}
void MainView::ClickMap() {
    Call(links.openMap);
}
void MainView::ClickBait() {
    Call(links.openBait);
}
void MainView::ClickFeedWithAd() {
    Call(links.feedWithAd);
}

// The reward arrives later through a callback, by which time the screen may be gone. The capacity
// is therefore added and saved regardless, and only the refresh depends on self. A failed ad shows
// its error as a tip.
void MainView::ClickDoubleBag() {
    eng::Ref<MainView> self(this);
    AdsBridge::instance().ShowReward(
        AdKeys::key1,
        [self] {
            GameData& data = GameData::Single();
            // One reward per doubling: a late second report cannot push the bag past its top.
            if (data.MaxBagCapacity() >= kBagMax) return;
            data.AddBagCapacity();
            data.SaveData();
            if (self) self->RefreshUI();
        },
        [](const std::string& error) { ShowTip(error); }, RewardAdPoint::增加容量);
}

// Gets both the press and the release. The arrow changes its look even when there is no
// FishingLogic to steer.
void MainView::PressLeft(bool down) {
    SetArrowPressed(leftArrow.Get(), down);
    if (FishingLogic* logic = FishingLogic::Instance()) logic->ToLeft(down);
}

void MainView::PressRight(bool down) {
    SetArrowPressed(rightArrow.Get(), down);
    if (FishingLogic* logic = FishingLogic::Instance()) logic->ToRight(down);
}

void MainView::PressPlayerLeft(bool down) {
    if (PlayerMove* player = PlayerMove::Instance()) player->MoveLeft(down);
}

void MainView::PressPlayerRight(bool down) {
    if (PlayerMove* player = PlayerMove::Instance()) player->MoveRight(down);
}

void MainView::ClickNextCustomer() {
    if (CustomerBusy()) {
        Call(links.showBusyTip);
        return;
    }
    // Without the link it leaves quietly, so the tip below never reports a change that was not
    // asked for.
    if (!links.nextCustomer) return;
    links.nextCustomer();
    ShowTip("更换顾客");
}

void MainView::ClickClearFish() {
    GameData::Single().ClearFish();
    ShowTip("清空了鱼");
}

void MainView::ClickClearMeat() {
    GameData::Single().ClearMeat();
    ShowTip("清空了肉");
}

// Calls AddFish once for each config entry of type Fish; entries of other types in the same table
// are passed over.
void MainView::ClickAddFish() {
    GameData& data = GameData::Single();
    if (data.FishCount() >= data.MaxBagCapacity()) {
        ShowTip("不要太贪心！");
        return;
    }
    if (ConfigInit* config = ConfigInit::Instance())
        for (const auto& fish : config->FishConfigs())
            if (fish->type == static_cast<int>(GameConfig::FishType::Fish)) data.AddFish(fish->id, true);
    ShowTip("添加了鱼");
}

// ---- helpers ----

void MainView::SetArrowPressed(eng::Image* arrow, bool down) {
    if (!arrow) return;
    // The colour is copied and only its alpha changed, so the arrow keeps its tint.
    eng::Color c = arrow->color;
    c.a = down ? 0.5f : 1.0f;
    arrow->color = c;
    // Scale and alpha are set to fixed values, not multiplied, so repeated presses do not shrink
    // or fade the arrow further.
    const float s = down ? 0.8f : 1.0f;
    arrow->transform().SetLocalScale({s, s, 1});
}

// actionIndex is used directly as the list position, so entry 0 of both lists is never read here.
// Picture and label are checked separately, and a list that is too short leaves the old one
// standing.
void MainView::SetActionIcon() {
    if (actionIndex <= 0) return;
    const auto i = static_cast<size_t>(actionIndex);
    if (actionIcon && i < actions.size()) actionIcon->sprite = actions[i];
    if (actionLabel && i < actionNames.size()) actionLabel->SetText(LocalInit::Get(actionNames[i]));
}

// The ad variant is offered only for plain feeding, so it disappears when action 3 turns into
// help. It reads actionIndex, which must be set first.
void MainView::SetFeedWithAd() {
    SetActive(feedWithAd, actionIndex == 3 && !NeedHelp());
}

bool MainView::BlockingViewOpen() const {
    return std::any_of(blockingViews.begin(), blockingViews.end(),
                       [](const eng::Ref<ViewBase>& v) { return v && v->IsOpen(); });
}

// Without the link nobody counts as busy, so clicks are not blocked.
bool MainView::CustomerBusy() const {
    return links.customerBusy && links.customerBusy();
}
