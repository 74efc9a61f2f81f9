// The gallery drawn off-screen, checked by regions with a tolerance (never byte for byte). The
// pictures are left in screenshots/ under the test folder for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "scenes/GalleryScene.h"
#include "scenes/UiSkin.h"
#include "ui/Tips.h"

using namespace eng;

namespace {

constexpr int kWidth = 540, kHeight = 960;

float Luma(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

struct Box {
    int x, y, w, h;  // screen pixels, top-left origin
};

Color Mean(const OffscreenBackend& b, Box box) {
    float r = 0, g = 0, bl = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            Color c = b.GetColor(x, y);
            r += c.r, g += c.g, bl += c.b;
        }
    const float n = static_cast<float>(box.w * box.h);
    return {r / n, g / n, bl / n, 1};
}

// Share of the pixels in `box` at least `by` darker than `reference`.
float DarkShare(const OffscreenBackend& b, Box box, Color reference, float by) {
    int dark = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            if (Luma(b.GetColor(x, y)) < Luma(reference) - by) ++dark;
    return static_cast<float>(dark) / static_cast<float>(box.w * box.h);
}

bool Save(const OffscreenBackend& b, const std::string& name) {
    std::filesystem::create_directories("screenshots");
    return b.SaveScreenshot("screenshots/" + name);
}

}  // namespace

TEST(GallerySceneTest, AfterTwoSecondsTheDialogItsChineseTextAndTheClearCircleShow) {
    LogCapture log;
    Screen::SetSize(kWidth, kHeight);
    World world;
    RegisterGalleryScene(world);
    world.LoadScene(Gallery::kSceneName);
    OffscreenBackend backend(kWidth, kHeight);
    ASSERT_TRUE(backend.ok());
    for (int frame = 1; frame <= 120; ++frame) {
        world.Step(1.0f / 60);
        if (frame == 2 || frame == 40) {  // the loading cover fading out; the notice in, the dialog not yet
            backend.Draw(RenderPipeline::Current().drawList());
            EXPECT_TRUE(Save(backend, frame == 2 ? "gallery_002.png" : "gallery_040.png"));
        }
    }
    backend.Draw(RenderPipeline::Current().drawList());
    EXPECT_TRUE(Save(backend, "gallery_120.png"));
    ASSERT_NE(Tips::single(), nullptr);
    EXPECT_TRUE(Tips::single()->IsDialogOpen());

    // The dialog panel: 840 × 500 reference units at the centre; a blank stretch left of the title.
    const Color panel = Mean(backend, {90, 375, 40, 20});
    EXPECT_NEAR(panel.r, UiSkin::kPanelCream.r, 0.08f);
    EXPECT_NEAR(panel.g, UiSkin::kPanelCream.g, 0.08f);
    EXPECT_NEAR(panel.b, UiSkin::kPanelCream.b, 0.10f);

    // The first message line "删除所有存档?" is a run of dark strokes on the cream, not a block.
    const float strokes = DarkShare(backend, {205, 432, 130, 24}, panel, 0.3f);
    EXPECT_GT(strokes, 0.08f);
    EXPECT_LT(strokes, 0.7f);

    // The darkness layer is clear around the hook and dark away from it.
    GameObject* hook = GameObject::Find("Hook");
    ASSERT_NE(hook, nullptr);
    const Vec3 h = Camera::main()->WorldToScreenPoint(hook->transform().position());
    const int hx = static_cast<int>(h.x), hy = static_cast<int>(h.y);
    const float inside = Luma(Mean(backend, {hx + 14, hy - 40, 12, 12}));
    const float outside = Luma(Mean(backend, {hx - 115, hy - 115, 12, 12}));
    EXPECT_GT(inside, outside + 0.1f) << "inside " << inside << ", outside " << outside;

    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

    // Later the activity tip floats where the plain one was, then the busy overlay shows.
    for (int frame = 121; frame <= 280; ++frame) world.Step(1.0f / 60);
    backend.Draw(RenderPipeline::Current().drawList());
    EXPECT_TRUE(Save(backend, "gallery_280.png"));
    for (int frame = 281; frame <= 330; ++frame) world.Step(1.0f / 60);
    EXPECT_TRUE(Tips::single()->waitObj->activeSelf());
    backend.Draw(RenderPipeline::Current().drawList());
    EXPECT_TRUE(Save(backend, "gallery_330.png"));
}
