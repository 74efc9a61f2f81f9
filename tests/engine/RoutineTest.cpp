/*
 * Runs coroutines on a component inside a stepped world and checks when each kind of wait lets
 * them go on. A test starts routines, steps the world frame by frame, then reads the flags or the
 * log they left behind. The World is built first, because GameObject::Create is handed none and
 * world.Step has to reach the new object. A flag that is still false after enough steps shows that
 * the routine was frozen or stopped.
 */
#include <gtest/gtest.h>

#include "engine/time/Routine.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
class Waiter : public Component {
public:
    Routine WaitGame(float s) {
        co_await Seconds{s};
        gameDone = true;
    }
    Routine WaitReal(float s) {
        co_await RealSeconds{s};
        realDone = true;
    }
    Routine Child(std::vector<int>* log) {
        log->push_back(1);
        co_await NextFrame{};
        log->push_back(2);
    }
    Routine Parent(std::vector<int>* log) {
        log->push_back(0);
        co_await Child(log);
        log->push_back(3);
        co_await EndOfFrame{};
        log->push_back(4);
    }
    bool gameDone = false, realDone = false;
};
}  // namespace

TEST(RoutineTest, GameSecondsFreezeUnderTimeScaleZeroButRealSecondsDoNot) {
    World world;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->WaitGame(0.5f));
    w->StartCoroutine(w->WaitReal(0.5f));
    Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) world.Step(1 / 60.f);
    EXPECT_TRUE(w->realDone);
    EXPECT_FALSE(w->gameDone);
    Time::SetTimeScale(1);
    // Thirty steps of 1/60 s make 0.5 s only on paper; the extra one covers rounding in the summed
    // float time.
    for (int i = 0; i < 31; ++i) world.Step(1 / 60.f);
    EXPECT_TRUE(w->gameDone);
}

TEST(RoutineTest, ChildRoutinesRunToTheirEndAndEndOfFrameResumesInTheSameFrame) {
    World world;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    std::vector<int> log;
    w->StartCoroutine(w->Parent(&log));
    EXPECT_EQ(log, (std::vector<int>{0, 1}));  // runs to its first wait at once
    world.Step(0.016f);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(RoutineTest, StopsWithItsObjectOrByHandle) {
    World world;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    RoutineHandle h = w->StartCoroutine(w->WaitGame(0.1f));
    w->StopCoroutine(h);
    w->StartCoroutine(w->WaitReal(0.1f));
    w->gameObject()->SetActive(false);  // deactivation stops its routines
    w->gameObject()->SetActive(true);
    for (int i = 0; i < 20; ++i) world.Step(1 / 60.f);
    EXPECT_FALSE(w->gameDone);
    EXPECT_FALSE(w->realDone);
    EXPECT_EQ(world.scheduler().Count(), 0u);

    int calls = 0;
    auto* owner = GameObject::Create("o")->AddComponent<Waiter>();
    // Both delays end within the ten steps below (about 0.167 s), but this call's owner is
    // destroyed first and takes the call with it, so only the call without an owner counts.
    DelayedCall(
        0.05f, [&] { ++calls; }, false, owner);
    DelayedCall(
        0.05f, [&] { ++calls; }, true);
    Destroy(owner->gameObject());
    for (int i = 0; i < 10; ++i) world.Step(1 / 60.f);
    EXPECT_EQ(calls, 1);
}
