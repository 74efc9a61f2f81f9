// Bait in the sea scene of the real game: recovery over time spent away (also across a restart),
// the countdown, and the bait window's three adverts.
#include <gtest/gtest.h>

#include <memory>

#include "MainViewFixture.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/time/Clock.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "fishing/BaitRecover.h"
#include "fishing/BaitView.h"
#include "fishing/FishingLogic.h"
#include "fishing/MainView.h"
#include "harness/GameHarness.h"

namespace {

// The tests change bait by saved values, elapsed time and adverts, then compare GameData with what
// BaitRecover and BaitView show. The restart test runs a GameHarness of its own because it boots
// the same save twice; the others get a fresh SeaScreens from the BaitTest fixture. DefBait takes
// the normal full stock from the loaded configuration, so it may be called only after a boot.
int DefBait() {
    return ConfigInit::Instance()->GameConfig().defBait;
}

// The first run ends at about 10:00:05 and stores the countdown then; the second starts later.
TEST(BaitRecoverRestart, TimeAwayWhileClosedComesBackAsBait) {
    struct Case {
        // Ignored when nearFull is set; the start value is then worked out after the boot, once
        // the default is known.
        int before;
        bool nearFull;  // defBait − 1: two hours would overflow
        int gained;
    } cases[] = {{3, false, 4}, {0, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        GameHarness game;
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
        const int before = c.nearFull ? DefBait() - 1 : c.before;
        GameData::Single().SetBait(before);
        GameData::Single().SaveData();
        game.Step(60);

        GameHarness::Options later;
        // Only the clock differs on the second run; the bait and its countdown have to come from
        // what the first run stored.
        later.clock = "2026-12-23T12:00:30";
        game.Restart(later);
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
        game.Step(2);
        ASSERT_NE(BaitRecover::Instance(), nullptr);
        // From 3 the four gained baits make 7. From one below the default only one fits, and the
        // rest of the two hours is dropped.
        EXPECT_EQ(GameData::Single().Bait(), std::min(before + c.gained, DefBait()));
        EXPECT_TRUE(game.log().Contains("时间差:"));
        if (c.nearFull) {
            // At full stock the countdown is back at its whole length; the 1 allows for a tick
            // that has already passed.
            EXPECT_GE(BaitRecover::Instance()->timeCount, BaitRecover::baitRecoverTime - 1);
            EXPECT_FALSE(BaitRecover::Instance()->needRecover);
        }
    }
}

class BaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // singletons without checking them again.
        ASSERT_TRUE(sea.ok());
        ASSERT_NE(BaitRecover::Instance(), nullptr);
        ASSERT_NE(BaitView::Instance(), nullptr);
    }
    SeaScreens sea;
};

TEST_F(BaitTest, ACountdownThatRanOutWhileAwayAddsABaitAtTheNextTick) {
    GameData& data = GameData::Single();
    BaitRecover& recover = *BaitRecover::Instance();
    data.SetBait(3);  // stores the pair at once
    EXPECT_TRUE(recover.needRecover);
    EXPECT_TRUE(recover.tRecover->gameObject()->parent()->activeSelf());
    // Overwrites the stored remaining time with 50 s. This has to follow SetBait, which stores its
    // own pair, and come before OnAppShow, which works from the stored one.
    DataCenter::Instance().SetInt(BaitRecover::Key(BaitRecover::baitNowCountKey, 0), 50);
    eng::Clock::Advance(100);
    recover.OnAppShow();
    // 50 s left minus 100 s away gives −50. Returning only corrects the countdown; the bait stays
    // at 3 until the next tick.
    EXPECT_EQ(recover.timeCount, -50);
    EXPECT_EQ(data.Bait(), 3);
    // Just over one second, enough for a single tick: it sees the spent countdown, adds one bait
    // and starts the countdown again.
    sea.Wait(1.1f);
    EXPECT_EQ(data.Bait(), 4);
    EXPECT_GE(recover.timeCount, BaitRecover::baitRecoverTime - 1);

    // Full bait hides the badge.
    data.SetBait(DefBait());
    EXPECT_FALSE(recover.needRecover);
    EXPECT_FALSE(recover.tRecover->gameObject()->parent()->activeSelf());
}

