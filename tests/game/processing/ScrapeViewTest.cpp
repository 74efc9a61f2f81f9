// The scraping screen in the sea scene: the knife is dragged over the fish with pointer moves, as
// a finger would, and the bag, the meat and the perfect list are read back from the player data.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include <cmath>
#include "fishing/MainView.h"
#include "processing/FishTileItem.h"
#include "processing/ScrapeView.h"
#include "../fishing/MainViewFixture.h"

namespace {

int FirstFishId() {
    for (const auto& fish : ConfigInit::Instance()->FishConfigs())
        if (fish->type == 1) return fish->id;
    return 0;
}

struct Stage {
    SeaScreens sea;
    ScrapeView* view = nullptr;

    explicit Stage(int fishCount = 1) {
        GameData& data = GameData::Single();
        data.FishDatas().clear();
        data.dataMap.scaledFishes.clear();
        for (int i = 0; i < fishCount; ++i) data.FishDatas().push_back({FirstFishId(), 0, 0});
        view = ScrapeView::Instance();
        sea.main().Hide();
        sea.main().links.openScrape();
        sea.Wait(1.5f);  // list, model, camera move and the tiles' start-up
    }
    eng::Vec2 Centre() const {
        return {static_cast<float>(eng::Screen::width()) / 2, static_cast<float>(eng::Screen::height()) / 2};
    }
    // A left-to-right drag across the fish at `pixelsPerFrame`, over rows from -dy to +dy.
    void Sweep(float pixelsPerFrame, float rows = 3, float rowStep = 8) {
        const eng::Vec2 c = Centre();
        for (float r = -rows; r <= rows; r += 1) {
            const float y = c.y + r * rowStep;
            // Back to the start, then a rest until the held speed of that return has dropped.
            sea.game().Move({c.x - 220, y});
            sea.Wait(0.3f);
            for (float x = c.x - 220; x <= c.x + 220; x += pixelsPerFrame) {
                sea.game().Move({x, y});
                sea.Wait(SeaScreens::kStep);
            }
        }
    }
    int Cracked() const {
        int n = 0;
        for (auto* tile : eng::World::Current().FindObjectsOfType<FishTileItem>()) n += tile->GetIsBroken();
        return n;
    }
};

TEST(ScrapeView, SlowSweepRemovesScalesAndMovingOnBooksTheMeat) {
    Stage stage(2);
    ASSERT_TRUE(stage.view->nowFishObj);
    EXPECT_EQ(stage.view->fishItems.size(), 2u);
    stage.Sweep(5);
    EXPECT_GT(stage.view->currentScaleValue, 0);
    EXPECT_TRUE(stage.view->actioned);
    EXPECT_EQ(stage.Cracked(), 0);  // never faster than the knife's speed
    const int quality = std::max(5, static_cast<int>(std::nearbyint(static_cast<float>(stage.view->currentScaleValue))));

    stage.view->ClickNext();
    GameData& data = GameData::Single();
    ASSERT_EQ(data.FishMeatCount(), 1);
    EXPECT_EQ(data.dataMap.scaledFishes[0].value, quality);
    EXPECT_EQ(data.FishCount(), 1);
    EXPECT_EQ(stage.view->fishItems.size(), 1u);
}

TEST(ScrapeView, FastSweepCracksAndACrackedScaleNeverComesOff) {
    eng::Random::Shared().Seed(7);
    Stage stage;
    stage.Sweep(120);  // 7200 px/s, well above the first knife's 2500
    const int cracked = stage.Cracked();
    EXPECT_GT(cracked, 0);
    EXPECT_TRUE(stage.view->actioned);
    stage.Sweep(120);
    stage.Sweep(5);
    EXPECT_GE(stage.Cracked(), cracked);
    for (auto* tile : eng::World::Current().FindObjectsOfType<FishTileItem>())
        if (tile->GetIsBroken()) {
            EXPECT_TRUE(tile->gameObject()->activeSelf());
        }
}

TEST(ScrapeView, BusyScreenRefusesTouchesAndUntouchedFishStaysInTheBag) {
    Stage stage;
    stage.view->waiting = true;
    stage.view->PointDown();
    EXPECT_FALSE(stage.view->ShowKnife());
    stage.Sweep(5, 0);
    EXPECT_EQ(stage.view->currentScaleValue, 0);
    stage.view->ClickClose();  // refused while busy
    EXPECT_TRUE(stage.view->IsOpen());
    stage.view->waiting = false;
    stage.view->ClickClose();
    EXPECT_FALSE(stage.view->IsOpen());
    EXPECT_EQ(GameData::Single().FishCount(), 1);
    EXPECT_EQ(GameData::Single().FishMeatCount(), 0);
}

TEST(ScrapeView, EveryScaleOffIsRecordedAsPerfectOnce) {
    Stage stage;
    stage.view->SetEveryScaleValue(1);
    stage.view->currentScaleValue = stage.view->maxScaleCount;
    stage.view->actioned = true;
    ASSERT_TRUE(stage.view->CheckActioned());
    auto& prefect = GameData::Single().Prefect();
    EXPECT_EQ(std::count(prefect.begin(), prefect.end(), FirstFishId()), 1);
}

}  // namespace
