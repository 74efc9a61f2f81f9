/*
 * Plays the game by itself through injected pointer input: it casts, steers the hook, scrapes,
 * feeds, shops and travels. Each Tick runs at most one step of the current state. StepCast is the
 * hub: PlanErrand picks what to do before the next cast, and the errand states lead back to it. A
 * press made in one tick is lifted in a later one, so wait_, pointerDown_, pointerAt_ and held_
 * are shared by the steps and must agree with each other.
 */
#include "app/AutoPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/AreaManager.h"
#include "core/GameStatus.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/render/Camera.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Tilemap.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fishing/BaitView.h"
#include "fishing/FishBase.h"
#include "fishing/FishingLogic.h"
#include "fishing/Hook.h"
#include "fishing/MainView.h"
#include "fishing/MapItem.h"
#include "fishing/MapView.h"
#include "fishing/PlayerMove.h"
#include "fishing/ResultView.h"
#include "processing/CustomerManager.h"
#include "processing/FishScalesTilemap.h"
#include "processing/HelpView.h"
#include "processing/ScrapeItem.h"
#include "processing/ScrapeView.h"
#include "processing/ScrapeWord.h"
#include "scenes/UiBuild.h"
#include "screens/CoinRewardView.h"
#include "screens/ShopController.h"
#include "screens/ShopModel.h"
#include "screens/ShopView.h"
#include "sdk/ads/AdsBridge.h"
#include "ui/Tips.h"

namespace {
constexpr int kFishingZone = 1;
// Counted in frameInState_, so 7200 steps of the Fishing state; past that StepFishing lets go of
// the buttons and leaves the hook on its heading.
constexpr int kMaxCastFrames = 60 * 120;
constexpr int kErrandFrames = 60 * 60;    // an errand that takes longer than this is given up
constexpr int kProcessFrames = 60 * 600;  // scraping or feeding a whole bag
constexpr float kSweepRow = 10;           // screen pixels between the knife's rows
constexpr float kSweepStep = 7;           // pixels a frame: a slow stroke that cracks nothing
constexpr float kSweepMargin = 12;
constexpr int kSweepRest = 20;           // frames between rows
// Applies on both sides of the wanted heading; without this band the steering would swap buttons
// each time the hook turned slightly too far.
constexpr float kHeadingSlack = 0.12f;   // radians: close enough, let go of the button
constexpr float kMaxHeading = 1.0f;      // never steer flatter than this
constexpr float kMaxWallHeading = 1.9f;  // past this a hook turning off a wall heads back up
constexpr float kSwerve = 0.6f;          // heading that takes the hook round a fish
constexpr float kSwerveWidth = 2.2f;     // world units either side of the hook's path
constexpr float kLookAhead = 8.0f;       // world units below the hook
constexpr long kAdvertWait = 60 * 20;    // frames an advert may take before the bot gives up on adverts
// ShopItemType values in the order CheapestUseful compares them; at equal prices the earlier one
// wins.
constexpr int kTab[] = {0, 1, 2, 3, 4, 5};

using Tab = GameConfig::ShopItemType;

std::string GearName(int tab) {
    return ShopModel::TabName(static_cast<Tab>(tab));
}

// Fish and debris alike: debris pays coins on the result screen.
bool Catchable(const FishBase& f) {
    // fishConfig has to exist because WantedHeading passes it on to events.Pull.
    return f.fishConfig && !f.captured() && f.health > 0 && f.gameObject()->activeInHierarchy();
}

MainView* Main() {
    return MainView::Instance();
}

// Null without a main screen. TapUi takes null as nothing to tap and returns false, so the result
// can be passed straight on.
eng::GameObject* MainButton(const char* name) {
    MainView* main = Main();
    return main ? UiBuild::FindDeep(main->gameObject(), name) : nullptr;
}
}  // namespace

// Gives the point halfway between two opposite corners. For an object that is null, hidden or
// without a canvas it returns false and leaves `screen` as it was, so use the point only after
// true.
bool AutoPlay::UiCenter(eng::GameObject* go, eng::Vec2& screen) {
    if (!go || !go->activeInHierarchy()) return false;
    auto* rt = go->GetComponent<eng::RectTransform>();
    if (!rt || !rt->canvas()) return false;
    eng::Vec2 c[4];
    rt->GetWorldCorners(c);
    screen = rt->canvas()->WorldToScreen((c[0] + c[2]) * 0.5f);
    return true;
}

// Only presses; Tick does the release. wait_ runs down from 2, the pointer is lifted at 0, and
// three more ticks pass before a step runs again. A tap thus holds the steps back for five ticks,
// and a step should send no more than one.
void AutoPlay::Tap(eng::Vec2 screen) {
    eng::Input::InjectPointerDown(eng::Screen::ToWindow(screen));
    pointerDown_ = true;
    pointerAt_ = screen;
    wait_ = 2;  // released two frames later
}

// True means the press was sent, not that the button did anything. The steps look at the game's
// state later to see whether it worked.
bool AutoPlay::TapUi(eng::GameObject* go) {
    eng::Vec2 p;
    if (!UiCenter(go, p)) return false;
    Tap(p);
    return true;
}

void AutoPlay::Say(const std::string& line) {
    if (report) report(line);
}

// With the count at 0 the new state's first step sees 1, so tests such as `% 30 == 1` act at once
// and then every 30 steps. Entering a state also restarts its give-up clock.
void AutoPlay::Enter(State s) {
    state_ = s;
    frameInState_ = 0;
}

// stopped_ is set before the callbacks run, so a Stop called from one of them returns at once. A
// steering button is released here because no later Tick would do it.
void AutoPlay::Stop(const std::string& why) {
    if (stopped_) return;
    stopped_ = true;
    if (held_ != 0) Steer(0);
    Say("autoplay: " + why + ", stopping");
    Say(Summary());
    casts = castsDone_;
    if (finished) finished();
}

// Unlike Stop it injects no input, leaves casts as it was and does not call finished.
void AutoPlay::Interrupted(const std::string& why) {
    if (stopped_) return;
    stopped_ = true;
    Say("autoplay: " + why + ", stopping");
    Say(Summary());
}

