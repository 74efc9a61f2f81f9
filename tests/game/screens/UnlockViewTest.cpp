// The unlock announcement in the sea scene of the real game.
#include <gtest/gtest.h>

#include "../fishing/MainViewFixture.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "screens/UnlockView.h"

namespace {

class UnlockViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sea.ok());
        ASSERT_NE(UnlockView::Instance(), nullptr);
    }
    bool Shown(int id) { return UnlockView::Instance()->unlockObjs[static_cast<size_t>(id)]->activeSelf(); }
    SeaScreens sea;
};

TEST_F(UnlockViewTest, ADiveDeepEnoughForBothAnnouncesTheLightThenTheSinker) {
    UnlockView& view = *UnlockView::Instance();
    const IConfig& game = ConfigInit::Instance()->GameConfig();
    EXPECT_EQ(view.cacheDepth, GameData::Single().MaxDepth()) << "the scene's first check only learns";
    EXPECT_FALSE(view.IsOpen());

    GameData::Single().SetMaxDepth(std::max(game.lightUnlock, game.sinkerUnlock) + 5);
    view.CheckUnlock();
    ASSERT_TRUE(view.IsOpen());
    EXPECT_EQ(view.ids, (std::vector<int>{UnlockView::kLight, UnlockView::kSinker}));
    EXPECT_EQ(DataCenter::Instance().GetInt("keySinkerOnOff", 0), 1);
    EXPECT_TRUE(sea.game().log().Contains("解锁鱼灯"));
    EXPECT_TRUE(sea.game().log().Contains("解锁鱼坠"));
    sea.Wait(0.6f);
    EXPECT_TRUE(Shown(UnlockView::kLight));
    EXPECT_FALSE(Shown(UnlockView::kSinker));
    sea.Wait(1.5f);
    EXPECT_TRUE(Shown(UnlockView::kSinker));
    sea.Shot("unlock");
    sea.Wait(3.5f);
    EXPECT_FALSE(view.IsOpen());

    // Nothing new: nothing shown.
    view.CheckUnlock();
    EXPECT_TRUE(view.ids.empty());
    EXPECT_FALSE(view.IsOpen());
}

}  // namespace
