// The loading screen moves from its first frame: the bubbles and fish behind the bar are in
// other places one frame later, and they stay on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "harness/GameHarness.h"
#include "scenes/LoadingMotion.h"

namespace {

std::vector<eng::Vec2> Places(GameHarness& game) {
    std::vector<eng::Vec2> out;
    for (LoadingMotion* m : game.world().FindObjectsOfType<LoadingMotion>())
        for (const auto& mover : m->movers) out.push_back(eng::RectTransform::Of(*mover.object).anchoredPosition());
    return out;
}

TEST(LoadingMotionTest, BubblesAndFishMoveFromTheFirstFrame) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_EQ(game.ActiveScene(), "Loading");
    game.Step(1);
    const std::vector<eng::Vec2> first = Places(game);
    ASSERT_GE(first.size(), 8u);
    game.Step(1);
    const std::vector<eng::Vec2> second = Places(game);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i], second[i]) << i;
}

// However long the loads take, every mover wraps round and stays inside the frame's margin.
TEST(LoadingMotionTest, MoversWrapRoundTheFrame) {
    const LoadingMotion::Mover fish{{}, {-300, 60}, {55, 0}, 22, 0}, bubble{{}, {0, -700}, {0, 170}, 14, 0};
    for (float t : {0.0f, 1.0f, 10.0f, 100.0f, 1000.0f})
        for (const auto& m : {fish, bubble}) {
            const eng::Vec2 p = LoadingMotion::At(m, t);
            EXPECT_LE(std::abs(p.x), LoadingMotion::kWidth / 2 + 200) << t;
            EXPECT_LE(std::abs(p.y), LoadingMotion::kHeight / 2 + 200) << t;
        }
}

}  // namespace
