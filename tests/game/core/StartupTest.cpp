// The road from launch to the sea scene, driven through the real game.
#include <gtest/gtest.h>

#include "core/AreaManager.h"
#include "startup/StartLoading.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/platform/Files.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "harness/GameHarness.h"
#include "scenes/GameBoot.h"

namespace {

TEST(Startup, FirstLaunchEntersTheFirstAreaWithFreshRecordsAndSavesNothing) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(game.ActiveScene(), "Loading");
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    // The fallback of -1 proves that area 0 was really stored and is not just the default answer.
    EXPECT_EQ(DataCenter::Instance().GetInt("AreaIndex", -1), 0);
    EXPECT_TRUE(game.log().Contains("☆☆☆进入海域:0☆☆☆"));

    std::string dump = GameBoot::DumpState();
    // Only the first line of the dump is compared as a whole; the bait count is looked for
    // separately because it may stand anywhere in the text.
    EXPECT_EQ(dump.substr(0, dump.find('\n')),
              R"({"gameId":"tarnwick","openId":"local","maps":[{"id":0,"maxDepth":0}],"shipId":0,"roleId":0,)"
              R"("roles":[0],"ships":[0]})");
    EXPECT_NE(dump.find(R"("bait":35,)"), std::string::npos);
    // The load rules ran, but nothing asked for a save.
    EXPECT_FALSE(eng::Files::Exists(game.dataDir() + "/gamedata_local.dt"));
    EXPECT_FALSE(eng::Files::Exists(game.dataDir() + "/uniondata_local.dt"));
}

TEST(Startup, ProgressBarAndStatusLineMoveThroughTheThreeStages) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    auto* loading = game.world().FindObjectOfType<StartLoading>();
    ASSERT_NE(loading, nullptr);
    std::vector<std::string> texts;
    std::vector<float> values;
    // Samples the loading screen until the scene changes. The scene is tested first, so the loader
    // is not touched once its scene has gone. A text is kept when it is not empty and differs from
    // the one before, which folds repeated frames into one entry; the slider is sampled on every
    // frame where it exists.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (game.ActiveScene() != "Loading") return true;
            if (auto* t = loading->progressTxt.Get())
                if (!t->text().empty() && (texts.empty() || texts.back() != t->text())) texts.push_back(t->text());
            if (auto* s = loading->progressSlider.Get()) values.push_back(s->value());
            return false;
        },
        600));
    // "Loading..." is replaced within the same call: the localisation table is read at once.
    EXPECT_EQ(texts, (std::vector<std::string>{"正在加载配置...", "获取服务器配置..."}));
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.front(), 0.0f);
    // The scene changes while the bar stands at 0.6, so that is the last value seen here.
    EXPECT_NEAR(values.back(), 0.6f, 1e-3);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST(Startup, APlayerWhoLastPlayedAreaTwoStartsThereWithItsTables) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    DataCenter::Instance().SetInt("AreaIndex", 2);
    // The area has to be written out before Restart, because the next launch reads it back from
    // the stored preferences.
    DataCenter::Instance().SavePreferences();
    game.Restart();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_2"));
    EXPECT_EQ(AreaManager::single().CurrentArea, 2);
    // Area 2 keeps its records in a file with the area number in its name, apart from the plain
    // gamedata_local.dt that the first test looks for.
    EXPECT_EQ(GameData::Single().dataPath, "gamedata_local_2.dt");
    ASSERT_NE(ConfigInit::Instance(), nullptr);
    EXPECT_EQ(ConfigInit::Instance()->Area(), 2);
}

TEST(Startup, AStoredAreaWithoutTablesStartsInTheFirstArea) {
    GameHarness game;
    // The area is stored before the first boot; a harness is enough for that, and Restart then
    // starts the game with it.
    DataCenter::Instance().SetInt("AreaIndex", 9);
    DataCenter::Instance().SavePreferences();
    game.Restart();
    ASSERT_TRUE(game.Boot());
    EXPECT_TRUE(game.WaitForScene("FishingBoats_0"));
}

TEST(Startup, ASeaSceneOpenedDirectlyGoesBackToTheEntryScene) {
    GameHarness game;
    // Booting straight into a sea scene skips the loading steps, and within two frames the game
    // has to send the player back to do them.
    ASSERT_TRUE(game.Boot("FishingBoats_1"));
    game.Step(2);
    EXPECT_EQ(game.ActiveScene(), "Loading");
}

TEST(Startup, AClockADayLaterTopsBaitUpAndResetsTheAdvertCount) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    // Both values are set away from their fresh state, so that a top-up of bait and a reset of the
    // advert count can be seen.
    GameData::Single().SetBait(2);
    GameData::Single().SetBaitAds(2);
    GameData::Single().dataMap.weekData.weekMoney = 700;
    GameData::Single().SaveData();

    // Later the same day bait has come back while the game was closed: 2 + 10 h / 30 min.
    struct Case {
        const char* clock;
        int bait;
        int weekMoney;
    } cases[] = {{"2026-12-23T20:00:00", 22, 700}, {"2026-12-24T08:00:00", 35, 700}, {"2026-12-28T08:00:00", 35, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.clock);
        GameHarness::Options o;
        o.clock = c.clock;
        // The rounds build on one another: every restart loads what the earlier ones left behind,
        // so the clocks must stay in rising order.
        game.Restart(o);
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
        EXPECT_EQ(GameData::Single().Bait(), c.bait);
        EXPECT_EQ(GameData::Single().dataMap.weekData.weekMoney, c.weekMoney);
        // A bait count of 35 marks the rounds on a later day, where the advert count starts again.
        if (c.bait == 35) {
            EXPECT_EQ(GameData::Single().BaitAds(), 0);
        }
    }
}

}  // namespace