// frames_ counts each tick until the run stops, while frameInState_ stands still during a tap, a
// dialog or an event's turn. Limits on frameInState_ therefore count steps of a state, and limits
// on frames_, such as the advert wait, count ticks.
void AutoPlay::Tick() {
    if (stopped_) return;
    ++frames_;
    // Comes before the early returns, so coins and granted adverts are noticed even while a tap or
    // dialog holds the steps back.
    Count();
    if (wait_ > 0) {
        // A steering press is left alone: held_ is not 0 then, and Steer lifts it.
        if (--wait_ == 0 && pointerDown_ && held_ == 0) {
            eng::Input::InjectPointerUp(eng::Screen::ToWindow(pointerAt_));
            pointerDown_ = false;
            wait_ = 3;
        }
        return;
    }
    // A dialog (the meat store is full, …) waits for its button whatever the bot was doing.
    if (Tips* tips = Tips::single(); tips && tips->IsDialogOpen()) {
        // Reported once per dialog. OK is tapped on dialog ticks 1, 31, 61 and so on, so a tap
        // that had no effect is repeated.
        if (dialogFrames_++ == 0)
            Say(fmt::format("autoplay: answering the dialog \"{0}\"", tips->content ? tips->content->text() : ""));
        if (dialogFrames_ % 30 == 1 && tips->btnOk) TapUi(tips->btnOk->gameObject());
        return;
    }
    dialogFrames_ = 0;
    // A busy event drives the bot alone; the state below is frozen and goes on where it stopped.
    if (events.Busy()) {
        events.Tick();
        return;
    }
    ++frameInState_;
    switch (state_) {
        case State::WaitForSea:
            StepWaitForSea();
            break;
        case State::Walk:
            StepWalk();
            break;
        case State::Cast:
            StepCast();
            break;
        case State::Fishing:
            StepFishing();
            break;
        case State::Result:
            StepResult();
            break;
        case State::Map:
            StepMap();
            break;
        case State::Shop:
            StepShop();
            break;
        case State::Scrape:
            StepScrape();
            break;
        case State::Feed:
            StepFeed();
            break;
    }
}

// ---------------------------------------------------------------- the cast

void AutoPlay::StepWaitForSea() {
    MainView* main = Main();
    if (!main || !main->action || !main->action->activeInHierarchy()) return;
    const int area = AreaManager::single().CurrentArea;
    // After a trip the old scene stays up until the new one has loaded.
    if (eng::World::Current().activeScene().name() != AreaManager::SceneName(area)) return;
    // During a trip the bot waits here until the current area is the one it asked for.
    if (travelTo_ >= 0 && area != travelTo_) return;
    if (sceneArea_ >= 0 && area != sceneArea_)
        Say(fmt::format("autoplay: arrived in area {0} with {1}", area, Holdings()));
    // Arriving away from home starts the count of casts to make there. StepResult takes one off
    // per cast, and PlanErrand turns back once none is left.
    if (tripHome_ >= 0 && area != tripHome_ && travelTo_ == area) tripCastsLeft_ = tripCasts;
    if (tripHome_ == area && travelTo_ == area) {
        tripHome_ = -1;  // back home: the trip is over
        if (stopAfterTrip) {
            Stop("back from the trip");
            return;
        }
    }
    sceneArea_ = area;
    // Keeps TripTarget from choosing this area again in the same run.
    visited_.insert(area);
    lineUsedUp_ = false;  // that was another area's line
    travelTo_ = -1;
    Enter(State::Walk);
    wait_ = 30;
}

void AutoPlay::StepWalk() {
    if (TakeReward()) return;
    Enter(State::Cast);  // errands first; the walk to the fishing spot casts on arrival
}

// Order matters here. A cast that has begun and an open bait window are handled first, then a cast
// still expected to start, and only then errands, because PlanErrand may change the state or send
// a tap that would cut across them.
void AutoPlay::StepCast() {
    MainView* main = Main();
    GameData& data = GameData::Single();
    if (!main || TakeReward()) return;
    if (GameStatus::Instance() && GameStatus::Instance()->isFishing) {
        // Taken before the catch comes in, so ReportCast can print the difference as what this
        // cast brought.
        catchesBefore_ = data.FishCount();
        Enter(State::Fishing);
        return;
    }
    // With bait in hand the window is only in the way and gets closed. Without bait it stays open,
    // because RefillBait needs it.
    if (BaitView* bait = BaitView::Instance();
        bait && bait->IsOpen() && (data.Bait() > 0 || data.IsBaitUnlimited)) {
        if (frameInState_ % 30 == 1) TapUi(UiBuild::FindDeep(bait->gameObject(), "BtnClose"));
        return;
    }
    // A cast was asked for (or the figure is walking to a spot, which acts on arrival): let it start
    // before planning anything else.
    if (castAskedAt_ >= 0 && frames_ - castAskedAt_ < 60) return;
    if (PlayerMove* player = PlayerMove::Instance(); player && player->isMoving) return;
    // Dive past the fish only when the line reaches a depth that opens something; else fish.
    int goalArea = -1;
    const int goal = GoalDepth(goalArea);
    const int reach = Reach();
    const int record = data.MaxDepth();
    const int sinkerAt = ConfigInit::Instance() ? ConfigInit::Instance()->GameConfig().sinkerUnlock : 0;
    // Diving means steering round the fish to get deep. With a record of 60, a goal of 100 and a
    // reach of 120 the hook dives; with a reach of 90 the goal is no reason to, as the line would
    // end short of it. The second half does the same for the depth that unlocks the sinker.
    diving_ = !events.KeepsArea() &&
              ((goal > 0 && record < goal && reach >= goal) || (record < sinkerAt && reach >= sinkerAt));
    if (PlanErrand()) return;
    baitBefore_ = data.Bait();
    // At the spot the action button is tapped on steps 1, 61, 121 and so on. After a tap that was
    // sent, castAskedAt_ holds planning back for 60 ticks.
    if (!WalkTo(kFishingZone) || frameInState_ % 60 != 1) return;
    if (TapUi(main->action.Get())) castAskedAt_ = frames_;
}

