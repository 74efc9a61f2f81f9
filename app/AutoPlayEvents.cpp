/*
 * Runs two seasonal errands for the autoplay bot, an ingredient exchange in area 0 and a
 * scale-firing stage game in area 1, plus a slow scrape of a festival fish. Plan or TakeOverScrape
 * chooses the work and sets state_ and frame_; after that Tick advances it one small step per call
 * until the state returns to Idle. The windows are worked through injected pointer events alone,
 * so each step reads the view afresh and does the next thing missing: open, pick the page, act,
 * close. Tap, the held fire button and the knife share pointerAt_, so a press has to be released
 * before another begins. Flags set along the way feed KeepsArea and AllDone.
 */
#include "app/AutoPlayEvents.h"

#include <fmt/format.h>

#include "activities/ActivityDuanWuScrape.h"
#include "activities/ActivityDuanWuView.h"
#include "activities/ActivityLongMenView.h"
#include "core/AreaManager.h"
#include "core/GameStatus.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "fishing/MainView.h"
#include "processing/FishScalesTilemap.h"
#include "engine/render/Tilemap.h"
#include "processing/FishItemUI.h"
#include "processing/ScrapeItem.h"
#include "processing/ScrapeView.h"
#include "processing/ScrapeWord.h"
#include "scenes/UiBuild.h"

namespace {

// Counted in frame_, which stands still while wait_ runs down, so the real time allowed is
// somewhat longer. StepClean allows three times this, 10800 counted ticks.
constexpr int kGiveUpFrames = 60 * 60;
constexpr int kStepFrames = 30;        // between two taps of an errand
constexpr int kWorthOpening = 100;     // scales that make opening the window worth it anyway
constexpr int kRolePrice = ActivityDuanWuView::kRolePrice;
constexpr float kCleanRow = 10;     // screen pixels between the knife's rows on a festival fish
constexpr float kCleanStep = 8;     // pixels a frame (480 a second): well below any knife's safe speed
constexpr float kCleanMargin = 30;  // start and end each row clear of the fish
constexpr int kCleanRest = 14;      // frames the knife rests at a row's start (the speed peak lasts 0.2 s)

// Gives the screen centre of a UI object, as the midpoint of two opposite corners. It is false for
// a null, hidden or canvas-less object and leaves `at` alone, which lets callers pass a failed
// lookup straight in.
bool Screen(eng::GameObject* go, eng::Vec2& at) {
    if (!go || !go->activeInHierarchy()) return false;
    auto* rt = go->GetComponent<eng::RectTransform>();
    if (!rt || !rt->canvas()) return false;
    eng::Vec2 c[4];
    rt->GetWorldCorners(c);
    at = rt->canvas()->WorldToScreen((c[0] + c[2]) * 0.5f);
    return true;
}

eng::GameObject* EventButton(const char* name) {
    MainView* main = MainView::Instance();
    return main ? UiBuild::FindDeep(main->gameObject(), name) : nullptr;
}

// Scales still needed to finish the current stage.
int StageLeft(const ActivityLongMenView& view) {
    // The scales already paid into the cache count towards the next cell. With 80 cells, 30 used,
    // a cell cost of 5 and 3 in the cache, 50 * 5 - 3 = 247 are still needed.
    const ActivityLongMen& lm = GameData::Single().LongMen();
    const int index = lm.progress;
    if (index < 0 || index >= static_cast<int>(view.rewardCfg.size())) return 0;
    const auto& stage = view.rewardCfg[static_cast<size_t>(index)];
    const int cells = stage.xCount * stage.yCount;
    return (cells - lm.used) * view.CellCost(index) - lm.cache;
}

}  // namespace

void AutoPlayEvents::Say(const std::string& line) {
    if (report) report(line);
}

// The event counts as running when its button on the main view is switched on. activeSelf reads
// the button's own flag, so a hidden parent does not look like the end of the event.
bool AutoPlayEvents::DuanWuOn() {
    eng::GameObject* button = EventButton("btnDuanWu");
    return AreaManager::single().CurrentArea == 0 && button && button->activeSelf() &&
           ActivityDuanWuView::Instance();
}

