// The event state lives in the saves: an offer taken and a card unlocked in the sunny bay, and
// Dragon Gate cells filled in the jade reef, are all there again after the game restarts.
#include <gtest/gtest.h>


#include "ActivityScreens.h"
#include "activities/ActivityDuanWuScrape.h"
#include "activities/ActivityDuanWuView.h"
#include "activities/ActivityLongMenView.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "processing/ScrapeView.h"

namespace {

bool Boot(GameHarness& game, int area) {
    if (!game.Boot() || !game.WaitForScene("FishingBoats_" + std::to_string(area))) return false;
    game.Step(120);  // the loading cover fades away
    return true;
}

TEST(EventSaves, ARestartShowsTheDragonBoatOffersAndCards) {
    GameHarness game;
    {
        ASSERT_TRUE(Boot(game, 0));
        ActivityDuanWu& d = GameData::Single().DuanWu();
        d.mi = 7;
        ActivityDuanWuView* view = ActivityDuanWuView::Instance();
        view->Show();
        view->ClickGetDuiHuan(0);  // 5 rice for 5 bait, saved at once
        auto* hook = ScrapeView::Instance()->activityDuanWuScrape->GetComponent<ActivityDuanWuScrape>();
        hook->collectionItemId = 3;
        hook->AddItemId();
        GameData::Single().SaveData();  // as the booking of the scraped fish does
    }
    game.Restart();
    ASSERT_TRUE(Boot(game, 0));
    const ActivityDuanWu& d = GameData::Single().DuanWu();
    EXPECT_EQ(d.mi, 2);
    EXPECT_EQ(d.counts[0], 1);
    EXPECT_EQ(d.zika, std::vector<int>{3});
    ActivityDuanWuView* view = ActivityDuanWuView::Instance();
    view->Show();
    game.Step(30);
    EXPECT_EQ(view->duiHuanChild[0]->btnTip->text(), "限购: 4/5");
    view->OnClickTable(1);
    game.Step(2);
    EXPECT_FLOAT_EQ(view->jiziImage[3]->materialInstance()->GetFloat("_GrayScale"), 0);
    EXPECT_FLOAT_EQ(view->jiziImage[0]->materialInstance()->GetFloat("_GrayScale"), 1);
}

TEST(EventSaves, ARestartPutsTheFilledDragonGateCellsBack) {
    ActivityScreens s(1);
    ASSERT_TRUE(s.Ready());
    {
        ActivityLongMen& lm = GameData::Single().LongMen();
        lm = ActivityLongMen{};
        lm.cnob = 38;  // 7 cells at 5 each and 3 towards the next
        ActivityLongMenView* view = ActivityLongMenView::Instance();
        view->Show();
        view->PressDown();
        s.sea.Wait(1);
        view->PressUp();  // saves what was spent
        ASSERT_EQ(lm.used, 7);
        ASSERT_EQ(lm.cache, 3);
    }
    GameHarness& game = s.sea.game();
    game.Restart();
    ASSERT_TRUE(Boot(game, 1));
    const ActivityLongMen& lm = GameData::Single().LongMen();
    EXPECT_EQ(lm.used, 7);
    EXPECT_EQ(lm.cache, 3);
    EXPECT_EQ(lm.cnob, 0);
    ActivityLongMenView* view = ActivityLongMenView::Instance();
    view->Show();
    game.Step(10);
    EXPECT_EQ(view->usedCount, 7);
    EXPECT_EQ(view->PlacedCount(), 7);
}

}  // namespace
