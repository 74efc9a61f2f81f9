#pragma once
// One whole cast in the sea scene the harness is in, as the start-up variant tests play it: the
// progress it leaves (record depth, bait) is what a new device must get back from the store.
#include <gtest/gtest.h>

#include "core/GameStatus.h"
#include "data/GameData.h"
#include "fishing/FishingLogic.h"
#include "harness/GameHarness.h"

struct CastProgress {
    int depth = 0;
    int bait = 0;
};

inline CastProgress OneCast(GameHarness& game) {
    GameData& data = GameData::Single();
    const int baitBefore = data.dataMap.bait;
    FishingLogic::Instance()->StartFishing();
    game.Step();
    EXPECT_TRUE(game.StepUntil([] { return !GameStatus::Instance()->isFishing; }, 4000)) << "the cast ends";
    EXPECT_GT(data.dataMap.maxDepth, 0);
    EXPECT_EQ(data.dataMap.bait, baitBefore - 1);
    return {data.dataMap.maxDepth, data.dataMap.bait};
}

// The records of a new device, once in the area, hold that progress.
inline void ExpectProgress(const CastProgress& p) {
    EXPECT_EQ(GameData::Single().dataMap.maxDepth, p.depth);
    EXPECT_EQ(GameData::Single().dataMap.bait, p.bait);
}
