#pragma once
// The autoplay bot: plays as a player would, only through taps on the real screen — walks to the
// fishing spot, starts casts, steers towards the nearest catchable fish and away from walls, and
// closes the result. It reports one line per cast and stops after `casts` casts. Tick() runs
// before each frame's step, where a player's touches arrive.
#include <functional>
#include <string>

#include "engine/Math.h"

namespace eng {
class GameObject;
}

class AutoPlay {
public:
    int casts = 5;  // 0: keep playing
    std::function<void(const std::string&)> report;
    std::function<void()> finished;

    void Tick();
    int castsDone() const { return castsDone_; }

    // A hash of both save records, equal for equal runs.
    static std::string StateHash();

private:
    enum class State { WaitForSea, Walk, Cast, Fishing, Result };
    void StepWaitForSea();
    void StepWalk();
    void StepCast();
    void StepFishing();
    void StepResult();
    void Steer(int want);
    bool RefillBait();
    void Tap(eng::Vec2 screen);
    bool TapUi(eng::GameObject* go);
    static bool UiCenter(eng::GameObject* go, eng::Vec2& screen);
    void ReportCast();

    State state_ = State::WaitForSea;
    int wait_ = 0;            // frames to idle before the next decision
    int held_ = 0;            // steering button held: −1 left, +1 right, 0 none
    int castsDone_ = 0;
    int baitBefore_ = 0;
    int catchesBefore_ = 0;
    int frameInState_ = 0;
    bool pointerDown_ = false;
    eng::Vec2 pointerAt_;
};