// True means that something else comes before the next cast, or that the run was stopped, and
// StepCast must not cast. The order is a ranking: bait, room in the bag, a postponed trip, events,
// the way home, a new trip, upgrades for coins and last an advert for the rod.
bool AutoPlay::PlanErrand() {
    GameData& data = GameData::Single();
    if (data.Bait() <= 0 && !data.IsBaitUnlimited) {
        if (noAdverts_)
            Stop(fmt::format("out of bait after {0} casts and no advert to watch for more", castsDone_));
        else if (!RefillBait())
            Stop("out of bait and the bait window offers no advert");
        return true;
    }
    // Room is made by scraping while the meat store has space, else by feeding the meat to
    // customers, else by an advert for a bigger bag. Fish and meat are each measured against the
    // same capacity.
    if (data.FishCount() >= data.MaxBagCapacity()) {
        if (ScrapeView::Instance() && data.FishMeatCount() < data.MaxBagCapacity()) {
            Say("autoplay: the bag is full, scraping the fish");
            Enter(State::Scrape);
            return true;
        }
        if (CustomerManager::Instance() && data.FishMeatCount() > 0) {
            Say("autoplay: the meat store is full, feeding the customers");
            Enter(State::Feed);
            return true;
        }
        // GrowBag returns true while it is waiting or has just tapped, so only its false ends the
        // run. With adverts given up it is not called at all.
        if (noAdverts_ || !GrowBag()) Stop("the bag is full, nothing is left to scrape or feed and it cannot grow");
        return true;
    }
    if (travelTo_ >= 0) {  // a trip put off by a cast
        Enter(State::Map);
        return true;
    }
    if (events.AllDone()) {
        Stop("every event goal is met");
        return true;
    }
    if (events.Plan()) return true;
    const int area = AreaManager::single().CurrentArea;
    if (tripHome_ >= 0 && area != tripHome_ && tripCastsLeft_ <= 0 && !events.KeepsArea()) {
        Say(fmt::format("autoplay: leaving area {0} with {1}, travelling back to area {2}", area, Holdings(),
                        tripHome_));
        travelTo_ = tripHome_;
        Enter(State::Map);
        return true;
    }
    // No trip starts while another is under way, since tripHome_ holds a single area to return to.
    if (const int target = tripHome_ < 0 && !events.KeepsArea() ? TripTarget() : -1; target >= 0) {
        Say(fmt::format("autoplay: record depth {0} m, area {1} can be opened; leaving area {2} with {3}",
                        data.MaxDepth(), target, area, Holdings()));
        travelTo_ = target;
        tripHome_ = area;
        Enter(State::Map);
        return true;
    }
    if (const Upgrade u = CheapestUseful(); u.tab >= 0) {
        if (data.Money() >= u.price) {
            Say(fmt::format("autoplay: buying {0} level {1} with coins ({2}), the cheapest useful upgrade",
                            GearName(u.tab), u.level, u.price));
            shopTab_ = u.tab;
            shopByAdvert_ = false;
            Enter(State::Shop);
            return true;
        }
        const bool stock = data.FishCount() > 0 || data.FishMeatCount() > 0;
        // Scraping and feeding are planned for an upgrade only if they close the gap: 300 coins
        // and a stock worth 250 are enough for a price of 500, but not for 600.
        if (stock && data.Money() + CoinsInStock() >= u.price) {
            Say(fmt::format("autoplay: the catch would pay for {0} level {1} ({2} coins), scraping and feeding",
                            GearName(u.tab), u.level, u.price));
            const bool scrape = data.FishCount() > 0 && ScrapeView::Instance() &&
                                data.FishMeatCount() < data.MaxBagCapacity();
            Enter(scrape ? State::Scrape : State::Feed);
            return true;
        }
    }
    int goalArea = -1;
    const int goal = GoalDepth(goalArea);
    // Comes last so that coins go first: an upgrade that could be paid for has already returned
    // above.
    if (!noAdverts_ && goal > 0 && lineUsedUp_ && data.MaxDepth() < goal &&
        ShopModel::Level(Tab::Rod) < ShopModel::MaxLevel(Tab::Rod) && !events.KeepsArea()) {
        // Cleared at once, so another advert for the rod needs another cast that ends with the
        // line fully out.
        lineUsedUp_ = false;
        Say(fmt::format("autoplay: the line ran out short of {0} m, asking for an advert for rod level {1}", goal,
                        ShopModel::Level(Tab::Rod) + 1));
        shopTab_ = static_cast<int>(Tab::Rod);
        shopByAdvert_ = true;
        Enter(State::Shop);
        return true;
    }
    return false;
}

// First finds out whether hook or knife is too weak for the fish within reach, then takes the
// lowest price among the useful tabs below their top level. Callers test tab >= 0, since the
// result may hold no upgrade.
AutoPlay::Upgrade AutoPlay::CheapestUseful() const {
    ConfigInit* config = ConfigInit::Instance();
    GameData& data = GameData::Single();
    if (!config) return {};
    int goalArea = -1;
    const int goal = GoalDepth(goalArea);
    const int record = data.MaxDepth();
    const int reach = Reach();
    const auto hook = config->GetHookConfigData(data.HookLevel());
    const auto knife = config->GetKnifeConfigData(data.KnifeLevel());
    // Fish the line reaches that the hook needs more than one hit for, or whose scales outlast a touch.
    bool tough = false, hardScales = false;
    for (const auto& f : config->FishConfigs()) {
        // Only fish that start above the reach count: with a reach of 80, one whose minDepth is 80
        // is skipped.
        if (!f || f->maxCount <= 0 || f->appear <= 0 || f->minDepth >= reach) continue;
        if (f->type != static_cast<int>(GameConfig::FishType::Fish)) continue;
        if (hook && f->hp > hook->damage) tough = true;
        if (knife && f->scaleCount > 0 && f->scaleDurability > knife->damage) hardScales = true;
    }
    const bool sinkerOpen = record >= config->GameConfig().sinkerUnlock &&
                            DataCenter::Instance().GetInt(FishingLogic::keySinkerOnOff, 1) == 1;
    Upgrade best;
    for (int tab : kTab) {
        const Tab t = static_cast<Tab>(tab);
        bool useful = false;
        switch (t) {
            case Tab::Rod:
                useful = true;  // depth opens areas and skins, and deeper fish are worth more
                break;
            case Tab::Sinker:
                useful = sinkerOpen && goal > 0 && record < goal;
                break;
            case Tab::HookMaterial:
                // Set by StepFishing when the hook carried as many fish as its material allows.
                useful = hookFull_;
                break;
            case Tab::Hook:
                useful = tough;
                break;
            case Tab::Knife:
                // Worth it once scales are left behind: a fifth of the meat lost on the last fish.
                useful = hardScales && scrapeShare_ < 0.8f;
                break;
            default:
                break;  // the light only widens the view
        }
        const int level = ShopModel::Level(t);
        if (!useful || level >= ShopModel::MaxLevel(t)) continue;
        // The record of the present level holds the price of the step to level + 1, which is why
        // the result pairs that price with the next level.
        const auto r = ShopModel::RecordAt(t, level);
        if (r && (best.tab < 0 || r->Price() < best.price)) best = {tab, level + 1, r->Price()};
    }
    return best;
}