bool AutoPlayEvents::LongMenOn() {
    ConfigInit* config = ConfigInit::Instance();
    eng::GameObject* button = EventButton("btnLongMen");
    return AreaManager::single().CurrentArea == 1 && config && config->gameConfig.activityLongLin && button &&
           button->activeSelf() && ActivityLongMenView::Instance() && !GameData::Single().LongMen().finished;
}

// Index of the first offer within its limit that the held ingredients cover, or -1. The outer loop
// is over kinds, so a bait offer at index 4 beats a coin offer at index 0; offers of other kinds
// are passed over. StepDuanWu uses the same index to find the offer's panel.
int AutoPlayEvents::AffordableOffer() {
    ActivityDuanWuView* view = ActivityDuanWuView::Instance();
    if (!view) return -1;
    const ActivityDuanWu& d = GameData::Single().DuanWu();
    // Bait keeps the bot fishing, so bait offers go first.
    for (GameConfig::PropType kind : {GameConfig::PropType::Bait, GameConfig::PropType::Money})
        for (size_t i = 0; i < view->duihuanCfg.size(); ++i) {
            const DuiHuanItem& o = view->duihuanCfg[i];
            // The counts list may be shorter than the offer list; an offer without an entry has
            // not been taken yet.
            const int taken = i < d.counts.size() ? d.counts[i] : 0;
            if (o.propType == kind && taken < o.limit && d.sz >= o.sz && d.yz >= o.zz && d.mi >= o.mi)
                return static_cast<int>(i);
        }
    return -1;
}

bool AutoPlayEvents::RoleAffordable() {
    ActivityDuanWuView* view = ActivityDuanWuView::Instance();
    const ActivityDuanWu& d = GameData::Single().DuanWu();
    const auto& roles = GameData::Single().Roles();
    // The view is tested first because the role lookup at the end reads through it.
    return view && d.sz >= kRolePrice && d.yz >= kRolePrice && d.mi >= kRolePrice &&
           std::find(roles.begin(), roles.end(), view->roleId) == roles.end();
}

// Notices a new word card by comparing the number held with the number at the last look. Outside
// area 0 it leaves cardsSeen_ as it was.
void AutoPlayEvents::Watch() {
    const int cards = static_cast<int>(GameData::Single().DuanWu().zika.size());
    if (AreaManager::single().CurrentArea != 0) return;
    if (cardsSeen_ >= 0 && cards > cardsSeen_) {
        // Takes the last entry as the new card, so if several arrived between two looks only that
        // one is named.
        const int id = GameData::Single().DuanWu().zika.back();
        Say(fmt::format("autoplay: word card {0} ({1}) unlocked, {2} of the cards held", id,
                        ActivityDuanWuScrape::CardText(id), cards));
        cardUnlocked_ = true;
    }
    cardsSeen_ = cards;
}

// Chooses an errand and returns true when there is one to wait for. The two events need different
// areas, so at most one of them can be on at a time.
bool AutoPlayEvents::Plan() {
    // The first look only records how many cards are held; without it, cards from earlier play
    // would be reported as new.
    if (cardsSeen_ < 0) Watch();
    if (Busy()) return true;
    if (DuanWuOn() && (AffordableOffer() >= 0 || RoleAffordable())) {
        const ActivityDuanWu& d = GameData::Single().DuanWu();
        Say(fmt::format("autoplay: holding {0} rope, {1} leaves, {2} rice; opening the Dragon Boat exchange", d.sz,
                        d.yz, d.mi));
        state_ = State::DuanWu;
        frame_ = 0;
        return true;
    }
    if (LongMenOn()) {
        ActivityLongMenView* view = ActivityLongMenView::Instance();
        const int cnob = GameData::Single().LongMen().cnob;
        const int left = StageLeft(*view);
        const bool claimable = left <= 0;
        // Opens for a full stage, for enough scales to fill it, or for a good batch. With 247
        // needed, 99 held scales wait and 100 go; with 60 needed, 60 are enough.
        if (claimable || (cnob > 0 && (cnob >= left || cnob >= kWorthOpening))) {
            Say(fmt::format("autoplay: {0} dragon scales held, {1} to finish stage {2}; opening the Dragon Gate",
                            cnob, std::max(0, left), GameData::Single().LongMen().progress + 1));
            state_ = State::LongMen;
            frame_ = 0;
            return true;
        }
    }
    return false;
}

