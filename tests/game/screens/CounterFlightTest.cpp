// Coins fly to their counter in the real game: a taken reward sends icons from the window to the
// coin counter, which keeps its old number while they are in the air, counts up part of the way
// as each lands and ends on the player's coins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../fishing/MainViewFixture.h"
#include "data/GameData.h"
#include "engine/ui/Text.h"
#include "ui/CounterFlight.h"
#include "ui/MoneyItem.h"
#include "scenes/UiBuild.h"
#include "screens/CoinRewardView.h"

namespace {

void Shot(GameHarness& game, const std::string& name) {
    const char* dir = std::getenv("TARNWICK_SHOTS");
    if (dir && *dir) {
        ASSERT_TRUE(game.Screenshot(std::string(dir) + "/" + name + ".png"));
    }
}

TEST(CounterFlightTest, IconsGrowWithTheAmountUpToAFew) {
    struct Case {
        int amount, icons;
    } cases[] = {{0, 0}, {-5, 0}, {1, 1}, {9, 1}, {10, 2}, {40, 5}, {1000, CounterFlight::kMaxIcons}};
    for (const Case& c : cases) EXPECT_EQ(CounterFlight::IconsFor(c.amount), c.icons) << c.amount;
}

TEST(CounterFlightTest, ATakenRewardFliesToTheCoinCounterWhichCountsUpAsTheIconsLand) {
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        SeaScreens sea(0, lang);
        ASSERT_TRUE(sea.ok());
        sea.Wait(2);
        GameData& data = GameData::Single();
        data.Buff() = {};
        data.AddMoney(100 - data.Money());
        sea.Wait(1);
        MoneyItem* counter = MoneyItem::Shown(GameConfig::MoneyType::Money);
        ASSERT_NE(counter, nullptr);
        const eng::Text& label = *counter->numLabel;
        ASSERT_EQ(label.text(), "100");

        CoinRewardView& view = *CoinRewardView::Instance();
        view.Show(40, 0, [] {});
        sea.Wait(0.4f);
        Shot(sea.game(), std::string("reward-glow-") + lang);
        sea.TapOn(UiBuild::FindDeep(view.gameObject(), "BtnGet"));
        sea.Wait(0.1f);
        // Paid at once; shown as the icons arrive.
        EXPECT_EQ(data.Money(), 140);
        EXPECT_EQ(CounterFlight::InFlight(), CounterFlight::IconsFor(40));
        EXPECT_EQ(label.text(), "100");
        sea.Wait(0.3f);
        Shot(sea.game(), std::string("coins-flying-") + lang);

        // Part of the way once some have landed and some are still in the air.
        ASSERT_TRUE(sea.game().StepUntil([] { return CounterFlight::InFlight() == 2; }, 120));
        const int partway = std::stoi(label.text());
        EXPECT_GT(partway, 100);
        EXPECT_LT(partway, 140);

        ASSERT_TRUE(sea.game().StepUntil([] { return CounterFlight::InFlight() == 0; }, 120));
        sea.Wait(MoneyItem::kCountSeconds + 0.1f);
        EXPECT_EQ(label.text(), "140");
        EXPECT_FALSE(counter->held());
    }
}

}  // namespace