// A rod of 80 and a sinker of 20 reach 100, but the sinker counts only once its unlock depth has
// been reached and its switch is on. Without the config the reach is 0, so no goal seems
// attainable.
int AutoPlay::Reach() {
    ConfigInit* config = ConfigInit::Instance();
    GameData& data = GameData::Single();
    if (!config) return 0;
    const auto rod = config->GetRodConfigData(data.RodLevel());
    int reach = rod ? rod->length : 0;
    if (data.MaxDepth() >= config->GameConfig().sinkerUnlock &&
        DataCenter::Instance().GetInt(FishingLogic::keySinkerOnOff, 1) == 1)
        if (const auto sinker = config->GetSinkerConfigData(data.SinkerLevel())) reach += sinker->depth;
    return reach;
}

// Estimates what the whole stock would bring from the present customer. With cash 100 and degree
// 50 a point is worth 2 coins. For 30 points a customer of type 2 then counts as 50 + 30 = 80,
// another with a hunger of 20 as 100 + 10 × 2 = 120, and one with a hunger of 40 as 0.
int AutoPlay::CoinsInStock() {
    ConfigInit* config = ConfigInit::Instance();
    GameData& data = GameData::Single();
    if (!config) return 0;
    long points = 0;
    for (const auto& meat : data.dataMap.scaledFishes) points += meat.value;
    for (const auto& fish : data.dataMap.unscaledFishes)
        if (const auto f = config->GetFishConfigData(fish.id)) points += f->scaleCount;
    const auto customer = config->GetCustomerConfigDataBySort(data.CustId());
    // A degree of 0 has to leave here, as the next line divides by it.
    if (!customer || customer->degree <= 0) return 0;
    const double perPoint = static_cast<double>(customer->cash) / customer->degree;
    if (customer->type == 2) return static_cast<int>(customer->cash / 2 + points * perPoint / 2);
    // A hunger of 0 or less is read as a full appetite, so the whole degree must be filled before
    // coins are expected.
    const int hunger = data.CustHunger() > 0 ? data.CustHunger() : customer->degree;
    if (points < hunger) return 0;  // the meat goes in, the coins come with the next bag
    return static_cast<int>(customer->cash + (points - hunger) * perPoint);
}

// The smallest depth that opens another area from here: conditions of 300 and 180 give 180. A
// result of 0 means there is no goal, and `area` is then left untouched, so callers start it at
// -1.
int AutoPlay::GoalDepth(int& area) {
    ConfigInit* config = ConfigInit::Instance();
    GameData& data = GameData::Single();
    const int here = AreaManager::single().CurrentArea;
    int goal = 0;
    if (!config) return 0;
    for (const auto& [index, map] : config->MapConfigs()) {
        if (!map || map->uniteMap != here || index == here || data.GetMap(index)) continue;
        if (goal == 0 || map->condition < goal) {
            goal = map->condition;
            area = index;
        }
    }
    return goal;
}

// Returns the first match in the config's order, not the shallowest. An area qualifies when it is
// open already or when the record depth meets its condition; -1 means there is nowhere new to go.
int AutoPlay::TripTarget() const {
    ConfigInit* config = ConfigInit::Instance();
    GameData& data = GameData::Single();
    const int here = AreaManager::single().CurrentArea;
    if (!config) return -1;
    for (const auto& [index, map] : config->MapConfigs()) {
        if (!map || map->uniteMap != here || index == here || visited_.count(index)) continue;
        if (data.GetMap(index) || data.MaxDepth() >= map->condition) return index;
    }
    return -1;
}

// True while there is something to wait for; false makes PlanErrand stop the run. It acts on one
// step in 45, first opening the window and on a later turn tapping its advert button.
bool AutoPlay::RefillBait() {
    // The bait window: open it from the main screen, then watch an advert for bait.
    if (frameInState_ % 45 != 1) return true;
    BaitView* bait = BaitView::Instance();
    if (bait && bait->IsOpen()) {
        eng::GameObject* watch = bait->btnConform.Get();
        if (!watch || !watch->activeInHierarchy()) return false;
        // Prevents a second tap until Count clears advertAskedAt_, either on a granted reward or
        // when the wait has run out.
        if (advertAskedAt_ >= 0) return true;  // the advert is playing
        Say("autoplay: out of bait, watching an advert for more");
        AskedForAdvert();
        return TapUi(watch);
    }
    return TapUi(MainButton("BtnBait"));
}

// Answers like RefillBait. It is false once the capacity has reached kBagMax or when the button is
// still hidden after kErrandFrames steps; a button hidden for a moment only means waiting.
bool AutoPlay::GrowBag() {
    if (frameInState_ % 60 != 1) return true;
    if (GameData::Single().MaxBagCapacity() >= MainView::kBagMax) return false;
    eng::GameObject* button = MainButton("BtnDoubleBag");
    if (!button || !button->activeInHierarchy()) return frameInState_ < kErrandFrames;
    if (advertAskedAt_ >= 0) return true;
    Say("autoplay: the bag is full, watching an advert for a bigger one");
    AskedForAdvert();
    return TapUi(button);
}

