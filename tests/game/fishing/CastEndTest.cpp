// A cast always ends: left alone in any sea area, with a short or a long line, its result opens
// within the time its line takes to run out; a hook that meets a ledge slides off it, and one that
// can go nowhere ends its cast as a spent line does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameStatus.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "fishing/FishingLogic.h"
#include "fishing/Hook.h"
#include "fishing/MainView.h"
#include "fishing/ResultView.h"
#include "game/fishing/CastFixture.h"
#include "game/fishing/MainViewFixture.h"

namespace {

constexpr float kFps = 60;

// The longest a cast with this rod may take when nothing steers it: the sinker drop at four
// times the rod's speed, the whole line at its speed, a rest, the longest reel-in, and slack.
int FrameBound(const IRodConfig& rod, int sinkerDepth) {
    const float metresPerSecond = rod.speed * 0.8f / GameStatus::depthometer;
    const float seconds = static_cast<float>(sinkerDepth) / (4 * metresPerSecond) +
                          static_cast<float>(rod.length) / metresPerSecond + FishingLogic::kRestSeconds +
                          FishingLogic::kMaxReelInTime + 3;
    return static_cast<int>(seconds * kFps);
}

class CastLeftAlone : public ::testing::TestWithParam<int> {};

TEST_P(CastLeftAlone, EndsWithItsResultWithAShortOrALongLine) {
    struct Save {
        const char* name;
        int rodLevel;
        bool sinker;  // a record depth at which the sinker drop starts each cast
        std::vector<uint64_t> seeds;
    } const saves[] = {{"fresh save", 1, false, {1, 2, 3}}, {"long line and the sinker", 12, true, {1, 2}}};
    const int area = GetParam();
    SeaScreens sea(area, "en");
    ASSERT_TRUE(sea.ok());
    sea.Wait(2);  // the loading cover fades away first
    ConfigInit& config = *ConfigInit::Instance();
    GameData& data = GameData::Single();
    for (const Save& save : saves) {
        for (uint64_t seed : save.seeds) {
            SCOPED_TRACE(testing::Message() << save.name << ", seed " << seed);
            eng::Random::Shared().Seed(seed);
            data.dataMap.rodLevel = save.rodLevel;
            data.dataMap.maxDepth = save.sinker ? config.gameConfig.sinkerUnlock : 0;
            data.dataMap.sinkerLevel = 1;
            data.ClearFish();
            data.SetBait(10);
            ConfigPtr<IRodConfig> rod = config.GetRodConfigData(save.rodLevel);
            ASSERT_TRUE(rod);
            const int sinker = save.sinker ? config.GetSinkerConfigData(1)->depth : 0;

            sea.TapOn(sea.main().action.Get());
            ASSERT_TRUE(GameStatus::Instance()->isFishing) << "the cast did not start";
            const int bound = FrameBound(*rod, sinker);
            ASSERT_TRUE(sea.game().StepUntil([&] { return sea.result().IsComplete(); }, bound))
                << "no result within " << static_cast<float>(bound) / kFps << " s; the hook is at "
                << sea.logic().currentDepth << " m with " << sea.logic().lineLength << " of " << rod->length
                << " m of line paid out";
            EXPECT_FALSE(GameStatus::Instance()->isFishing);
            // The record depth was stored with the end of the descent.
            EXPECT_GE(data.MaxDepth(), static_cast<int>(sea.logic().maxDepth));
            sea.TapOn(sea.result().btnOK.Get());
            sea.Wait(0.5f);
            EXPECT_FALSE(sea.result().IsOpen());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, CastLeftAlone, ::testing::Values(0, 1, 2));

// The hook falls onto a shelf 2 world units left of the open middle of the sea.
struct Shelf {
    const char* name;
    float left, right;     // the shelf's ends, world x
    bool slidesOff;        // open water beyond its end: the hook goes on down past it
};

TEST(CastOnAWall, TheHookSlidesOffALedgeAndRestsWhereItCannot) {
    const Shelf shelves[] = {
        {"a ledge from the left wall, ending short of the middle", -20, -0.5f, true},
        {"a sea bed from wall to wall", -20, 20, false},
    };
    for (const Shelf& shelf : shelves) {
        SCOPED_TRACE(shelf.name);
        CastFixture cast;
        cast.EmptySea();
        eng::Transform& tip = cast.logic().hookPoint->transform();
        tip.SetPosition({-3, tip.position().y, 0});
        const float m = GameStatus::depthometer;
        const float shelfDepth = 15;  // metres below the rod tip
        const float top = cast.RodTip().y - shelfDepth * m;
        cast.AddWall({(shelf.left + shelf.right) / 2, top - 1}, {shelf.right - shelf.left, 2});
        GameData::Single().dataMap.maxDepth = 0;

        cast.Cast();
        ASSERT_TRUE(cast.Fishing());
        FishingLogic& logic = cast.logic();
        ASSERT_TRUE(cast.game().StepUntil([&] { return logic.isHitWall; }, 1200)) << "never reached the shelf";
        const float heldAt = logic.currentDepth;
        EXPECT_LT(heldAt, shelfDepth);
        if (shelf.slidesOff) {
            ASSERT_TRUE(cast.game().StepUntil([&] { return logic.currentDepth > shelfDepth + 3; }, 600))
                << "the hook stayed on the ledge at x " << cast.hook()->transform().position().x;
            EXPECT_GT(cast.hook()->transform().position().x, shelf.right);
            EXPECT_TRUE(cast.Fishing()) << "a slide off a ledge does not end the cast";
        } else {
            // It slides to the middle and rests there; the rest ends the cast with its depth.
            const int restFrames = static_cast<int>((FishingLogic::kRestSeconds + 3 / 1.5f + 0.5f) * kFps);
            ASSERT_TRUE(cast.game().StepUntil([&] { return GameStatus::Instance()->isTakeBack; }, restFrames))
                << "a hook resting on the sea bed kept the cast going";
            EXPECT_NEAR(logic.currentDepth, heldAt, 0.5f) << "it never sank into the sea bed";
            EXPECT_LT(logic.lineLength, static_cast<float>(logic.rodConfig->length)) << "the line was not spent";
            EXPECT_EQ(GameData::Single().MaxDepth(), static_cast<int>(logic.maxDepth));
            EXPECT_TRUE(cast.StepUntilIdle(600));
        }
        cast.EndCast();
    }
}

}  // namespace