TEST_F(BaitTest, ThreeAdvertsGiveTenTwentyAndThenUnlimitedBait) {
    GameData& data = GameData::Single();
    BaitView& view = *BaitView::Instance();
    data.SetBait(0);
    eng::GameObject* button = nullptr;
    for (auto* t : sea.game().world().FindObjectsOfType<eng::RectTransform>(true))
        if (t->gameObject()->name() == "BtnBait") button = t->gameObject();
    ASSERT_NE(button, nullptr);
    // The search goes by name alone, so whether the button is really on the screen is checked
    // separately before the tap.
    ASSERT_TRUE(button->activeInHierarchy());
    sea.Wait(2);  // the loading cover fades away first
    sea.Shot("bait_main");
    sea.TapOn(button);
    sea.Wait(0.3f);
    ASSERT_TRUE(view.IsOpen());
    ASSERT_TRUE(view.btnConform->activeInHierarchy());
    // There is no third entry because the third advert tops bait up instead of adding a fixed
    // amount; hence the ad < 3 guard below.
    const int added[] = {10, 20};
    int expected = 0;
    for (int ad = 1; ad <= 3; ++ad) {
        SCOPED_TRACE(ad);
        const int adsBefore = data.BaitAds();
        sea.TapOn(view.btnConform.Get());
        // An advert is over once the counter moves or the day turns unlimited. The limit is 1200
        // frames, 20 s.
        ASSERT_TRUE(
            sea.game().StepUntil([&] { return data.BaitAds() != adsBefore || data.IsBaitUnlimited; }, 1200));
        sea.Wait(0.6f);
        if (ad < 3) {
            expected += added[ad - 1];
            EXPECT_EQ(data.Bait(), expected);
            // After the first advert bait is 10 and the bar stands at kFills[1]; after the second
            // it is 30 at kFills[2].
            EXPECT_NEAR(view.fill->fillAmount, BaitView::kFills[ad], 1e-4);
        }
    }
    EXPECT_TRUE(data.IsBaitUnlimited);
    EXPECT_EQ(data.Bait(), DefBait());
    // The third advert sets the counter from 2 back to 0 rather than on to 3.
    EXPECT_EQ(data.BaitAds(), 0);
    EXPECT_FALSE(view.btnConform->activeSelf());
    EXPECT_NEAR(view.fill->fillAmount, 1.0f, 1e-4);
    EXPECT_FALSE(BaitRecover::Instance()->needRecover);
    sea.Shot("bait_unlimited");

    view.ClickClose();
    sea.Wait(0.5f);
    EXPECT_FALSE(view.IsOpen());
}

TEST_F(BaitTest, OutOfBaitTheCastOpensTheWindow) {
    GameData::Single().SetBait(0);
    // Casts through the logic directly, so the refusal does not depend on the main screen's
    // button.
    sea.logic().StartFishing();
    sea.Wait(0.5f);
    BaitView& view = *BaitView::Instance();
    ASSERT_TRUE(view.IsOpen());
    EXPECT_EQ(sea.LastTip(), "鱼饵不够啦！");
    sea.Shot("bait_window");
    // The refused cast must not take bait below zero.
    EXPECT_EQ(GameData::Single().Bait(), 0);
}

// The third advert makes the day unlimited and tops bait up to the default, never down from a
// stock above it.
TEST_F(BaitTest, TheThirdAdvertNeverLowersBait) {
    GameData& data = GameData::Single();
    BaitView& view = *BaitView::Instance();
    sea.Wait(2);  // the loading cover fades away first
    struct Case {
        // 0 + 10 + 20 is 30, which the third advert lifts to the default. A stock that starts at
        // the default reaches 30 above it, and the third advert leaves it there.
        int before, after;
    } const cases[] = {{0, DefBait()}, {DefBait(), DefBait() + 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // Both cases run in one game, so what the first leaves behind is cleared before the window
        // opens. A leftover IsBaitUnlimited would end the wait for the next advert at once.
        data.dataMap.baitTime.clear();
        data.IsBaitUnlimited = false;
        data.SetBaitAds(0);
        data.SetBait(c.before);
        view.Show();
        sea.Wait(0.5f);
        for (int ad = 1; ad <= 3; ++ad) {
            const int adsBefore = data.BaitAds();
            sea.TapOn(view.btnConform.Get());
            ASSERT_TRUE(
                sea.game().StepUntil([&] { return data.BaitAds() != adsBefore || data.IsBaitUnlimited; }, 1200));
            sea.Wait(0.6f);
        }
        EXPECT_TRUE(data.IsBaitUnlimited);
        EXPECT_EQ(data.Bait(), c.after);
        view.ClickClose();
        sea.Wait(0.5f);
    }
}

}  // namespace