// `want` is -1 for left, 1 for right and 0 for neither. The old press is lifted before the new
// one, as both use the same pointer. held_ is set only after a press was sent, so if the button is
// hidden it stays 0 and the next step tries again.
void AutoPlay::Steer(int want) {
    MainView* main = Main();
    if (!main || want == held_) return;
    if (held_ != 0 && pointerDown_) {
        eng::Input::InjectPointerUp(eng::Screen::ToWindow(pointerAt_));
        pointerDown_ = false;
    }
    held_ = 0;
    if (want == 0) return;
    eng::GameObject* button = want < 0 ? main->leftAction.Get() : main->rightAction.Get();
    eng::Vec2 p;
    if (!UiCenter(button, p)) return;
    eng::Input::InjectPointerDown(eng::Screen::ToWindow(p));
    pointerDown_ = true;
    pointerAt_ = p;
    held_ = want;
}

// Headings are radians from straight down, positive to the right. Outside a dive the fish with the
// lowest score is the target: one 4 below and 2 aside scores 7 and beats one 8 straight below, if
// Pull is 1 for both. A fish 3 to the right and 4 below gives atan2(3, 4), about 0.64.
float AutoPlay::WantedHeading(eng::Vec2 at, bool dive) const {
    const FishBase* best = nullptr;
    float bestScore = 1e9f;
    for (FishBase* f : eng::World::Current().FindObjectsOfType<FishBase>()) {
        if (!Catchable(*f)) continue;
        eng::Vec2 p = f->transform().position().xy();
        const float below = at.y - p.y;  // fish below the hook are in its way
        // Fish level with the hook or above it are left out; aiming at one hardly below would turn
        // the hook almost sideways.
        if (below < 0.3f || below > (dive ? kLookAhead : 12.0f)) continue;
        const float side = std::fabs(p.x - at.x);
        if (dive && side > kSwerveWidth) continue;
        // Pull multiplies the score and the lowest score wins, so a factor below 1 lets a fish
        // beat nearer ones.
        const float score = (dive ? below : below + side * 1.5f) * events.Pull(f->fishConfig.get());
        if (score < bestScore) {
            bestScore = score;
            best = f;
        }
    }
    if (!best) return 0;  // straight down
    const eng::Vec2 p = best->transform().position().xy();
    // Turns to the side away from the fish, by the same angle however far aside it is.
    if (dive) return p.x > at.x ? -kSwerve : kSwerve;
    return std::clamp(std::atan2(p.x - at.x, at.y - p.y), -kMaxHeading, kMaxHeading);
}

void AutoPlay::StepFishing() {
    FishingLogic* logic = FishingLogic::Instance();
    GameStatus* status = GameStatus::Instance();
    if (!logic || !status) return;
    ResultView* result = ResultView::Instance();
    bool resultOpen = result && result->content && result->content->activeInHierarchy();
    if (!status->isFishing || resultOpen) {
        Steer(0);
        Enter(State::Result);
        return;
    }
    Hook* hook = logic->hook.Get();
    // Nothing is left to steer once the line comes in, so the button is let go and the cast is
    // judged for later planning. A rod of length 100 counts as used up from 99.5 on. The state
    // itself ends above, when fishing is over or the result opens.
    if (!hook || status->isTakeBack || frameInState_ > kMaxCastFrames) {
        if (logic->rodConfig)
            lineUsedUp_ = logic->lineLength >= static_cast<float>(logic->rodConfig->length) - 0.5f;
        if (logic->hookMatConfig) hookFull_ = logic->currentFishCount >= logic->hookMatConfig->maxFishCount;
        Steer(0);
        return;
    }
    // Holding a button turns the hook; letting go keeps its heading. Turn until the heading is
    // close to the wanted one, then let go.
    const eng::Vec2 d = logic->moveDirection;
    // Measured like WantedHeading's result, from straight down with the right positive; otherwise
    // the comparison below would turn the hook the wrong way.
    const float heading = std::atan2(d.x, -d.y);
    const eng::Vec2 at = hook->transform().position().xy();
    int want = 0;
    if (logic->isHitWall) {
        // Keep turning until the way ahead is clear: first towards the open middle, the other way
        // once the hook would head back up.
        if (wallTurn_ == 0) wallTurn_ = at.x > 0 ? -1 : 1;
        // The product grows as the hook turns to the chosen side. Turning right, a heading of 2.0
        // is past 1.9 and flips the turn to the left, which may then go on to -1.9 before it flips
        // again.
        if (heading * wallTurn_ > kMaxWallHeading) wallTurn_ = -wallTurn_;
        want = wallTurn_;
    } else {
        // Forgets the side, so the next wall chooses again from where the hook is then.
        wallTurn_ = 0;
        const float wanted = WantedHeading(at, diving_);
        if (heading < wanted - kHeadingSlack) want = 1;
        if (heading > wanted + kHeadingSlack) want = -1;
    }
    Steer(want);
}

void AutoPlay::StepResult() {
    ResultView* result = ResultView::Instance();
    GameStatus* status = GameStatus::Instance();
    bool open = result && result->content && result->content->activeInHierarchy();
    // Before opening and after closing the window looks the same, and this flag tells the two
    // apart. If no result was seen, the cast counts as over after 600 steps.
    if (open) resultSeen_ = true;
    if (!open) {
        // Either the result closed or it has not opened yet (it opens after the reel-in).
        if ((resultSeen_ || frameInState_ > 60 * 10) && status && !status->isFishing) {
            resultSeen_ = false;
            ReportCast();
            if (pacing) ReportPacing();
            if (tripCastsLeft_ > 0) --tripCastsLeft_;
            Enter(State::Cast);
            // ReportCast has already counted the cast that just ended. A limit of 0 means the run
            // goes on.
            if (casts > 0 && castsDone_ >= casts) Stop(fmt::format("{0} casts done", castsDone_));
        }
        return;
    }
    if (frameInState_ < 90) return;  // let the listing play
    if (result->btnOK && result->btnOK->activeInHierarchy()) TapUi(result->btnOK.Get());
}

// ---------------------------------------------------------------- errands

