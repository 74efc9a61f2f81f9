// The unlock announcement in the sea scene of the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "../fishing/MainViewFixture.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "fishing/MainView.h"
#include "screens/UnlockView.h"

namespace {

class UnlockViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both checks are fatal, so no test body runs without the scene and the view; Shown and
        // the tests use the instance without a null check.
        ASSERT_TRUE(sea.ok());
        ASSERT_NE(UnlockView::Instance(), nullptr);
    }
    // The id indexes unlockObjs directly. The slot must hold a card, since slots are not checked
    // here, while the loop further down skips empty ones.
    bool Shown(int id) { return UnlockView::Instance()->unlockObjs[static_cast<size_t>(id)]->activeSelf(); }
    // Screen rectangle (min, max) of a UI object.
    static std::pair<eng::Vec2, eng::Vec2> ScreenRect(eng::GameObject* go) {
        eng::RectTransform& rt = eng::RectTransform::Of(*go);
        eng::Vec2 c[4];
        rt.GetWorldCorners(c);
        // The limits start far outside the screen and inverted, so the first corner replaces them.
        // Taking the minimum and maximum over all four corners makes the result independent of
        // corner order.
        eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const eng::Vec2& w : c) {
            const eng::Vec2 p = rt.canvas()->WorldToScreen(w);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return {lo, hi};
    }
    SeaScreens sea;
};

TEST_F(UnlockViewTest, ADiveDeepEnoughForBothAnnouncesTheLightThenTheSinker) {
    UnlockView& view = *UnlockView::Instance();
    const IConfig& game = ConfigInit::Instance()->GameConfig();
    EXPECT_EQ(view.cacheDepth, GameData::Single().MaxDepth()) << "the scene's first check only learns";
    EXPECT_FALSE(view.IsOpen());

    // Going 5 past the larger threshold puts one dive beyond both, so a single check has to queue
    // two announcements.
    GameData::Single().SetMaxDepth(std::max(game.lightUnlock, game.sinkerUnlock) + 5);
    view.CheckUnlock();
    ASSERT_TRUE(view.IsOpen());
    EXPECT_EQ(view.ids, (std::vector<int>{UnlockView::kLight, UnlockView::kSinker}));
    // The fallback is 0, so reading 1 proves the switch was really stored by the unlock.
    EXPECT_EQ(DataCenter::Instance().GetInt("keySinkerOnOff", 0), 1);
    EXPECT_TRUE(sea.game().log().Contains("解锁鱼灯"));
    EXPECT_TRUE(sea.game().log().Contains("解锁鱼坠"));
    sea.Wait(0.6f);
    EXPECT_TRUE(Shown(UnlockView::kLight));
    EXPECT_FALSE(Shown(UnlockView::kSinker));
    // This is about 2.1 seconds after the check, late enough for the second card to have followed
    // the first.
    sea.Wait(1.5f);
    EXPECT_TRUE(Shown(UnlockView::kSinker));
    sea.Shot("unlock");
    // The cards keep to the upper half (the sky), clear of the next cast's way down, all the way
    // to the shop.
    const float middle = static_cast<float>(eng::Screen::height()) / 2;
    for (int i = 0; i < 35 && view.IsOpen(); ++i) {
        for (const auto& card : view.unlockObjs)
            if (card && card->activeInHierarchy()) {
                // Screen y grows downwards, so the second point's y is the card's lower edge; when
                // that is above the middle, the whole card is.
                EXPECT_LT(ScreenRect(card.Get()).second.y, middle) << "at step " << i;
            }
        sea.Wait(0.1f);
    }
    // The loop gives at most 35 steps of 0.1 seconds, so the view must close by itself within a
    // further 3.5 seconds or so.
    EXPECT_FALSE(view.IsOpen());

    // Nothing new: nothing shown.
    view.CheckUnlock();
    // The depth has not changed since the last check, so the old announcements must not be queued
    // again.
    EXPECT_TRUE(view.ids.empty());
    EXPECT_FALSE(view.IsOpen());
}

}  // namespace
