// What the player gained is on disk when the game quits: the result's coins and dragon scales as
// it books them, and at the end of a run everything changed since the last save. A cast cut off
// by the quit never happened. Each case restarts the game on the same data folder and reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../TempDir.h"
#include "core/GameStatus.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "fishing/FishingLogic.h"
#include "fishing/ResultView.h"
#include "game/fishing/CastFixture.h"
#include "harness/GameHarness.h"
#include "scenes/GameBoot.h"

namespace {

constexpr int kDebris = 12025;  // area 1: one hit, 38 coins
constexpr int kChest = 12031;   // area 1: dragon scales

// A restart in `dir`: the sea scene of `area` loaded from what is on disk.
std::unique_ptr<GameHarness> Restart(const std::string& dir, int area) {
    GameHarness::Options o;
    o.dataDir = dir;
    auto game = std::make_unique<GameHarness>(o);
    EXPECT_TRUE(game->Boot());
    EXPECT_TRUE(game->WaitForScene("FishingBoats_" + std::to_string(area)));
    return game;
}

TEST(ResultRestart, DebrisCoinsAndDragonScalesAreOnDiskOnceTheResultBooksThem) {
    TempDir dir;
    int money = 0, scales = 0;
    {
        CastFixture cast(1, dir.Path());
        cast.EmptySea();
        GameData& data = GameData::Single();
        data.dataMap.hookLevel = 40;  // every hit catches
        const eng::Vec2 tip = cast.RodTip();
        ASSERT_TRUE(cast.PlaceFish(kDebris, {tip.x, tip.y - 4}));
        ASSERT_TRUE(cast.PlaceFish(kChest, {tip.x, tip.y - 8}));
        const int moneyBefore = data.Money(), scalesBefore = data.LongMen().cnob;
        cast.Cast();
        ResultView* result = ResultView::Instance();
        ASSERT_TRUE(result);
        ASSERT_TRUE(cast.game().StepUntil([&] { return GameData::Single().LongMen().cnob > scalesBefore; }, 4000))
            << "the chest's scales were never booked";
        cast.logic().lineLength = 1e9f;  // and the rest of the line goes unused
        ASSERT_TRUE(cast.game().StepUntil([&] { return result->IsComplete(); }, 1200));
        result->ClickClose();
        money = data.Money();
        scales = data.LongMen().cnob;
        EXPECT_GT(money, moneyBefore) << "the debris paid nothing";
        // The game dies here: nothing is saved on the way out.
    }
    auto game = Restart(dir.Path(), 1);
    EXPECT_EQ(GameData::Single().Money(), money);
    EXPECT_EQ(GameData::Single().LongMen().cnob, scales);
}

TEST(QuitRestart, WhatChangedSinceTheLastSaveIsWrittenAndACutCastNeverHappened) {
    enum class Quit { Idle, Descending, ReelingIn };
    struct Case {
        const char* name;
        Quit when;
        int coinsGained;  // given without a save before the quit
        bool catchKept, baitSpent;
    } const cases[] = {
        {"idle, coins and a setting not yet saved", Quit::Idle, 25, false, false},
        {"during the descent: the cast never happened", Quit::Descending, 0, false, false},
        {"during the reel-in: the cast was booked", Quit::ReelingIn, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        int baitBefore = 0, moneyBefore = 0;
        {
            CastFixture cast(0, dir.Path());
            cast.EmptySea();
            GameData& data = GameData::Single();
            data.SaveData();
            baitBefore = data.Bait();
            moneyBefore = data.Money();
            data.AddMoney(c.coinsGained);
            DataCenter::Instance().SetInt("TouristKey", 7);
            if (c.when != Quit::Idle) {
                const eng::Vec2 tip = cast.RodTip();
                ASSERT_TRUE(cast.PlaceFish(11001, {tip.x, tip.y - 3}));
                data.dataMap.hookLevel = 40;
                cast.Cast();
                ASSERT_TRUE(cast.game().StepUntil([&] { return GameData::Single().FishCount() == 1; }, 600));
                if (c.when == Quit::ReelingIn) {
                    cast.logic().lineLength = 1e9f;
                    cast.game().Step();
                    ASSERT_TRUE(GameStatus::Instance()->isTakeBack);
                }
            }
            GameBoot::Shutdown();  // the run ends here, however it was ended
        }
        auto game = Restart(dir.Path(), 0);
        GameData& data = GameData::Single();
        EXPECT_EQ(data.Money(), moneyBefore + c.coinsGained);
        EXPECT_EQ(data.Bait(), baitBefore - (c.baitSpent ? 1 : 0));
        EXPECT_EQ(data.FishCount(), c.catchKept ? 1 : 0);
        EXPECT_EQ(DataCenter::Instance().GetInt("TouristKey", 1), 7);
    }
}

}  // namespace
