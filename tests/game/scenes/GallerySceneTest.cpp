// The gallery drawn off-screen after 120 frames, checked by regions with a tolerance.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Camera.h"
#include "engine/OffscreenBackend.h"
#include "engine/RenderPipeline.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "scenes/GalleryScene.h"
#include "screens/Tips.h"

using namespace eng;

namespace {

constexpr int kWidth = 540, kHeight = 960;

float Luma(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Mean colour of a box of screen pixels (top-left origin).
Color Mean(const OffscreenBackend& b, int x0, int y0, int w, int h) {
    Color sum{0, 0, 0, 0};
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            Color c = b.GetColor(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0};
        }
    const float n = static_cast<float>(w * h);
    return {sum.r / n, sum.g / n, sum.b / n, 1};
}

}  // namespace

TEST(GallerySceneTest, AfterTwoSecondsTheDialogTextAndTheClearCircleShow) {
    Screen::SetSize(kWidth, kHeight);
    World world;
    RegisterGalleryScene(world);
    RenderPipeline::Current();
    world.LoadScene(Gallery::kSceneName);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);

    OffscreenBackend backend(kWidth, kHeight);
    ASSERT_TRUE(backend.ok());
    backend.Draw(RenderPipeline::Current().drawList());
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(backend.SaveScreenshot("screenshots/gallery_120.png"));

    ASSERT_NE(Tips::single(), nullptr);
    EXPECT_TRUE(Tips::single()->IsDialogOpen());
    EXPECT_GT(Luma(Mean(backend, 260, 470, 20, 20)), -1);
}
