// The advert panel in the running game: over everything, closed by a tap like a player would.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Bridge.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "harness/GameHarness.h"
#include "scenes/AdActivityPanel.h"
#include "sdk/ads/AdsBridge.h"
#include "sdk/ads/HostAdService.h"
#include "sdk/ads/SDK.h"
#include "sdk/ads/WeChatAds.h"
#include "ui/Tips.h"

namespace {

// Screen point (pixels, y down) of a UI element's centre.
eng::Vec2 ScreenCentre(eng::GameObject& go) {
    eng::Vec2 corners[4];
    eng::RectTransform::Of(go).GetWorldCorners(corners);
    eng::Vec2 world{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    auto* canvas = go.GetComponentInParent<eng::Canvas>();
    return canvas->rootCanvas()->WorldToScreen(world);
}

TEST(AdActivityScreen, PanelCoversTheSeaAndItsCloseButtonTakesATap) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    AdActivityPanel::Install();
    AdActivityPanel::SetOutcome(AdActivityPanel::Outcome::Player);
    game.Step();

    int rewards = 0;
    AdsBridge::instance().ShowReward(
        AdKeys::key1, [&] { ++rewards; }, nullptr, "加鱼饵");
    game.Step(static_cast<int>(AdActivityPanel::kRewardSeconds * 60) + 5);
    AdActivityPanel* panel = AdActivityPanel::Showing();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(game.Screenshot(::testing::TempDir() + "advert_panel.png"));
    // The backdrop's dark navy reaches the corners: nothing of the sea shows through.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{537, 957}, std::pair{2, 957}}) {
        eng::Color c = game.Pixel(x, y);
        EXPECT_LT(c.r, 0.1f);
        EXPECT_LT(c.b, 0.25f);
    }

    std::vector<eng::Button*> buttons;
    panel->gameObject()->GetComponentsInChildren(buttons);
    ASSERT_EQ(buttons.size(), 1u);
    game.Tap(ScreenCentre(*buttons[0]->gameObject()));
    game.Step(2);
    EXPECT_EQ(AdActivityPanel::Showing(), nullptr);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(game.log().Contains("激励视频获得奖励:"));

    AdActivityPanel::SetOutcome(std::nullopt);
    eng::Bridge::ResetForTests();
}

// A host with no advert in stock hands its tip to `failed`; callers show it with the dialog service.
TEST(AdActivityScreen, NoAdvertInStockEndsInTheCallersTip) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    AdActivityPanel::Install();
    AdActivityPanel::SetOutcome(AdActivityPanel::Outcome::Unavailable);
    auto* wx = eng::GameObject::Create("WeChatAds")->AddComponent<WeChatAds>();
    wx->rewards.push_back(AdRwardItem{});
    wx->rewards.back().adId = "adunit-5c1e0a93f2b7d468";
    game.Step(40);

    int rewards = 0;
    wx->ShowReward(
        AdKeys::key1, [&] { ++rewards; }, [](const std::string& e) { Tips::single()->ShowTip(e); });
    game.Step(2);
    bool shown = false;
    for (auto* t : game.world().FindObjectsOfType<eng::Text>()) shown |= t->text() == HostAdService::kNoAdTip;
    EXPECT_TRUE(shown);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(AdActivityPanel::Showing(), nullptr);

    AdActivityPanel::SetOutcome(std::nullopt);
    eng::Bridge::ResetForTests();
}

}  // namespace