void AutoPlay::StepMap() {
    // One step in 30 does the next thing the map calls for: open it, choose the area or press go.
    // Progress is read from the map itself, so a tap that had no effect is simply repeated.
    MapView* map = MapView::Instance();
    if (GameStatus::Instance() && GameStatus::Instance()->isFishing) {
        // A cast set off under the errand (the result's OK released over the cast button): fish
        // it out, then travel.
        Enter(State::Fishing);
        return;
    }
    if (frameInState_ > kErrandFrames || !map || travelTo_ < 0 ||
        travelTo_ >= static_cast<int>(map->items.size())) {
        Say(fmt::format("autoplay: could not travel to area {0}", travelTo_));
        travelTo_ = -1;
        // Left set, it would make PlanErrand think a trip is under way and plan no other.
        tripHome_ = -1;
        Enter(State::Cast);
        return;
    }
    if (frameInState_ % 30 != 1) return;
    if (!map->IsOpen()) {
        TapUi(MainButton("BtnMap"));
        return;
    }
    if (map->nowIndex != travelTo_) {
        // Choosing a closed spot whose depth is reached opens it.
        if (MapItem* item = map->items[travelTo_].Get()) TapUi(item->gameObject());
        return;
    }
    if (map->btnGo && map->btnGo->activeInHierarchy()) {
        TapUi(map->btnGo.Get());
        // travelTo_ stays set, because StepWaitForSea checks the arrival against it.
        Enter(State::WaitForSea);
    }
}

// Goes through opening the shop, choosing the tab, tapping the upgrade, checking the level and
// closing, with one move every 30 steps. levelBefore_ above 0 marks a purchase whose outcome is
// awaited; shopDone_ means only closing is left.
void AutoPlay::StepShop() {
    ShopView* shop = ShopView::Instance();
    ShopController* controller = shop ? shop->controller() : nullptr;
    GameData& data = GameData::Single();
    const bool open = shop && shop->IsOpen();
    if (frameInState_ % 30 != 1) return;
    if (!open) {
        // The shop button may be hidden a moment (a reward window closing): wait for it.
        if (shopDone_ || frameInState_ > kErrandFrames ||
            (!TapUi(MainButton("BtnShop")) && frameInState_ > 60 * 10)) {
            // Both fields outlive the visit. Left set, they would end the next one before anything
            // was bought.
            shopDone_ = false;
            levelBefore_ = 0;
            Enter(State::Cast);
        }
        return;
    }
    if (shopDone_ || frameInState_ > kErrandFrames || !controller) {
        shopDone_ = true;
        TapUi(UiBuild::FindDeep(shop->gameObject(), "BtnClose"));
        return;
    }
    const Tab tab = static_cast<Tab>(shopTab_);
    if (levelBefore_ > 0) {
        if (ShopModel::Level(tab) > levelBefore_) {
            // Only the first upgrade paid with coins is kept, for the summary.
            if (shopPaid_ && firstCoinUpgradeCast_ < 0) {
                firstCoinUpgradeCast_ = castsDone_;
                firstCoinUpgradeLoop_ = loops_;
            }
            levelBefore_ = 0;
            // One more while the coins last.
            const Upgrade u = CheapestUseful();
            if (u.tab >= 0 && data.Money() >= u.price) {
                Say(fmt::format("autoplay: buying {0} level {1} with coins ({2}), the cheapest useful upgrade",
                                GearName(u.tab), u.level, u.price));
                shopTab_ = u.tab;
                shopByAdvert_ = false;
            } else {
                shopDone_ = true;
            }
        } else if (advertAskedAt_ < 0) {
            shopDone_ = true;  // the level did not come (no advert, or no coins after all)
            levelBefore_ = 0;
        }
        return;
    }
    if (controller->model().CurrentTab != tab) {
        TapUi(UiBuild::FindDeep(shop->gameObject(), fmt::format("Tab_{0}", shopTab_).c_str()));
        return;
    }
    const auto& record = controller->model().shopViewData;
    if (!record || record->IsMaxLevel()) {
        shopDone_ = true;
        return;
    }
    // Coins are used when they suffice, even if an advert was planned.
    shopPaid_ = data.Money() >= record->Price();
    // If the coins for a planned purchase are no longer there, the visit ends rather than turning
    // to an advert. The tap stands last in the condition, so it is sent only once the way of
    // paying is settled.
    if ((!shopPaid_ && (!shopByAdvert_ || noAdverts_)) ||
        !TapUi(UiBuild::FindDeep(shop->gameObject(), "BtnUpgrade"))) {
        shopDone_ = true;
        return;
    }
    // Stored to be compared on a later turn; while an advert is pending, an unchanged level only
    // means waiting.
    levelBefore_ = ShopModel::Level(tab);
    if (!shopPaid_) AskedForAdvert();
}

// Call it each step until it returns true. Zone 1 is fishing, 2 scraping and 3 feeding, where
// action index 4 is accepted as well. While the figure stands still, the spot is tapped on steps
// 1, 41, 81 and so on.
bool AutoPlay::WalkTo(int zone) {
    MainView* main = Main();
    PlayerMove* player = PlayerMove::Instance();
    eng::Camera* cam = eng::Camera::main();
    if (!main || !player || !cam) return false;
    const bool there =
        zone == 3 ? (main->actionIndex == 3 || main->actionIndex == 4) : main->actionIndex == zone;
    if (there) return true;
    eng::GameObject* spot = zone == kFishingZone ? player->colliderFishing.Get()
                            : zone == 2          ? player->colliderScrape.Get()
                                                 : player->colliderFeed.Get();
    if (spot && !player->isMoving && frameInState_ % 40 == 1) {
        // The middle of the figure standing there (the spot itself may sit under the customer's labels).
        eng::Vec3 s = cam->WorldToScreenPoint(spot->transform().position() + eng::Vec3{0, 1.0f, 0});
        Tap({s.x, s.y});
    }
    return false;
}