// Presses now and leaves the release to Tick. On false nothing has been pressed and no wait is
// set, so the errand simply tries again at its next step.
bool AutoPlayEvents::Tap(eng::GameObject* go) {
    eng::Vec2 at;
    if (!Screen(go, at)) return false;
    eng::Input::InjectPointerDown(at);
    pointerDown_ = true;
    pointerAt_ = at;
    // The second tick after this one lifts the pointer, and three more idle ticks follow before
    // any step runs.
    wait_ = 2;
    return true;
}

// Ends the errand whether or not the close button was found. A held fire button is let go first,
// because Tap overwrites pointerAt_ with the new position.
void AutoPlayEvents::Close(eng::GameObject* root) {
    if (holding_) {
        eng::Input::InjectPointerUp(pointerAt_);
        holding_ = false;
    }
    Tap(root ? UiBuild::FindDeep(root, "BtnClose") : nullptr);
    state_ = State::Idle;
}

void AutoPlayEvents::Tick() {
    if (wait_ > 0) {
        // Only a press marked by pointerDown_ is lifted here. The knife's rest also uses wait_,
        // but with the pointer up, so it just runs out.
        if (--wait_ == 0 && pointerDown_) {
            eng::Input::InjectPointerUp(pointerAt_);
            pointerDown_ = false;
            wait_ = 3;
        }
        return;
    }
    ++frame_;
    if ((state_ == State::DuanWu || state_ == State::LongMen) && GameStatus::Instance() &&
        GameStatus::Instance()->isFishing) {
        state_ = State::Idle;  // a cast set off first; the errand waits for the next break
        return;
    }
    if (state_ == State::DuanWu) StepDuanWu();
    if (state_ == State::LongMen) StepLongMen();
    if (state_ == State::Clean) StepClean();
}

// One tick of the scrape: rest at the row's start, then press, then move a step each tick, then
// lift and go down a row. A fish from y 100 to 150 gets rows at 105, 115, 125, 135 and 145; the
// next, 155, is past the bottom and ends it.
void AutoPlayEvents::StepClean() {
    ScrapeView* scrape = ScrapeView::Instance();
    // Also ends when the window closes or the fish leaves the stage, so the knife is not left
    // pressed on something else.
    if (!scrape || !scrape->IsOpen() || !scrape->nowFishObj || rowY_ > bottom_ || frame_ > kGiveUpFrames * 3) {
        if (pointerDown_) eng::Input::InjectPointerUp(pointerAt_);
        pointerDown_ = false;
        if (scrape && scrape->textScale) Say("autoplay: the festival fish scraped " + scrape->textScale->text());
        state_ = State::Idle;
        // Looks for a new card straight away, as the scrape may have unlocked one.
        Watch();
        return;
    }
    if (strokeX_ < 0) {
        // To the row's start with the knife up, and a rest there: the jump must not count as a
        // fast stroke when the knife sets off.
        strokeX_ = left_;
        pointerAt_ = {strokeX_, rowY_};
        eng::Input::InjectPointerMove(pointerAt_);
        wait_ = kCleanRest;
        return;
    }
    if (!pointerDown_) {
        eng::Input::InjectPointerDown(pointerAt_);
        pointerDown_ = true;
        return;
    }
    // A row from 170 to 390 takes 28 moves of 8 pixels and ends at 394, just past the edge.
    strokeX_ += kCleanStep;
    pointerAt_ = {strokeX_, rowY_};
    eng::Input::InjectPointerMove(pointerAt_);
    if (strokeX_ >= right_) {
        eng::Input::InjectPointerUp(pointerAt_);
        pointerDown_ = false;
        rowY_ += kCleanRow;
        strokeX_ = -1;
    }
}

