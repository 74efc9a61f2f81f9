/*
 * Checks the two directions of the native bridge: static calls go to handlers registered under a
 * class name and return a value at once, while messages to game objects are queued and delivered
 * by World::Step. A test therefore sends, steps the world and then looks at what a Listener
 * collected. Registered classes outlive a single test, so the fixture resets the bridge before and
 * after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Bridge.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// Answers "Ping" by recording the text; "Echo" sends the text back to itself.
class Listener : public Component {
public:
    void Awake() override {
        RegisterMessageHandler(this, "Ping", [this](const std::string& t) { got.push_back(t); });
        RegisterMessageHandler(this, "Echo",
                               [this](const std::string& t) { SendMessage(gameObject(), "Ping", t); });
    }
    // The handlers capture `this`, so they must be gone before the component is.
    void OnDestroy() override { UnregisterMessageHandlers(this); }
    // Texts received by "Ping", in order of arrival.
    std::vector<std::string> got;
};

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override { Bridge::ResetForTests(); }
    void TearDown() override { Bridge::ResetForTests(); }
    World world;
    LogCapture log;
};

TEST_F(BridgeTest, StaticCallsReachTheRegisteredHandlerWithTheirArguments) {
    BridgeArgs seen;
    Bridge::RegisterClass("AdActivity", {{"setBannerShow", [&](const BridgeArgs& a) {
                                              seen = a;
                                              return BridgeValue(std::string("ok"));
                                          }}});
    BridgeClass cls = BridgeClass::Open("AdActivity");
    ASSERT_TRUE(cls.valid());
    EXPECT_EQ(BridgeText(cls.CallStatic("setBannerShow", true, 7, "top")), "ok");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(BridgeBool(seen[0]));
    EXPECT_EQ(BridgeInt(seen[1]), 7);
    EXPECT_EQ(BridgeText(seen[2]), "top");  // a C string arrives as text, not as a boolean
}

TEST_F(BridgeTest, MissingClassMethodOrFailingHandlerLogsAndReturnsEmpty) {
    // The handler's exception must not reach the caller: it ends up as a log line and an empty
    // value, just like a missing class or method.
    Bridge::RegisterClass(
        "AdActivity",
        {{"boom", [](const BridgeArgs&) -> BridgeValue { throw std::runtime_error("native crash"); }}});
    struct Case {
        const char* cls;
        const char* method;
        const char* logged;
    } cases[] = {{"Nope", "x", "Nope is not available"},
                 {"AdActivity", "missing", "no static method missing"},
                 {"AdActivity", "boom", "native crash"}};
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_TRUE(BridgeIsEmpty(Bridge::CallStatic(c.cls, c.method))) << c.method;
        EXPECT_TRUE(log.Contains(c.logged)) << c.method;
    }
    log.Clear();
    EXPECT_FALSE(BridgeClass::Open("Nope").valid());
    EXPECT_TRUE(log.Contains("Nope could not be opened"));
}

TEST_F(BridgeTest, MessagesArriveByNameOnTheNextFrameNotInsideTheSend) {
    auto* a = GameObject::Create("SDK")->AddComponent<Listener>();
    auto* b = GameObject::Create("Other")->AddComponent<Listener>();
    SendMessage("SDK", "Ping", "one");
    SendMessage(b->gameObject(), "Ping", "two");
    EXPECT_TRUE(a->got.empty());
    world.Step(1 / 60.0f);
    EXPECT_EQ(a->got, std::vector<std::string>{"one"});
    EXPECT_EQ(b->got, std::vector<std::string>{"two"});

    // A message sent while messages are delivered waits for the next frame.
    SendMessage("SDK", "Echo", "three");
    // This step runs the Echo handler, whose own Ping is queued behind it, so `got` still holds
    // just "one". The next step delivers "three".
    world.Step(1 / 60.0f);
    EXPECT_EQ(a->got.size(), 1u);
    world.Step(1 / 60.0f);
    EXPECT_EQ(a->got.back(), "three");
}

TEST_F(BridgeTest, MessagesWithoutReceiverAreLoggedAndDropped) {
    auto* a = GameObject::Create("SDK")->AddComponent<Listener>();
    SendMessage("Nobody", "Ping", "x");
    SendMessage("SDK", "Unknown", "x");
    world.Step(1 / 60.0f);
    EXPECT_TRUE(log.Contains("no object named 'Nobody'"));
    EXPECT_TRUE(log.Contains("Unknown has no receiver on 'SDK'"));

    // A destroyed receiver no longer answers, and its object is gone for named messages.
    DestroyImmediate(a->gameObject());
    log.Clear();
    SendMessage("SDK", "Ping", "late");
    world.Step(1 / 60.0f);
    EXPECT_TRUE(log.Contains("no object named 'SDK'"));
    // A message that cannot be delivered is not kept for a later frame.
    EXPECT_EQ(PendingMessageCount(), 0u);
}

TEST_F(BridgeTest, MessagesFromAnotherThreadAreDeliveredOnTheMainThread) {
    auto* a = GameObject::Create("SDK")->AddComponent<Listener>();
    // A default id matches no running thread, so the final check also fails if the handler was
    // never called.
    std::thread::id handledOn;
    RegisterMessageHandler(a, "Where", [&](const std::string&) { handledOn = std::this_thread::get_id(); });
    std::thread native([] { SendMessage("SDK", "Where", ""); });
    // Joining first makes sure that the message is queued before the step, and that the sending
    // thread is over when the handler runs.
    native.join();
    world.Step(1 / 60.0f);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

}  // namespace