// Draws the knife over the scales row by row, one small move per call, and returns true when the
// rows are done and the finger is up. The caller must then set sweepRow_ back to 0, or the next
// model would start part of the way down or count as done.
bool AutoPlay::Sweep(ScrapeItem* model, eng::Camera* camera) {
    FishScalesTilemap* layer = model ? model->fishScalesTilemap.Get() : nullptr;
    eng::Tilemap* map = layer ? layer->tilemap.Get() : nullptr;
    // The rows are done once no scale is left below them; the finger lifts first, or the tap on
    // "next" that follows would land on a press still held from the stroke and never click.
    auto done = [&] {
        if (!pointerDown_) return true;
        eng::Input::InjectPointerUp(eng::Screen::ToWindow(pointerAt_));
        pointerDown_ = false;
        rest_ = kSweepRest;
        return false;
    };
    if (!map || !camera) return done();
    // Worked out again on each call, so the rows follow the layer if it or the camera moves.
    const eng::BoundsInt cells = map->cellBounds();
    const eng::Vec3 a = camera->WorldToScreenPoint(map->CellToWorld(cells.min));
    const eng::Vec3 b = camera->WorldToScreenPoint(map->CellToWorld(cells.max));
    // Strokes begin and end 12 pixels outside the layer, so its edge cells are crossed too. A
    // layer 200 pixels wide takes 224 ÷ 7 = 32 moves a row.
    const float left = std::min(a.x, b.x) - kSweepMargin, right = std::max(a.x, b.x) + kSweepMargin;
    const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    // Rows run along the middle of bands 10 pixels high: row 0 at top + 5, row 1 at top + 15. A
    // layer 100 pixels high is finished at row 10, whose 105 lies past its end.
    const float y = top + kSweepRow * (static_cast<float>(sweepRow_) + 0.5f);
    if (y > bottom) return done();
    if (rest_ > 0) {  // a jump back to the left would count as a fast stroke: rest first
        --rest_;
        return false;
    }
    if (!pointerDown_) {
        sweepX_ = left;
        eng::Input::InjectPointerDown(eng::Screen::ToWindow({sweepX_, y}));
        pointerDown_ = true;
        pointerAt_ = {sweepX_, y};
        return false;
    }
    sweepX_ += kSweepStep;
    pointerAt_ = {sweepX_, y};
    eng::Input::InjectPointerMove(eng::Screen::ToWindow(pointerAt_));
    if (sweepX_ >= right) {
        eng::Input::InjectPointerUp(eng::Screen::ToWindow(pointerAt_));
        pointerDown_ = false;
        ++sweepRow_;
        rest_ = kSweepRest;
    }
    return false;
}

void AutoPlay::StepScrape() {
    ScrapeView* scrape = ScrapeView::Instance();
    GameData& data = GameData::Single();
    if (!scrape || frameInState_ > kProcessFrames) {
        if (scrape && scrape->IsOpen()) TapUi(UiBuild::FindDeep(scrape->gameObject(), "BtnClose"));
        // Feeding follows however the scraping ended; StepFeed leaves by itself when there is no
        // meat.
        Enter(State::Feed);
        return;
    }
    if (!scrape->IsOpen()) {
        // Done (the list ran out or the meat store is full), or the screen never opened.
        if (data.FishCount() <= 0 || data.FishMeatCount() >= data.MaxBagCapacity() ||
            frameInState_ > kErrandFrames) {
            Enter(State::Feed);
            return;
        }
        if (WalkTo(2) && frameInState_ % 45 == 1) TapUi(Main() ? Main()->action.Get() : nullptr);
        return;
    }
    frameInState_ = std::min(frameInState_, 2);  // the screen is open: no give-up clock while it works
    if (scrape->IsWaiting() || !scrape->nowFishObj) {
        // rest_ serves as a second clock here: after more than 60 steps without a fish the screen
        // is closed. It goes back to 0 because Sweep uses it for the pause between rows.
        if (!scrape->IsWaiting() && !scrape->nowFishObj && ++rest_ > 60) {
            rest_ = 0;
            TapUi(UiBuild::FindDeep(scrape->gameObject(), "BtnClose"));
            Enter(State::Feed);
        }
        return;
    }
    // An event may take over only before the first stroke, while no press is held and no row has
    // been done.
    if (sweepRow_ == 0 && !pointerDown_ && events.TakeOverScrape()) return;
    ScrapeWord* stage = scrape->scrapeWord.Get();
    if (!Sweep(scrape->nowFishObj.Get(), stage ? stage->scrapeCamera.Get() : nullptr)) return;
    sweepRow_ = 0;
    rest_ = 0;
    const std::string scraped = scrape->textScale ? scrape->textScale->text() : "";
    Say(fmt::format("autoplay: scraped {0}", scraped));
    // A text of 12/40 gives 0.3, below the 0.8 under which CheapestUseful considers a knife. A
    // text that does not fit the pattern leaves the earlier share standing.
    if (int got = 0, of = 0; std::sscanf(scraped.c_str(), "%d/%d", &got, &of) == 2 && of > 0)
        scrapeShare_ = static_cast<float>(got) / static_cast<float>(of);
    if (!TapUi(scrape->nextBtn.Get())) TapUi(UiBuild::FindDeep(scrape->gameObject(), "BtnClose"));
}

// True while the window is open, which makes the callers skip the rest of their step and tap
// nothing else. Its own taps fall on counts 45, 75, 105 and so on. Once it is closed the fields
// are reset for the next customer.
bool AutoPlay::TakeReward() {
    CoinRewardView* reward = CoinRewardView::Instance();
    if (!reward || !reward->IsOpen()) {
        rewardSeen_ = false;
        x3Asked_ = false;
        rewardFrames_ = 0;
        return false;
    }
    if (!rewardSeen_) Say(fmt::format("autoplay: a customer pays {0} coins", reward->currentRewardMoney));
    rewardSeen_ = true;
    // Let the window pop up before tapping it.
    if (++rewardFrames_ < 45 || rewardFrames_ % 30 != 15 || advertAskedAt_ >= 0) return true;
    // Three times the coins for an advert, when adverts come.
    eng::GameObject* x3 = UiBuild::FindDeep(reward->gameObject(), "BtnGetX3");
    // Tried once per window. If no advert comes, Count ends the wait and a later turn takes the
    // plain coins instead.
    if (!noAdverts_ && x3 && x3->activeInHierarchy() && !x3Asked_) {
        x3Asked_ = true;
        AskedForAdvert();
        TapUi(x3);
        return true;
    }
    TapUi(UiBuild::FindDeep(reward->gameObject(), "BtnGet"));
    return true;
}