// Each acting step does one thing and returns, so ingredients and limits are read again before the
// next exchange. The window closes once neither an offer nor the role can be paid for.
void AutoPlayEvents::StepDuanWu() {
    ActivityDuanWuView* view = ActivityDuanWuView::Instance();
    if (!view || frame_ > kGiveUpFrames) {
        Say("autoplay: the Dragon Boat errand took too long");
        Close(view ? view->gameObject() : nullptr);
        return;
    }
    // Acts on counted ticks 1, 31, 61 and so on. Plan sets frame_ to 0, so the first tap comes at
    // the first tick of the errand.
    if (frame_ % kStepFrames != 1) return;
    if (!view->IsOpen()) {
        Tap(EventButton("btnDuanWu"));
        return;
    }
    if (view->nowIndex != 0) {
        Tap(UiBuild::FindDeep(view->gameObject(), "Tab_0"));
        return;
    }
    GameData& data = GameData::Single();
    if (const int offer = AffordableOffer(); offer >= 0) {
        const DuiHuanItem& o = view->duihuanCfg[static_cast<size_t>(offer)];
        eng::GameObject* panel = UiBuild::FindDeep(view->gameObject(), fmt::format("Offer_{0}", offer));
        // Read before the exchange, so the report shows the amounts it starts from.
        const int bait = data.Bait(), money = data.Money();
        if (Tap(panel ? UiBuild::FindDeep(panel, "Btn") : nullptr)) {
            Say(fmt::format("autoplay: exchanging {0} rope, {1} leaves, {2} rice for {3} {4} (bait {5}, coins {6})",
                            o.sz, o.zz, o.mi, o.add, o.propType == GameConfig::PropType::Bait ? "bait" : "coins",
                            bait, money));
            offerTaken_ = true;
        }
        return;
    }
    // Comes after the offers, so the role is bought only from what they leave.
    if (RoleAffordable()) {
        Tap(UiBuild::FindDeep(view->gameObject(), "BtnGetRole"));
        Say("autoplay: exchanging 20 of each ingredient for the festival role");
        return;
    }
    // The counts are joined without separators: 2, 0 and 1 print as 201.
    Say(fmt::format("autoplay: offers taken so far {0}", [&] {
        std::string counts;
        for (int c : data.DuanWu().counts) counts += std::to_string(c);
        return counts;
    }()));
    Close(view->gameObject());
}

// Pages to the current stage, claims it if full, otherwise holds the fire button down until the
// scales or the stage run out. While holding, it checks every tick instead of every thirtieth.
void AutoPlayEvents::StepLongMen() {
    ActivityLongMenView* view = ActivityLongMenView::Instance();
    ActivityLongMen& lm = GameData::Single().LongMen();
    if (!view || frame_ > kGiveUpFrames) {
        Say("autoplay: the Dragon Gate errand took too long");
        Close(view ? view->gameObject() : nullptr);
        return;
    }
    if (holding_) {
        // Let go once the scales ran out or the stage filled.
        if (lm.cnob <= 0 || view->waitFinishAnim || !view->Firing()) {
            eng::Input::InjectPointerUp(pointerAt_);
            holding_ = false;
            wait_ = 3;
            Say(fmt::format("autoplay: fired dragon scales: {0} cells of stage {1} filled, {2} scales left",
                            lm.used, lm.progress + 1, lm.cnob));
        }
        return;
    }
    if (frame_ % kStepFrames != 1 || view->waitFinishAnim) return;
    if (!view->IsOpen()) {
        Tap(EventButton("btnLongMen"));
        return;
    }
    // Moves one page per step: from page 0 with progress 2 it taps right twice.
    if (view->nowIndex != lm.progress) {
        Tap(UiBuild::FindDeep(view->gameObject(), view->nowIndex < lm.progress ? "BtnRight" : "BtnLeft"));
        return;
    }
    if (view->btnGet && view->btnGet->interactable()) {
        // Taken before the tap because lm refers to the live record, whose progress a claim may
        // move on.
        const int stage = lm.progress + 1;
        if (Tap(view->btnGet->gameObject())) {
            Say(fmt::format("autoplay: Dragon Gate stage {0} is full, claiming its reward", stage));
            stageFilled_ = true;
        }
        return;
    }
    eng::Vec2 at;
    if (lm.cnob > 0 && view->btnShoot && view->btnShoot->interactable() && Screen(view->btnShoot->gameObject(), at)) {
        eng::Input::InjectPointerDown(at);
        pointerAt_ = at;
        // Marked as holding_ and not pointerDown_, since this press lasts until the branch above
        // ends it.
        holding_ = true;
        return;
    }
    Close(view->gameObject());
}

