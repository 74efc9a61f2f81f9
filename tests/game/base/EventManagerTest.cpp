/*
 * Exercises the event bus, which is one shared object, so the fixture resets it before and after
 * each test. A test registers lambdas or member functions under a key together with an owner
 * pointer, fires the key with InvokeEvent and then reads the counters or strings that the
 * listeners changed. The later tests alter the listener list from inside a running listener, or
 * throw from it, and so pin down what a dispatch does with removals, additions and exceptions.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/EventKeys.h"
#include "base/EventManager.h"

namespace {

class Counter {
public:
    void OnRefresh(const std::any& arg) {
        ++calls;
        // Overwritten on every call, so a dispatch without an argument leaves an empty std::any
        // here instead of the value from the call before.
        last = arg;
    }
    void OnPlain() { ++plain; }
    int calls = 0, plain = 0;
    std::any last;
};

// Lets a method declared in the base class be registered and removed through a pointer to a
// derived object.
class DerivedCounter : public Counter {};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::ResetForTests(); }
    void TearDown() override { EventManager::ResetForTests(); }
    static EventManager& Bus() { return EventManager::Single(); }
};

}  // namespace

TEST_F(EventManagerTest, AKeyNeverListenedToDoesNothing) {
    Bus().InvokeEvent(EventKeys::refresh_money);
    // Firing an unknown key must not create an entry for it as a side effect.
    EXPECT_FALSE(Bus().HasKey(EventKeys::refresh_money));
}

TEST_F(EventManagerTest, ListenersRunInOrderWithTheArgument) {
    std::string order;
    Counter counter;
    Bus().AddListener(EventKeys::change_role, &order, [&](const std::any&) { order += "a"; });
    Bus().AddListener(EventKeys::change_role, &counter, &Counter::OnRefresh);
    // OnPlain takes no argument, so the bus has to accept both method shapes under one key.
    Bus().AddListener(EventKeys::change_role, &counter, &Counter::OnPlain);
    Bus().AddListener(EventKeys::change_role, &order, [&](const std::any&) { order += "b"; });
    Bus().InvokeEvent(EventKeys::change_role, 3);
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(std::any_cast<int>(counter.last), 3);
    EXPECT_EQ(counter.plain, 1);
    Bus().InvokeEvent(EventKeys::change_role);
    EXPECT_FALSE(counter.last.has_value());
}

TEST_F(EventManagerTest, RegisteredTwiceAndRemovedOnceStillRunsOnce) {
    Counter counter;
    Bus().AddListener(EventKeys::refresh_money, &counter, &Counter::OnRefresh);
    Bus().AddListener(EventKeys::refresh_money, &counter, &Counter::OnRefresh);
    // Equal registrations are kept as separate entries and one removal takes out one of them: 2 -
    // 1 leaves one call.
    Bus().RemoveListener(EventKeys::refresh_money, &counter, &Counter::OnRefresh);
    Bus().InvokeEvent(EventKeys::refresh_money, 0);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(EventManagerTest, RemovalMatchesTheSameMethodOnTheSameObjectOnly) {
    Counter a, b;
    DerivedCounter d;
    Bus().AddListener("k", &a, &Counter::OnRefresh);
    Bus().AddListener("k", &b, &Counter::OnRefresh);
    Bus().AddListener("k", &d, &Counter::OnRefresh);
    Bus().RemoveListener("k", &a, &Counter::OnPlain);  // other method: nothing
    Bus().RemoveListener("k", &b, &Counter::OnRefresh);
    Bus().RemoveListener("k", &a);  // no lambda of that owner: nothing
    Bus().RemoveListener("unknown", &a, &Counter::OnRefresh);
    Bus().InvokeEvent("k");
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);
    EXPECT_EQ(d.calls, 1);
    Bus().RemoveListener("k", &d, &Counter::OnRefresh);
    // Three entries were added; those of b and d are gone, and the one of a survived the removals
    // that named another method, no method or another key.
    EXPECT_EQ(Bus().ListenerCount("k"), 1u);
}

TEST_F(EventManagerTest, AListenerRemovingItselfMakesTheNextOneWaitForTheNextDispatch) {
    std::string calls;
    int token = 0;
    Bus().AddListener("k", &token, [&](const std::any&) {
        calls += "A";
        Bus().RemoveListener("k", &token);
    });
    Bus().AddListener("k", &calls, [&](const std::any&) { calls += "B"; });
    Bus().InvokeEvent("k");
    // The result fits a walk by index: A removes itself at 0, B slides down to 0, and the walk
    // goes on to 1, which is now the end. B gets its turn in the second dispatch.
    EXPECT_EQ(calls, "A");
    Bus().InvokeEvent("k");
    EXPECT_EQ(calls, "AB");
    EXPECT_TRUE(Bus().HasKey("k"));
}

TEST_F(EventManagerTest, AListenerAddedDuringADispatchRunsInThatDispatch) {
    int late = 0;
    Bus().AddListener("k", &late, [&](const std::any&) {
        // The count is 1 when this runs, so one listener is added. The added one only raises the
        // counter, so the list stops growing at two, far below the bound of 40.
        if (Bus().ListenerCount("k") < 40) Bus().AddListener("k", &late, [&](const std::any&) { ++late; });
    });
    Bus().InvokeEvent("k");
    EXPECT_EQ(late, 1);
}

TEST_F(EventManagerTest, AFailingListenerStopsTheDispatchAndReachesTheSender) {
    Counter after;
    Bus().AddListener("k", &after, [](const std::any&) { throw std::runtime_error("boom"); });
    Bus().AddListener("k", &after, &Counter::OnRefresh);
    EXPECT_THROW(Bus().InvokeEvent("k"), std::runtime_error);
    // The exception leaves InvokeEvent at once, so the listener registered after the throwing one
    // is not reached.
    EXPECT_EQ(after.calls, 0);
}

TEST_F(EventManagerTest, RemovingTheKeyDuringADispatchFinishesThatDispatch) {
    int runs = 0, second = 0;
    Bus().AddListener("k", &runs, [&](const std::any&) {
        ++runs;
        Bus().RemoveKey("k");
    });
    Bus().AddListener("k", &second, [&](const std::any&) { ++runs; });
    Bus().InvokeEvent("k");
    // Unlike the removal of a single listener, removing the whole key does not cost the second
    // listener its turn: 1 + 1 = 2. The next dispatch finds no key and adds nothing.
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(Bus().HasKey("k"));
    Bus().InvokeEvent("k");
    EXPECT_EQ(runs, 2);
}
