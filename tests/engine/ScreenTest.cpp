// The screen's frame: a set shape stays that shape in any window (the largest such rectangle,
// centred, bars round it), presses are read in the frame's pixels, presses on the bars are not
// seen, and the off-screen backend draws the frame where it sits with black bars.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/platform/Input.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Screen::SetFrameAspect(0);
        Screen::SetSize(540, 960);
        Input::Reset();
    }
    World world;
};

TEST_F(ScreenTest, TheFrameKeepsItsShapeInEveryWindow) {
    struct Case {
        int w, h;
        PixelRect frame;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},     // the shape itself: every pixel
        {720, 720, {157, 0, 405, 720}},   // square: bars left and right
        {1000, 600, {331, 0, 338, 600}},  // wide: 337.5 rounds to 338
        {540, 1200, {0, 120, 540, 960}},  // taller than the shape: bars above and below
        {1, 1, {0, 0, 1, 1}},             // never empty
    };
    Screen::SetFrameAspect(9.0f / 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::SetSize(c.w, c.h);
        EXPECT_EQ(Screen::frame(), c.frame);
        EXPECT_EQ(Screen::width(), c.frame.w);
        EXPECT_EQ(Screen::height(), c.frame.h);
        EXPECT_EQ(Screen::windowWidth(), c.w);
    }
    // Without a shape the frame is the window.
    Screen::SetFrameAspect(0);
    EXPECT_EQ(Screen::frame(), (PixelRect{0, 0, 1, 1}));
    Screen::SetSize(1000, 600);
    EXPECT_EQ(Screen::frame(), (PixelRect{0, 0, 1000, 600}));
}

TEST_F(ScreenTest, PressesAreReadInTheFrameAndPressesOnTheBarsAreNotSeen) {
    Screen::SetFrameAspect(9.0f / 16);
    Screen::SetSize(720, 720);  // frame at x 157, 405 wide
    Input::InjectPointerDown({157 + 10, 20});
    world.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
    Input::InjectPointerUp({157 + 10, 20});
    world.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // A press on the left bar, dragged into the frame and lifted there: none of it is the game's.
    Input::InjectPointerDown({40, 300});
    world.Step(1 / 60.f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    Input::InjectPointerMove({300, 300});
    Input::InjectPointerUp({300, 300});
    world.Step(1 / 60.f);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
    EXPECT_EQ(Screen::ToWindow(Screen::FromWindow({200, 50})), (Vec2{200, 50}));
}

TEST_F(ScreenTest, TheBackendDrawsTheFrameBetweenBlackBars) {
    Screen::SetFrameAspect(9.0f / 16);
    Screen::SetSize(720, 720);
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->SetTag("MainCamera");
    cam->SetBackgroundColor(Color{0, 0.5f, 1, 1});
    world.Step(1 / 60.f);
    OffscreenBackend window(720, 720);
    window.Draw(RenderPipeline::Current().drawList());
    for (int x : {0, 156, 157 + 405, 719}) {
        SCOPED_TRACE(x);
        const Color bar = window.GetColor(x, 360);
        EXPECT_LT(bar.r + bar.g + bar.b, 0.05f);
    }
    for (int x : {157, 360, 157 + 404}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(window.GetColor(x, 360).b, 1.0f, 0.02f);
    }
}

}  // namespace
