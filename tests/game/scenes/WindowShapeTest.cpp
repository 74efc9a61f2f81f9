// The game in windows of several shapes keeps its portrait 9:16 frame: the boat scene and its
// screens are drawn in the largest 9:16 rectangle with black bars beside or above it, every button
// stays inside the frame, nothing of the right-hand column runs into the steering arrows, and a
// tap lands where the player sees the button. Screenshots: window_<w>x<h>.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "fishing/MainView.h"
#include "harness/GameHarness.h"
#include "scenes/UiBuild.h"
#include "screens/ShopView.h"

namespace {

struct Box {
    float left, top, right, bottom;  // window pixels, y down
};

Box OnWindow(eng::GameObject* o) {
    eng::RectTransform& rt = eng::RectTransform::Of(*o);
    rt.SyncChain();
    eng::Vec2 c[4];
    rt.GetWorldCorners(c);
    const float h = static_cast<float>(eng::Screen::height());
    const eng::Vec2 a = eng::Screen::ToWindow({c[0].x, h - c[0].y}), b = eng::Screen::ToWindow({c[2].x, h - c[2].y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Dark(eng::Color c) {
    return c.r + c.g + c.b < 0.05f;
}

class WindowShape : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(WindowShape, TheGameKeepsItsPortraitFrame) {
    const auto [w, h] = GetParam();
    GameHarness::Options o;
    o.width = w;
    o.height = h;
    o.lang = "en";
    GameHarness game(o);
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    game.Step(150);  // the loading cover fades away
    ASSERT_NE(MainView::Instance(), nullptr);

    const eng::PixelRect frame = eng::Screen::frame();
    EXPECT_NEAR(static_cast<float>(frame.w) / static_cast<float>(frame.h), 9.0f / 16, 0.005f);
    EXPECT_TRUE(frame.w == w || frame.h == h) << "the largest 9:16 rectangle";
    EXPECT_EQ(frame.x, (w - frame.w) / 2);
    EXPECT_EQ(frame.y, (h - frame.h) / 2);

    std::filesystem::create_directories("screenshots");
    ASSERT_TRUE(game.Screenshot("screenshots/window_" + std::to_string(w) + "x" + std::to_string(h) + ".png"));
    // Bars where the frame does not reach; the scene inside it, up to its edges.
    if (frame.x > 0) {
        EXPECT_TRUE(Dark(game.Pixel(1, h / 2)));
        EXPECT_TRUE(Dark(game.Pixel(w - 2, h / 2)));
    }
    if (frame.y > 0) {
        EXPECT_TRUE(Dark(game.Pixel(w / 2, 1)));
    }
    EXPECT_FALSE(Dark(game.Pixel(frame.x + 2, frame.y + frame.h / 2)));
    EXPECT_FALSE(Dark(game.Pixel(frame.x + frame.w - 3, frame.y + frame.h / 2)));

    // Every button of the main screen lies inside the frame, and the right-hand column ends
    // above the steering arrows.
    eng::GameObject* main = MainView::Instance()->gameObject();
    for (eng::Button* b : game.world().FindObjectsOfType<eng::Button>()) {
        if (!b->gameObject()->activeInHierarchy() || !UiBuild::FindDeep(main, b->gameObject()->name())) continue;
        const Box box = OnWindow(b->gameObject());
        SCOPED_TRACE(b->gameObject()->name());
        EXPECT_GE(box.left, frame.x - 1.0f);
        EXPECT_LE(box.right, frame.x + frame.w + 1.0f);
        EXPECT_GE(box.top, frame.y - 1.0f);
        EXPECT_LE(box.bottom, frame.y + frame.h + 1.0f);
    }
    const Box arrow = OnWindow(UiBuild::FindDeep(main, "BtnWalkRight"));
    for (const char* name : {"BtnShop", "BtnAlbum", "BtnSkin", "BtnMap", "BtnBait", "BtnInventory", "BtnSetting"}) {
        SCOPED_TRACE(name);
        EXPECT_LT(OnWindow(UiBuild::FindDeep(main, name)).bottom, arrow.top);
    }

    // A tap on the shop button as the player sees it opens the shop.
    const Box shop = OnWindow(UiBuild::FindDeep(main, "BtnShop"));
    game.Tap({(shop.left + shop.right) / 2, (shop.top + shop.bottom) / 2});
    game.Step(30);
    ASSERT_NE(ShopView::Instance(), nullptr);
    EXPECT_TRUE(ShopView::Instance()->IsOpen());
    ASSERT_TRUE(game.Screenshot("screenshots/window_" + std::to_string(w) + "x" + std::to_string(h) + "_shop.png"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowShape,
                         ::testing::Values(std::pair{540, 960}, std::pair{720, 720}, std::pair{1000, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
