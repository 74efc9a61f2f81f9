// Pictures of the feeding spot for looking over (not compared): a customer waiting in each area,
// one eating, paying, leaving, and the next one arriving, in both languages; and each customer's
// picture is the one its name asks for.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "../fishing/MainViewFixture.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "fishing/MainView.h"
#include "fishing/PlayerMove.h"
#include "processing/CustomerManager.h"
#include "scenes/UiBuild.h"
#include "screens/CoinRewardView.h"

namespace {

class CustomerShots : public ::testing::TestWithParam<std::tuple<int, const char*>> {};

TEST_P(CustomerShots, WaitingEatingAndLeaving) {
    const auto [area, lang] = GetParam();
    SeaScreens sea(area, lang);
    ASSERT_TRUE(sea.ok());
    const std::string tag = std::to_string(area) + "_" + lang;
    PlayerMove::Instance()->ClickMoveTo(3);
    sea.Wait(3.5f);  // the walk, the loading cover and the arrival's "no meat" tip fade
    ASSERT_NE(CustomerManager::Instance(), nullptr);
    EXPECT_FALSE(sea.Shot("customer_waiting_" + tag).empty());

    // Enough meat to fill the first customer in one piece.
    GameData::Single().FishMeats().push_back(FishData{11001, 100000, 0});
    sea.TapOn(sea.main().action.Get());
    sea.Wait(0.3f);
    EXPECT_FALSE(sea.Shot("customer_eating_" + tag).empty());
    CoinRewardView* reward = CoinRewardView::Instance();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(sea.game().StepUntil([reward] { return reward->IsOpen(); }, 120));
    sea.Wait(0.3f);
    EXPECT_FALSE(sea.Shot("customer_paying_" + tag).empty());
    sea.TapOn(UiBuild::FindDeep(reward->gameObject(), "BtnGet"));
    sea.Wait(0.8f);
    EXPECT_FALSE(sea.Shot("customer_leaving_" + tag).empty());
    sea.Wait(0.9f);  // the next one is made 1.3 s after the reward and arrives in 1 s
    EXPECT_FALSE(sea.Shot("customer_arriving_" + tag).empty());
    sea.Wait(1.2f);
    EXPECT_FALSE(sea.Shot("customer_next_" + tag).empty());
}

INSTANTIATE_TEST_SUITE_P(AreasAndLanguages, CustomerShots,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values("zh", "en")));

}  // namespace

// Each customer of the table is drawn as what its name says: the model at the feeding spot shows
// the picture named after the record's name key (the old sea turtle a turtle, not a crab).
TEST(CustomerPicture, FollowsTheCustomersName) {
    for (int area : {0, 1, 2}) {
        SCOPED_TRACE(area);
        SeaScreens sea(area);
        ASSERT_TRUE(sea.ok());
        ConfigInit* config = ConfigInit::Instance();
        ASSERT_NE(config, nullptr);
        const auto records = config->GetCustomerConfigDataList();
        ASSERT_FALSE(records.empty());
        for (const auto& record : records) {
            SCOPED_TRACE(record->name);
            const eng::Template* templ = eng::Templates::Find(CustomerManager::CustomerPath(area, record->id));
            ASSERT_NE(templ, nullptr);
            eng::GameObject* model = eng::Instantiate(*templ);
            eng::Transform* figure = model->transform().Find("Customer/Figure");
            ASSERT_NE(figure, nullptr);
            auto* picture = figure->gameObject().GetComponent<eng::SpriteRenderer>();
            ASSERT_TRUE(picture && picture->sprite());
            EXPECT_EQ(picture->sprite()->name(), record->name);
            eng::Destroy(model);
        }
        sea.Wait(0.1f);
    }
}
