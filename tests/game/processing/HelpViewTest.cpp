// Barnacle cleaning of a help customer: the knife is dragged over the customer with pointer moves,
// and closing reports the share cleaned to the customer manager.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "../fishing/MainViewFixture.h"
#include "data/ConfigInit.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "fishing/MainView.h"
#include "processing/CustomerManager.h"
#include "processing/FishScalesTilemap.h"
#include "processing/HelpView.h"

namespace {

// Sweeps the knife row by row over a customer that needs help and checks that the share cleaned is
// what closing reports. The first help record of the area's table is put in place of the current
// customer's, so the test doesn't depend on a draw. The barnacles are counted before the sweep and
// again after it, and the two counts give the share to expect.
ConfigPtr<ICustomerConfig> HelpCustomer() {
    for (const auto& c : ConfigInit::Instance()->GetCustomerConfigDataList())
        if (c->type == 2) return c;
    return nullptr;
}

TEST(HelpView, SweepingCleansBarnaclesAndClosingPaysTheShare) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    CustomerManager* manager = CustomerManager::Instance();
    ASSERT_TRUE(manager);
    // The swap below needs a customer that has finished arriving, because a busy manager refuses
    // actions.
    sea.game().StepUntil([&] { return manager->customer && !manager->isBusy; }, 600);
    ASSERT_TRUE(manager->customer);
    auto help = HelpCustomer();
    ASSERT_TRUE(help);
    // The manager and the customer each hold the record, so both are changed to keep them in
    // agreement.
    manager->customerConfig = help;
    manager->customer->customerConfig = help;

    EXPECT_FALSE(manager->isBusy);
    ASSERT_TRUE(manager->openHelp);
    manager->ClickHelp();
    HelpView* view = HelpView::Instance();
    ASSERT_TRUE(view->IsOpen());
    EXPECT_FALSE(sea.main().IsOpen());
    sea.Wait(1.5f);
    ASSERT_TRUE(view->nowCustomerObj && view->nowCustomerObj->fishScalesTilemap);
    const int barnacles = view->nowCustomerObj->fishScalesTilemap->count;
    EXPECT_GT(barnacles, 0);

    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    // Rows 10 pixels apart, 200 to either side of the centre. These steps are exact in float, so
    // the comparison with h / 2 does hit the middle row.
    for (float y = h / 2 - 200; y <= h / 2 + 200; y += 10) {
        if (y == h / 2) {
            EXPECT_FALSE(sea.Shot("help_half").empty());
        }
        sea.game().Down({w / 2 - 220, y});
        sea.Wait(0.3f);
        for (float x = w / 2 - 220; x <= w / 2 + 220; x += 5) {
            sea.game().Move({x, y});
            sea.Wait(SeaScreens::kStep);
        }
        sea.game().Up({w / 2 + 220, y});
        sea.Wait(SeaScreens::kStep);
    }
    EXPECT_GT(view->currentBarnacleValue, 0);
    const int left = view->nowCustomerObj->fishScalesTilemap->tilemap->GetUsedTilesCount();
    const float ratio = view->currentBarnacleValue / static_cast<float>(help->degree);
    // Each barnacle off is worth degree / count of the total.
    EXPECT_NEAR(ratio, static_cast<float>(barnacles - left) / static_cast<float>(barnacles), 1e-3f);

    sea.game().log().Clear();
    view->ClickClose();
    EXPECT_FALSE(view->IsOpen());
    EXPECT_TRUE(sea.main().IsOpen());
    // The ratio is compared as text, so the view has to arrive at exactly the same float as the
    // division above.
    EXPECT_TRUE(sea.game().log().Contains(fmt::format("帮助比例：{}", ratio)));
}

}  // namespace
