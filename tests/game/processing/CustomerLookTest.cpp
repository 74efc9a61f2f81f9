// How the feeding spot looks in each area and both languages, checked by regions: a customer
// waiting at the spot, one eating, paying (the reward window over a dimmed sea), leaving (the spot
// empty again), and the next one arriving. The pictures stay in the test build's "screenshots".
// Each customer's picture is the one its name asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "../fishing/MainViewFixture.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "fishing/MainView.h"
#include "fishing/PlayerMove.h"
#include "processing/CustomerManager.h"
#include "scenes/UiBuild.h"
#include "screens/CoinRewardView.h"

namespace {

float Luma(eng::Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Mean luma of the box of `half` pixels around screen point (x, y) of the last shot.
float MeanLuma(SeaScreens& sea, int x, int y, int half) {
    float sum = 0;
    int n = 0;
    for (int py = y - half; py <= y + half; ++py)
        for (int px = x - half; px <= x + half; ++px, ++n) sum += Luma(sea.game().Pixel(px, py));
    return sum / static_cast<float>(n);
}

// The box of `half` pixels around screen point (x, y) of the last shot.
std::vector<eng::Color> Box(SeaScreens& sea, int x, int y, int half) {
    std::vector<eng::Color> out;
    for (int py = y - half; py <= y + half; ++py)
        for (int px = x - half; px <= x + half; ++px) out.push_back(sea.game().Pixel(px, py));
    return out;
}

// Mean colour distance of two boxes of the same size: how much a picture changed there, whatever
// the colours of the customer standing in it.
float Change(const std::vector<eng::Color>& a, const std::vector<eng::Color>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b)) / 3.0f;
    return a.empty() ? 0.0f : sum / static_cast<float>(a.size());
}

// Where the customer stands on the screen: a little above its feet (the model's origin).
eng::Vec2 SpotOnScreen() {
    const eng::Vec3 feet = CustomerManager::Instance()->customerParent->transform().position();
    const eng::Vec3 p = eng::Camera::main()->WorldToScreenPoint(feet);
    return {p.x, p.y};
}

class CustomerShots : public ::testing::TestWithParam<std::tuple<int, const char*>> {};

TEST_P(CustomerShots, WaitingEatingAndLeaving) {
    const auto [area, lang] = GetParam();
    SeaScreens sea(area, lang);
    ASSERT_TRUE(sea.ok());
    const std::string tag = std::to_string(area) + "_" + lang;
    PlayerMove::Instance()->ClickMoveTo(3);
    sea.Wait(3.5f);  // the walk, the loading cover and the arrival's "no meat" tip fade
    ASSERT_NE(CustomerManager::Instance(), nullptr);
    ASSERT_FALSE(sea.Shot("customer_waiting_" + tag).empty());
    const eng::Vec2 spot = SpotOnScreen();
    const int sx = static_cast<int>(spot.x), sy = static_cast<int>(spot.y) - 40;
    const int seaX = eng::Screen::width() / 4, seaY = eng::Screen::height() * 3 / 4;
    const auto waiting = Box(sea, sx, sy, 12);
    const float seaBelow = MeanLuma(sea, seaX, seaY, 20);

    // Enough meat to fill the first customer in one piece.
    GameData::Single().FishMeats().push_back(FishData{11001, 100000, 0});
    sea.TapOn(sea.main().action.Get());
    sea.Wait(0.3f);
    ASSERT_FALSE(sea.Shot("customer_eating_" + tag).empty());
    CoinRewardView* reward = CoinRewardView::Instance();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(sea.game().StepUntil([reward] { return reward->IsOpen(); }, 120));
    sea.Wait(0.3f);
    ASSERT_FALSE(sea.Shot("customer_paying_" + tag).empty());
    // The light reward window in the middle, the sea dimmed behind it.
    EXPECT_GT(MeanLuma(sea, eng::Screen::width() / 2, eng::Screen::height() / 2 - 20, 20), 0.85f);
    EXPECT_LT(MeanLuma(sea, seaX, seaY, 20), seaBelow - 0.15f);
    sea.TapOn(UiBuild::FindDeep(reward->gameObject(), "BtnGet"));
    sea.Wait(0.8f);
    ASSERT_FALSE(sea.Shot("customer_leaving_" + tag).empty());
    const auto leaving = Box(sea, sx, sy, 12);
    EXPECT_GT(Change(leaving, waiting), 0.1f) << "the spot is empty while the customer flies off";
    sea.Wait(0.9f);  // the next one is made 1.3 s after the reward and arrives in 1 s
    ASSERT_FALSE(sea.Shot("customer_arriving_" + tag).empty());
    sea.Wait(1.2f);
    ASSERT_FALSE(sea.Shot("customer_next_" + tag).empty());
    // Some customers are slim (the shrimp of area 1 fills a third of the box).
    EXPECT_GT(Change(Box(sea, sx, sy, 12), leaving), 0.04f) << "the next customer stands at the spot";
}

INSTANTIATE_TEST_SUITE_P(AreasAndLanguages, CustomerShots,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values("zh", "en")));

}  // namespace

// Each customer of the table is drawn as what its name says: the model at the feeding spot shows
// the picture named after the record's name key (the old sea turtle a turtle, not a crab). And it
// never stands over its own name and hunger bar: the label rectangles sit above the top of its
// picture (the tall shrimp of area 1 too).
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
            const eng::Rect body = picture->bounds();
            for (const char* label : {"Info/NamePill", "Info/Bar"}) {
                eng::Transform* rect = model->transform().Find(label);
                ASSERT_NE(rect, nullptr) << label;
                eng::Vec2 c[4];
                eng::RectTransform::Of(rect->gameObject()).GetWorldCorners(c);
                EXPECT_GE(std::min(c[0].y, c[2].y), body.y + body.height) << label;
            }
            eng::Destroy(model);
        }
        sea.Wait(0.1f);
    }
}
