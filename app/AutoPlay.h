#pragma once
// The autoplay bot: plays as a sensible player would, only through taps on the real screen — walks
// to the fishing spot, starts casts, steers the hook towards fish and closes the result. It dives
// past fish only when the line can reach a depth that matters (the next area's, the sinker's).
// Between casts it runs errands: it scrapes and feeds as soon as the bag and the meat would pay for
// the cheapest useful gear level (or the bag is full), buys that level with coins, and travels to a
// newly opened area for a cast and back. Adverts only where one helps (bait, a bigger bag, a rod
// level short of the next area, tripled coins); once an advert fails to come it plays on without.
// It answers every dialog, reports one line per cast and errand (and a pacing line with `pacing`),
// says why it stopped, and stops after `casts` casts. Tick() runs before each frame's step, where a
// player's touches arrive.
#include <functional>
#include <set>
#include <string>

#include "app/AutoPlayEvents.h"
#include "engine/core/Math.h"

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
    bool pacing = false;  // a pacing line after every cast
    std::function<void(const std::string&)> report;
    std::function<void()> finished;
    AutoPlayEvents events;  // the seasonal events' errands

    void Tick();
    int castsDone() const { return castsDone_; }
    // Called when the run ends without the bot stopping it (the frame cap).
    void Interrupted(const std::string& why);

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
    // The cheapest gear level that helps now; tab −1 when none.
    struct Upgrade {
        int tab = -1;
        int level = 0;  // the level it buys
        int price = 0;
    };
    Upgrade CheapestUseful() const;
    // Coins the bag and the meat would fetch from the customers, roughly.
    static int CoinsInStock();
    // Max reach of the line this cast, metres.
    static int Reach();
    // Watches the coin, advert and loop counters; called every frame.
    void Count();
    void AskedForAdvert();
    void ReportPacing();
    std::string Summary() const;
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
    int shopTab_ = 1;           // tab of the shop errand
    bool shopByAdvert_ = false;  // the shop errand may take an advert for the level
    bool shopDone_ = false;
    bool shopPaid_ = false;
    bool hookFull_ = false;  // the last cast ended with the hook full
    bool x3Asked_ = false;
    int rewardFrames_ = 0;
    bool resultSeen_ = false;  // the result of this cast was open
    long castAskedAt_ = -1;  // frame of the last tap on the cast button
    int advertsMissed_ = 0;
    float scrapeShare_ = 1;  // share of the scales the last scrape removed
    int dialogFrames_ = 0;

    // Pacing.
    long frames_ = 0;
    int lastMoney_ = -1, moneyArea_ = -1;
    long coinsEarned_ = 0, coinsSpent_ = 0;
    int loops_ = 0;
    bool fedSinceCast_ = true;  // a loop is counted at the first feeding after a cast
    int adverts_ = 0;
    long advertAskedAt_ = -1;  // frame of the last advert asked for, −1 when none is pending
    int advertsBefore_ = 0;
    bool noAdverts_ = false;    // an advert failed to come: play on without
    int firstCoinUpgradeCast_ = -1, firstCoinUpgradeLoop_ = -1;
    int nextAreaCast_ = -1;  // the cast whose record depth could open the next area
    bool stopped_ = false;
};
