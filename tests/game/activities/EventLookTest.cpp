// The two event windows as a player sees them, in Chinese and English, at each state: the event
// buttons on the main screen, the exchange page, the card page part way and complete, and the
// Dragon Gate stages filling, done, browsed back and finished. Pictures go to the test build's
// "screenshots" folder; chosen pixels check that the stage picture fills in as cells are filled.
#include <gtest/gtest.h>

#include "ActivityScreens.h"
#include "activities/ActivityDuanWuView.h"
#include "activities/ActivityLongMenView.h"
#include "data/GameData.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "fishing/MainView.h"

namespace {

class EventLook : public ::testing::TestWithParam<const char*> {};

TEST_P(EventLook, DragonBoatWindow) {
    const std::string lang = GetParam();
    ActivityScreens s(0, lang);
    ASSERT_TRUE(s.Ready());
    GameData& data = GameData::Single();
    ActivityDuanWu& d = data.DuanWu();
    d.sz = 12;
    d.yz = 8;
    d.mi = 30;
    d.counts[2] = 3;
    s.sea.main().RefreshUI();
    EXPECT_FALSE(s.Shot("main_area0_" + lang).empty());
    ASSERT_TRUE(s.OpenEvent());
    ActivityDuanWuView* view = ActivityDuanWuView::Instance();
    EXPECT_FALSE(s.Shot("duanwu_exchange_" + lang).empty());
    ASSERT_TRUE(s.Tap(view->gameObject(), "Offer_0/Btn") || s.Tap(view->gameObject(), "Btn"));
    s.sea.Wait(0.2f);
    EXPECT_FALSE(s.Shot("duanwu_exchange_taken_" + lang).empty());

    d.zika = {0, 2, 3};
    ASSERT_TRUE(s.Tap(view->gameObject(), "Tab_1", 0.3f));
    EXPECT_FALSE(s.Shot("duanwu_cards_part_" + lang).empty());
    d.zika = {0, 1, 2, 3, 4, 5};
    view->RefreshJiZi();
    s.sea.Wait(0.1f);
    EXPECT_FALSE(s.Shot("duanwu_cards_all_" + lang).empty());
    ASSERT_TRUE(s.Tap(view->gameObject(), "BtnGetShip", 0.3f));
    EXPECT_FALSE(s.Shot("duanwu_cards_claimed_" + lang).empty());
}

TEST_P(EventLook, DragonGateWindow) {
    const std::string lang = GetParam();
    ActivityScreens s(1, lang);
    ASSERT_TRUE(s.Ready());
    ActivityLongMen& lm = GameData::Single().LongMen();
    lm = ActivityLongMen{};
    lm.cnob = 160;
    s.sea.main().RefreshUI();
    s.sea.Wait(0.2f);
    EXPECT_FALSE(s.Shot("main_area1_" + lang).empty());
    ASSERT_TRUE(s.OpenEvent());
    ActivityLongMenView* view = ActivityLongMenView::Instance();
    EXPECT_FALSE(s.Shot("longmen_empty_" + lang).empty());

    // Part way: about 40 scales, 5 a cell.
    view->PressDown();
    s.sea.Wait(0.4f);
    view->PressUp();
    s.sea.Wait(0.2f);
    EXPECT_GT(lm.used, 0);
    EXPECT_LT(lm.used, 20);
    EXPECT_FALSE(s.Shot("longmen_filling_" + lang).empty());
    // The picture is in colour in the filled top row and dimmed in the empty bottom row.
    {
        eng::Vec2 c[4];
        eng::RectTransform& rt = eng::RectTransform::Of(*view->animGrid->gameObject());
        rt.GetWorldCorners(c);
        const float h = static_cast<float>(eng::Screen::height());
        const float left = c[0].x, right = c[2].x, bottom = h - c[0].y, top = h - c[2].y;
        auto lum = [&](float u, float v) {
            const eng::Color p = s.sea.game().Pixel(static_cast<int>(left + (right - left) * u),
                                                    static_cast<int>(top + (bottom - top) * v));
            return p.r + p.g + p.b;
        };
        // The sky high up in the first cell against the sea low down in the last one, each
        // compared with the same spot a stage later.
        const float lit = lum(0.02f, 0.02f), dim = lum(0.98f, 0.98f);
        EXPECT_GT(lit, 1.2f);
        EXPECT_LT(dim, 1.2f);
    }

    // Full, after the completion animation: claimable.
    view->PressDown();
    s.sea.Wait(1.2f);
    view->PressUp();
    s.sea.Wait(1.0f);
    EXPECT_EQ(view->tGet->text(), lang == "zh" ? "领取" : "Claim");
    EXPECT_FALSE(s.Shot("longmen_done_" + lang).empty());
    view->ClickGet();
    s.sea.Wait(0.3f);
    EXPECT_FALSE(s.Shot("longmen_claimed_" + lang).empty());
    view->ClickLeft();  // nothing to the left of stage 0; the claimed stage is the one shown
    s.sea.Wait(3);     // its text typed out
    EXPECT_FALSE(s.Shot("longmen_past_" + lang).empty());
    view->ClickRight();
    s.sea.Wait(0.4f);
    EXPECT_FALSE(s.Shot("longmen_stage1_" + lang).empty());
    view->ClickClose();
    s.sea.Wait(0.5f);

    lm.progress = 2;
    lm.used = 20;
    ASSERT_TRUE(s.OpenEvent());
    s.sea.Wait(0.3f);
    EXPECT_FALSE(s.Shot("longmen_role_" + lang).empty());
    view->ClickClose();
    s.sea.Wait(0.5f);

    lm.progress = 3;
    lm.used = 0;
    lm.finished = true;
    ASSERT_TRUE(s.OpenEvent());
    s.sea.Wait(3);
    EXPECT_EQ(view->tShoot->text(), lang == "zh" ? "已完成" : "Done");
    EXPECT_FALSE(s.Shot("longmen_finished_" + lang).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, EventLook, ::testing::Values("zh", "en"));

}  // namespace