// Reward and cleaning windows are dealt with before anything else, so the action button is not
// tapped while one of them is open.
void AutoPlay::StepFeed() {
    CustomerManager* customers = CustomerManager::Instance();
    GameData& data = GameData::Single();
    if (TakeReward()) return;
    if (HelpView* help = HelpView::Instance(); help && help->IsOpen()) {
        ScrapeWord* stage = help->scrapeWord.Get();
        if (Sweep(help->nowCustomerObj.Get(), stage ? stage->scrapeCamera.Get() : nullptr)) {
            sweepRow_ = 0;
            Say("autoplay: cleaned a customer");
            TapUi(UiBuild::FindDeep(help->gameObject(), "BtnClose"));
        }
        return;
    }
    if (!customers || data.FishMeatCount() <= 0 || frameInState_ > kProcessFrames) {
        // The last bite may still be paying: stay until the customer is done.
        if (!customers || !customers->isBusy) Enter(State::Walk);
        return;
    }
    if (!WalkTo(3) || customers->isBusy || frameInState_ % 40 != 1) return;
    // A loop is counted at the first feeding after a cast. Further bites add nothing until
    // ReportCast clears the flag.
    if (!fedSinceCast_) {
        fedSinceCast_ = true;
        ++loops_;  // cast, scrape, feed
    }
    TapUi(Main() ? Main()->action.Get() : nullptr);
}

void AutoPlay::ReportCast() {
    ++castsDone_;
    fedSinceCast_ = false;
    // Keeps the first cast after which the record is deep enough for another area. This works only
    // while that area is still closed, because GoalDepth skips open ones.
    if (nextAreaCast_ < 0) {
        int area = -1;
        const int goal = GoalDepth(area);
        if (goal > 0 && GameData::Single().MaxDepth() >= goal) nextAreaCast_ = castsDone_;
    }
    GameData& d = GameData::Single();
    Say(fmt::format("cast {0}: area {1}, record depth {2} m, bag {3} (+{4}), bait {5}, coins {6}", castsDone_,
                    AreaManager::single().CurrentArea, d.MaxDepth(), d.FishCount(),
                    d.FishCount() - catchesBefore_, d.Bait(), d.Money()));
}

// Belongs with each tap on an advert button, since Count needs the time of asking to notice an
// advert that did not come.
void AutoPlay::AskedForAdvert() {
    advertAskedAt_ = frames_;
}

// Coins are compared from tick to tick, so income and spending within the same tick appear only as
// their difference.
void AutoPlay::Count() {
    GameData& data = GameData::Single();
    // Coins change hands only in a scene; a trip swaps the area's record.
    if (state_ == State::Map || state_ == State::WaitForSea) {
        // -1 makes the first tick after the trip take a new base, instead of booking the gap
        // between two areas as income or spending.
        lastMoney_ = -1;
    } else if (lastMoney_ < 0) {
        lastMoney_ = data.Money();
    } else if (data.Money() != lastMoney_) {
        if (data.Money() > lastMoney_)
            coinsEarned_ += data.Money() - lastMoney_;
        else
            coinsSpent_ += lastMoney_ - data.Money();
        lastMoney_ = data.Money();
    }
    if (const int granted = AdsBridge::RewardsGranted(); granted != advertsBefore_) {
        // The first tick only adopts the counter, which may already hold rewards from before the
        // run.
        if (frames_ > 1) adverts_ += granted - advertsBefore_;
        advertsBefore_ = granted;
        advertAskedAt_ = -1;
        advertsMissed_ = 0;
    }
    // Measured in frames_, so ticks spent on taps and dialogs count too. A reward granted in time
    // sets the misses back to 0, which is why only two in a row turn adverts off.
    if (advertAskedAt_ >= 0 && frames_ - advertAskedAt_ > kAdvertWait) {
        advertAskedAt_ = -1;
        // Twice in a row: there are none to watch.
        if (++advertsMissed_ >= 2 && !noAdverts_) {
            Say("autoplay: no advert came, playing on without adverts");
            noAdverts_ = true;
        }
    }
}

void AutoPlay::ReportPacing() {
    const GameData& d = GameData::Single();
    // Coins, loops and adverts are totals since the start of the run; what a single cast changed
    // is the difference between two of these lines.
    Say(fmt::format("pace: cast {0}, loops {1}, coins earned {2}, spent {3}, levels rod {4} hook {5} material {6} "
                    "knife {7} sinker {8} light {9}, record depth {10} m, adverts {11}",
                    castsDone_, loops_, coinsEarned_, coinsSpent_, d.RodLevel(), d.HookLevel(), d.MatLevel(),
                    d.KnifeLevel(), d.SinkerLevel(), d.LightLevel(), d.MaxDepth(), adverts_));
}

std::string AutoPlay::Summary() const {
    // A negative mark stands for something that has not happened and is printed as a dash.
    auto at = [](int n) { return n < 0 ? std::string("-") : std::to_string(n); };
    return fmt::format("autoplay summary: casts {0}, loops {1}, first coin upgrade at cast {2} (loop {3}), "
                       "next area's depth at cast {4}, coins earned {5}, spent {6}, adverts {7}",
                       castsDone_, loops_, at(firstCoinUpgradeCast_), at(firstCoinUpgradeLoop_), at(nextAreaCast_),
                       coinsEarned_, coinsSpent_, adverts_);
}

std::string AutoPlay::Holdings() {
    const DataMap& m = GameData::Single().dataMap;
    std::string bag;
    // One id per fish, so two fish of id 3 and one of id 7 read [3 3 7].
    for (const auto& fish : m.unscaledFishes) {
        if (!bag.empty()) bag.push_back(' ');
        bag.append(std::to_string(fish.id));
    }
    return fmt::format(
        "bag [{0}], meat {1}, coins {2}, gear knife {3} rod {4} hook {5} material {6} sinker {7} light {8}",
        bag, m.scaledFishes.size(), m.money, m.knifeLevel, m.rodLevel, m.hookLevel, m.matLevel, m.sinkerLevel,
        m.lightLevel);
}

// The same dumped text gives the same value, so two runs can be compared without printing their
// records.
std::string AutoPlay::StateHash() {
    // FNV-1a over both records.
    std::string text = GameData::Single().dataUnion.Dump() + GameData::Single().dataMap.Dump();
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return fmt::format("{:016x}", h);
}
