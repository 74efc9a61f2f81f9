#pragma once
// The autoplay bot: plays as a player would, only through taps on the real screen — walks to the
// fishing spot, starts casts, steers the hook and closes the result. Between casts it runs
// errands: bait from the bait window's advert, a bigger bag by advert, a rod upgrade in the shop
// (coins, or an advert when short) while the next sea area's unlock depth is out of reach, and a
// trip to a newly opened area with a few casts there and back. While that depth is not reached it
// dives, steering round fish; otherwise it steers for the nearest catch. A full bag is scraped into
// meat and the meat fed to the customers (or a customer cleaned), whose coins buy gear. It reports one line
// per cast and per errand and stops after `casts` casts. Tick() runs before each frame's step, where a
// player's touches arrive.
#include <functional>
#include <set>
#include <string>

#include "app/AutoPlayEvents.h"
#include "engine/Math.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng
class ScrapeItem;

class AutoPlay {
public:
    int casts = 5;      // 0: keep playing
    int tripCasts = 1;  // casts in a newly opened area before travelling back
    bool stopAfterTrip = false;
    std::function<void(const std::string&)> report;
    std::function<void()> finished;
    AutoPlayEvents events;  // the seasonal events' errands

    void Tick();
    int castsDone() const { return castsDone_; }

    // A hash of both save records, equal for equal runs.
    static std::string StateHash();
    // What the area's record holds that a trip must not change: bag, meat, coins and gear.
    static std::string Holdings();

private:
    enum class State { WaitForSea, Walk, Cast, Fishing, Result, Map, Shop, Scrape, Feed };
    void StepWaitForSea();
    void StepWalk();
    void StepCast();
    void StepFishing();
    void StepResult();
    void StepMap();
    void StepShop();
    void StepScrape();
    void StepFeed();
    // Takes the plain coins of an open reward window; false when none is open.
    bool TakeReward();
    // Walks to the spot of action `zone` (1 fishing, 2 scraping, 3 feeding or helping); true once
    // the player stands there.
    bool WalkTo(int zone);
    // Drags the knife left to right over the stage model's scale layer, one row at a time; true
    // once every row has been swept.
    bool Sweep(ScrapeItem* model, eng::Camera* camera);
    // Picks the errand before the next cast; false when the bot should cast.
    bool PlanErrand();
    bool RefillBait();
    bool GrowBag();
    void Steer(int want);
    // Heading the hook should take, radians from straight down (positive: to the right).
    float WantedHeading(eng::Vec2 hookAt, bool dive) const;
    void Tap(eng::Vec2 screen);
    bool TapUi(eng::GameObject* go);
    static bool UiCenter(eng::GameObject* go, eng::Vec2& screen);
    void Say(const std::string& line);
    void Enter(State s);
    void ReportCast();
    void Stop(const std::string& why);

    // The depth that opens the next sea area from this one, or 0 when none is left to open here.
    static int GoalDepth(int& area);
    // A sea area that this one opens, is open or can be opened, and the bot has not played in yet;
    // −1 when none.
    int TripTarget() const;

    State state_ = State::WaitForSea;
    int wait_ = 0;      // frames to idle before the next decision
    int wallTurn_ = 0;  // turning off a wall: −1 left, +1 right
    int held_ = 0;      // steering button held: −1 left, +1 right, 0 none
    int castsDone_ = 0;
    int baitBefore_ = 0;
    int catchesBefore_ = 0;
    int frameInState_ = 0;
    bool pointerDown_ = false;
    eng::Vec2 pointerAt_;
    bool diving_ = false;      // this cast goes for depth rather than catches
    bool lineUsedUp_ = false;  // the last cast ended at the rod's full line
    int travelTo_ = -1;        // area of the map errand
    int tripHome_ = -1;        // area to return to, while on a trip
    int tripCastsLeft_ = 0;
    int sceneArea_ = -1;     // area the bot last played in
    std::set<int> visited_;  // areas played in during this run
    int sweepRow_ = 0;       // the knife's row on the stage, top down
    float sweepX_ = 0;       // where the knife is along that row, −1 while resting between rows
    int rest_ = 0;
    bool rewardSeen_ = false;
    int levelBefore_ = 0;
};
