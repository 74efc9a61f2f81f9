/*
 * Feeds pointer and key events into the static Input state and checks what a component sees of
 * them in Update. A test injects events, steps the World, then compares the values Reader gathered
 * per frame with whole expected vectors. Injection has to come before the Step whose Update is
 * meant to see it. The last test takes its events from parsed script text and injects them by
 * frame number.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/platform/internal/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
// Records what game code would read in Update, frame by frame.
struct Reader : Component {
    void Update() override {
        down.push_back(Input::GetMouseButtonDown(0));
        held.push_back(Input::GetMouseButton(0));
        up.push_back(Input::GetMouseButtonUp(0));
        touches.push_back(Input::touchCount());
        // GetTouch(0) is read only when a touch exists, so a frame without one adds 0 to touches
        // and nothing to phases.
        if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
        keyDown.push_back(Input::GetKeyDown(KeyCode::A));
        key.push_back(Input::GetKey(KeyCode::A));
    }
    std::vector<bool> down, held, up, keyDown, key;
    std::vector<int> touches;
    std::vector<TouchPhase> phases;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input outlives the fixture, so it is cleared before and after each test; a key left down
        // would otherwise leak into the next one.
        Input::Reset();
        reader = GameObject::Create("reader")->AddComponent<Reader>();
    }
    void TearDown() override { Input::Reset(); }
    World world;
    Reader* reader = nullptr;
};
}  // namespace

TEST_F(InputTest, PressesLastOneFrameAndTheMouseIsATouch) {
    Input::InjectPointerDown({10, 20});
    world.Step(1 / 60.f);
    Input::InjectPointerMove({15, 20});
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    Input::InjectPointerUp({15, 25});
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    EXPECT_EQ(reader->down, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(reader->held, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(reader->up, (std::vector<bool>{false, false, false, true, false}));
    // The release frame still counts one touch, in phase Ended; the count drops to 0 a frame
    // later.
    EXPECT_EQ(reader->touches, (std::vector<int>{1, 1, 1, 1, 0}));
    EXPECT_EQ(reader->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved,
                                                       TouchPhase::Stationary, TouchPhase::Ended}));
    EXPECT_EQ(Input::mousePosition(), (Vec2{15, 25}));
}

TEST_F(InputTest, SecondFingerIsASecondTouchOnlyAndKeysFollowTheSameFrames) {
    Input::InjectPointerDown({1, 1}, 1);  // a finger that is not the primary pointer
    Input::InjectKey(KeyCode::A, true);
    world.Step(1 / 60.f);
    EXPECT_EQ(reader->touches.back(), 1);
    // Only the primary pointer drives the mouse buttons, so pointer 1 shows up as a touch alone.
    EXPECT_FALSE(reader->held.back());
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Input::InjectPointerMove({4, 5}, 1);
    world.Step(1 / 60.f);
    // The delta is this frame's move: (4,5) - (1,1) = (3,4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{3, 4}));
    Input::InjectKey(KeyCode::A, false);
    world.Step(1 / 60.f);
    EXPECT_EQ(reader->keyDown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(reader->key, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_EQ(KeyCodeFromName("leftarrow"), KeyCode::LeftArrow);
    EXPECT_EQ(KeyCodeFromName("Esc"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("7"), KeyCode::Alpha7);
    EXPECT_EQ(KeyCodeFromName("Hyper"), KeyCode::None);
    EXPECT_STREQ(KeyCodeName(KeyCode::Space), "Space");
}

TEST_F(InputTest, ScriptParsesEventsAndSkipsBadLinesByNumber) {
    LogCapture log;
    auto script = InputScript::Parse(
        "# a tap, then a key\n"
        "2 down 100 200\n"
        "2 move 110.5 200 # trailing comment\r\n"
        "\n"
        "3 up 110 200\n"
        "1 keydown Space\n"
        "x down 1 2\n"
        "4 jump 1 2\n"
        "4 down 1\n"
        "5 keydown Hyper\n"
        "6 down 1 2 3\n"
        "-1 up 0 0\n",
        "tap.txt");
    EXPECT_EQ(script.badLines(), 5);
    for (int line : {7, 8, 9, 10, 12}) EXPECT_TRUE(log.Contains(fmt::format("tap.txt:{}:", line))) << line;
    ASSERT_EQ(script.events().size(), 5u);
    const auto& e = script.events();
    EXPECT_EQ(e[0].kind, InputEvent::Kind::KeyDown);  // ordered by frame, file order within one
    EXPECT_EQ(e[1].kind, InputEvent::Kind::Down);
    EXPECT_EQ(e[2].position, (Vec2{110.5f, 200}));
    EXPECT_EQ(e[4].pointer, 3);
    EXPECT_EQ(script.lastFrame(), 6);

    // Frame i of the runner: events of frame i are injected just before it.
    std::vector<bool> pressed;
    // Stops at frame 3, so the press of pointer 3 at frame 6 is not injected and the mouse keeps
    // the position of the release.
    for (int frame = 0; frame < 4; ++frame) {
        script.InjectUpTo(frame);
        world.Step(1 / 60.f);
        pressed.push_back(Input::GetMouseButtonDown(0));
    }
    EXPECT_EQ(pressed, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(reader->up.back(), true);
    EXPECT_EQ(Input::mousePosition(), (Vec2{110, 200}));
}
