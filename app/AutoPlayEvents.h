#pragma once
// The autoplay bot's play of the seasonal events, only through taps on the real screens. In the
// sunny bay while the Dragon Boat runs: opens the event window when the caught ingredients pay
// for an offer (bait first, then coins, then the role) and takes it; word cards unlock by
// themselves when the bot's scraping scrapes an activity fish clean, and it says so. In the jade
// reef: opens the Dragon Gate window once the scales held can finish the stage (or fill a good
// part of it), holds the fire button until they run out or the stage is full, and claims a full
// stage. With `untilDone` it stays in each event's area until that area's goal is met (an offer
// and a card in the bay, a filled stage in the reef) and reports when all are.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}
class IFishConfig;
class FishItemUI;

class AutoPlayEvents {
public:
    bool untilDone = false;
    std::function<void(const std::string&)> report;

    // Between casts: starts an errand when an event has one; true while an errand runs.
    bool Plan();
    bool Busy() const { return state_ != State::Idle || wait_ > 0 || pointerDown_ || holding_; }
    // Runs the errand one frame; call instead of the cast's own step while Busy().
    void Tick();
    // With untilDone: the area in play still has an event goal to meet, so the bot stays (and
    // fishes there rather than diving or buying rod levels for the next area's depth).
    bool KeepsArea() const;
    // With untilDone: every goal met (an offer taken, a card unlocked, a stage filled).
    bool AllDone() const;
    // How the bot weighs going for a catch of `fish` (1 as usual, less for what an event wants:
    // festival fish while no card is held, ingredients while they buy nothing yet, dragon chests
    // while a Dragon Gate stage is open).
    float Pull(const IFishConfig* fish) const;
    // On the scraping screen, before the bot's own sweep: a festival fish new on the stage is
    // scraped here, slowly and resting before each row, since only a clean one unlocks its card.
    // True when it takes over (then Busy() until done).
    bool TakeOverScrape();

private:
    enum class State { Idle, DuanWu, LongMen, Clean };
    void StepDuanWu();
    void StepLongMen();
    // Rows of slow strokes over the festival fish on the stage.
    void StepClean();
    void Watch();  // reports cards unlocked since the last look
    bool Tap(eng::GameObject* go);
    void Close(eng::GameObject* root);
    void Say(const std::string& line);
    static int AffordableOffer();
    static bool RoleAffordable();
    static bool DuanWuOn();
    static bool LongMenOn();

    State state_ = State::Idle;
    int frame_ = 0;
    int wait_ = 0;
    bool pointerDown_ = false;
    bool holding_ = false;
    eng::Vec2 pointerAt_;
    int cardsSeen_ = -1;
    eng::Ref<FishItemUI> festivalFish_;  // the festival fish last scraped here
    float left_ = 0, right_ = 0, rowY_ = 0, bottom_ = 0, strokeX_ = 0;
    bool offerTaken_ = false, cardUnlocked_ = false, stageFilled_ = false;
};
