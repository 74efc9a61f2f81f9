// The coin reward window in the real game, driven by taps: the fee raised by the role and ship
// bonuses and rounded halves to even, the plain take, the tripling advert watched or given up,
// the dragon scale rows, the callback run once, and the tutorial step at more than 10 coins.
#include <gtest/gtest.h>

#include <string>

#include "../fishing/MainViewFixture.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"
#include "fishing/MainView.h"
#include "fishing/Tourist.h"
#include "harness/GameHarness.h"
#include "scenes/AdActivityPanel.h"
#include "scenes/UiBuild.h"
#include "screens/CoinRewardView.h"
#include "screens/ShopView.h"

namespace {

class CoinRewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sea.ok());
        ASSERT_NE(CoinRewardView::Instance(), nullptr);
        sea.Wait(2);  // the loading cover fades away first
    }

    CoinRewardView& view() { return *CoinRewardView::Instance(); }
    bool Shown(const std::string& name) {
        eng::GameObject* o = UiBuild::FindDeep(view().gameObject(), name);
        return o && o->activeInHierarchy();
    }
    void Tap(const std::string& name) {
        eng::GameObject* o = UiBuild::FindDeep(view().gameObject(), name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        sea.TapOn(o);
        sea.Wait(0.1f);
    }
    // Opens the window for a fee; the callback counts its runs in `calls`.
    void Pay(int coins, int scales) {
        calls = 0;
        view().Show(coins, scales, [this] { ++calls; });
        sea.Wait(0.4f);
        ASSERT_TRUE(view().IsOpen());
    }
    // Lets an advert (and the interstitial after a plain take) play out.
    void SettleAdverts() {
        sea.Wait(1);
        ASSERT_TRUE(sea.game().StepUntil([] { return AdActivityPanel::Showing() == nullptr; }, 900));
        sea.Wait(0.5f);
    }

    SeaScreens sea;
    int calls = 0;
};

TEST_F(CoinRewardTest, TheFeeIsRaisedByTheBonusesAndPaidOnceByEitherButton) {
    enum class Take { Plain, Tripled, GivenUp };
    struct Case {
        const char* name;
        int coins, scales, roleBf, shipBf;
        Take take;
        int shown;  // the raised fee on the window
        int paidCoins, paidScales;
    } cases[] = {
        {"100 with 5 and 10", 100, 0, 5, 10, Take::Plain, 115, 115, 0},
        {"the same tripled", 100, 0, 5, 10, Take::Tripled, 115, 345, 0},
        {"77 rounds 88.55 up", 77, 0, 5, 10, Take::Plain, 89, 89, 0},
        {"4.5 rounds to even", 3, 0, 25, 25, Take::Plain, 4, 4, 0},
        {"7.5 rounds to even", 5, 0, 25, 25, Take::Plain, 8, 8, 0},
        {"scales without a bonus", 40, 7, 0, 0, Take::Plain, 40, 40, 7},
        {"scales tripled", 40, 7, 0, 0, Take::Tripled, 40, 120, 21},
        {"advert given up, then taken plain", 100, 3, 5, 10, Take::GivenUp, 115, 115, 3},
    };
    GameData& data = GameData::Single();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.Buff().roleBf = c.roleBf;
        data.Buff().shipBf = c.shipBf;
        const int money = data.Money(), cnob = data.LongMen().cnob;
        eng::Audio::ClearPlayedLog();
        Pay(c.coins, c.scales);
        EXPECT_EQ(eng::Audio::PlayedLog().back().clip, "Coin");
        EXPECT_EQ(view().coinNumText->text(), std::to_string(c.shown));
        EXPECT_EQ(view().coinNumTextX3->text(), std::to_string(c.shown) + "<color=#EECC00>x3</color>");
        EXPECT_EQ(Shown("LinRow"), c.scales > 0);
        if (c.scales > 0) {
            EXPECT_EQ(view().linNumText->text(), std::to_string(c.scales));
            EXPECT_EQ(view().linNumTextX3->text(), std::to_string(c.scales) + "<color=#EECC00>x3</color>");
        }

        if (c.take == Take::Plain) {
            Tap("BtnGet");
            // A second tap during the exit pays nothing more.
            if (Shown("BtnGet")) Tap("BtnGet");
        } else {
            AdActivityPanel::SetOutcome(c.take == Take::Tripled ? AdActivityPanel::Outcome::Complete
                                                                : AdActivityPanel::Outcome::Cancel);
            Tap("BtnGetX3");
            SettleAdverts();
            if (c.take == Take::GivenUp) {
                EXPECT_TRUE(view().IsOpen());
                EXPECT_EQ(data.Money(), money);
                EXPECT_EQ(data.LongMen().cnob, cnob);
                EXPECT_EQ(calls, 0);
                Tap("BtnGet");
            }
        }
        SettleAdverts();
        EXPECT_FALSE(view().IsOpen());
        EXPECT_EQ(data.Money(), money + c.paidCoins);
        EXPECT_EQ(data.LongMen().cnob, cnob + c.paidScales);
        EXPECT_EQ(calls, 1);
        AdActivityPanel::SetOutcome(std::nullopt);
    }
}

// Taking a reward saves; the tutorial moves from step 3 only once the player holds more than 10.
TEST_F(CoinRewardTest, ClosingSavesAndAdvancesTheTutorialAboveTenCoins) {
    Tourist* tourist = Tourist::Instance();
    ASSERT_NE(tourist, nullptr);
    tourist->SetIndex(1);
    tourist->SetIndex(2);
    ASSERT_EQ(tourist->GetIndex(), 3);
    GameData& data = GameData::Single();
    data.Buff() = {};
    data.AddMoney(-data.Money());
    struct Step {
        int fee;
        int step;  // the tutorial step afterwards
    } steps[] = {{10, 3}, {1, 4}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.fee);
        sea.game().log().Clear();
        Pay(s.fee, 0);
        // The window is modal: the main screen's buttons behind it take no tap.
        sea.TapOn(UiBuild::FindDeep(sea.main().gameObject(), "BtnShop"));
        sea.Wait(0.4f);
        EXPECT_FALSE(ShopView::Instance()->IsOpen());
        Tap("BtnGet");
        SettleAdverts();
        EXPECT_TRUE(sea.game().log().Contains("保存海域数据"));
        EXPECT_EQ(tourist->GetIndex(), s.step);
    }
    EXPECT_EQ(data.Money(), 11);
}

// Both looks, in both languages, for looking over.
class CoinRewardLook : public ::testing::TestWithParam<const char*> {};

TEST_P(CoinRewardLook, PlainAndWithScales) {
    const std::string lang = GetParam();
    SeaScreens sea(0, lang);
    ASSERT_TRUE(sea.ok());
    sea.Wait(2);
    CoinRewardView* view = CoinRewardView::Instance();
    ASSERT_NE(view, nullptr);
    GameData::Single().Buff() = {5, 10};
    view->Show(100, 0, {});
    sea.Wait(0.5f);
    eng::GameObject* take = UiBuild::FindDeep(view->gameObject(), "BtnGet");
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->GetComponentInChildren<eng::Text>()->text(), lang == "zh" ? "直接领取" : "Take it");
    EXPECT_FALSE(sea.Shot("coin_reward_" + lang).empty());
    view->Show(12345, 30, {});
    sea.Wait(0.5f);
    EXPECT_FALSE(sea.Shot("coin_reward_scales_" + lang).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, CoinRewardLook, ::testing::Values("zh", "en"));

}  // namespace