// Returns 0.25 for a fish an event wants now and 1 for the rest, including null. A festival fish
// is wanted only while no word card is held, and an ingredient only while no offer can be paid
// for.
float AutoPlayEvents::Pull(const IFishConfig* fish) const {
    constexpr float kWanted = 0.25f;
    if (!fish) return 1;
    const auto type = static_cast<GameConfig::FishType>(fish->type);
    if (type == GameConfig::FishType::DragonScaleChest && LongMenOn()) return kWanted;
    if (AreaManager::single().CurrentArea != 0 || !DuanWuOn()) return 1;
    if (type == GameConfig::FishType::ActivityFish && GameData::Single().DuanWu().zika.empty()) return kWanted;
    if (type == GameConfig::FishType::ActivityItem && AffordableOffer() < 0) return kWanted;
    return 1;
}

// Claims the fish on the stage for the slow scrape if it is a festival fish, and works out the
// area to sweep. False means nothing was changed.
bool AutoPlayEvents::TakeOverScrape() {
    ScrapeView* scrape = ScrapeView::Instance();
    FishItemUI* entry = scrape ? scrape->nowFish.Get() : nullptr;
    ScrapeItem* model = scrape ? scrape->nowFishObj.Get() : nullptr;
    ScrapeWord* stage = scrape ? scrape->scrapeWord.Get() : nullptr;
    if (!entry || !entry->fishConfig || !model || !stage || !stage->scrapeCamera || !DuanWuOn()) return false;
    if (entry->fishConfig->type != static_cast<int>(GameConfig::FishType::ActivityFish) || entry == festivalFish_.Get())
        return false;
    FishScalesTilemap* layer = model->fishScalesTilemap.Get();
    eng::Tilemap* map = layer ? layer->tilemap.Get() : nullptr;
    if (!map) return false;
    // Remembered so that the same entry is not taken twice, even if its scrape ended early.
    festivalFish_ = entry;
    const eng::BoundsInt cells = map->cellBounds();
    eng::Camera* camera = stage->scrapeCamera.Get();
    const eng::Vec3 a = camera->WorldToScreenPoint(map->CellToWorld(cells.min));
    const eng::Vec3 b = camera->WorldToScreenPoint(map->CellToWorld(cells.max));
    // The projected corners may come out in either order, hence min and max. Cells from x 200 to
    // 360 give strokes from 170 to 390.
    left_ = std::min(a.x, b.x) - kCleanMargin;
    right_ = std::max(a.x, b.x) + kCleanMargin;
    rowY_ = std::min(a.y, b.y) + kCleanRow / 2;
    bottom_ = std::max(a.y, b.y);
    strokeX_ = -1;
    Say(fmt::format("autoplay: a festival fish on the stage, scraping it slowly for its word card"));
    state_ = State::Clean;
    frame_ = 0;
    return true;
}

// True while the current area's event is on and still has something to show for it: an exchange
// and a new card in area 0, a claimed stage in area 1. An event that is off does not hold the bot.
bool AutoPlayEvents::KeepsArea() const {
    if (!untilDone) return false;
    const int area = AreaManager::single().CurrentArea;
    if (area == 0) return DuanWuOn() && (!offerTaken_ || !cardUnlocked_);
    if (area == 1) return LongMenOn() && !stageFilled_;
    return false;
}

bool AutoPlayEvents::AllDone() const {
    return untilDone && offerTaken_ && cardUnlocked_ && stageFilled_;
}
