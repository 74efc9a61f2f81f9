// The Dragon Gate event in the jade reef, driven through its event button: firing by holding the
// button (what a cell costs, what a release keeps), the completion, claiming through the fourth
// stage, browsing, the development panel, the area's count and hand, and the dragon scales lying
// on scraped fish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ActivityScreens.h"
#include "activities/ActivityLongLinScrape.h"
#include "activities/ActivityLongMenView.h"
#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "data/GameData.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "fishing/Area1.h"
#include "fishing/MainView.h"
#include "processing/ScrapeView.h"
#include "scenes/ActivityLongMenViewPrefab.h"
#include "scenes/UiBuild.h"
#include "ui/CounterFlight.h"

namespace {

constexpr int kTurtle = 12008;  // carries 3, 4 or 5 scales (linMin 3, linMax 6) worth 2 each

bool Has(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

class DragonGate : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        view = ActivityLongMenView::Instance();
        ASSERT_NE(view, nullptr);
        longMen().cnob = 0;
    }
    static ActivityLongMen& longMen() { return GameData::Single().LongMen(); }
    void Open() {
        ASSERT_TRUE(s.OpenEvent());
        ASSERT_TRUE(view->IsOpen());
    }
    // The current stage with `x` × `y` cells costing `cast` scales in all.
    void Grid(int x, int y, int cast) {
        auto& stage = view->rewardCfg[static_cast<size_t>(longMen().progress)];
        stage.xCount = x;
        stage.yCount = y;
        stage.linCast = cast;
    }
    eng::Vec2 ShootAt() {
        eng::GameObject* b = UiBuild::FindDeep(view->gameObject(), "BtnShoot");
        eng::RectTransform& rt = eng::RectTransform::Of(*b);
        rt.SyncChain();
        eng::Vec2 c[4];
        rt.GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, static_cast<float>(eng::Screen::height()) - (c[0].y + c[2].y) / 2};
    }
    // Holds the fire button for `seconds`, then lets go.
    void Hold(float seconds) {
        const eng::Vec2 at = ShootAt();
        s.sea.game().Down(at);
        s.sea.Wait(seconds);
        s.sea.game().Up(at);
        s.sea.Wait(SeaScreens::kStep * 2);
    }

    ActivityScreens s{1};
    ActivityLongMenView* view = nullptr;
};

TEST_F(DragonGate, EachCellCostsTheStageShareAndHoldingSpendsAHundredASecond) {
    struct Case {
        int x, y, cast, scales;
        float seconds;
        int cost, used, cache, left;
    } cases[] = {
        {4, 5, 1000, 1000, 9.5f, 50, 18, 0, 0},  // not quite 10 s: still short
        {4, 5, 1000, 1000, 10.2f, 50, 20, 0, 0},
        {4, 5, 30, 100, 1.0f, 1, 20, 0, 80},  // 30 ÷ 20 cells rounds down to 1
        {4, 5, 200, 37, 1.0f, 10, 3, 7, 0},   // runs dry: the spent 7 wait for the next cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cast) + " " + std::to_string(c.seconds));
        ActivityLongMen& lm = longMen();
        lm = ActivityLongMen{};
        lm.cnob = c.scales;
        Grid(c.x, c.y, c.cast);
        Open();
        EXPECT_EQ(view->CellCost(0), c.cost);
        if (c.cast == 1000 && c.seconds < 10) {
            // Part way: about 100 scales a second, the cells filled and the rest in the cache.
            Hold(c.seconds);
            const int spent = 1000 - lm.cnob;
            EXPECT_NEAR(spent, 950, 5);
            EXPECT_EQ(lm.used, spent / 50);
            EXPECT_EQ(lm.cache, spent % 50);
        } else {
            Hold(c.seconds);
            EXPECT_EQ(lm.used, c.used);
            EXPECT_EQ(lm.cache, c.cache);
            EXPECT_EQ(lm.cnob, c.left);
        }
        EXPECT_EQ(view->usedCount, lm.used);
        s.sea.Wait(1.5f);  // a full stage's completion animation
        s.sea.main().Show();
        view->ClickClose();
        s.sea.Wait(0.5f);
    }
    // After the 37: three more scales fill the fourth cell.
    longMen().cnob = 3;
    Open();
    EXPECT_EQ(view->PlacedCount(), 3);  // the saved cells are back on the grid
    Hold(0.5f);
    EXPECT_EQ(longMen().used, 4);
    EXPECT_EQ(longMen().cache, 0);
    EXPECT_EQ(view->PlacedCount(), 4);
}

TEST_F(DragonGate, AFullStageIsClaimedAndTheFourthClaimFinishesTheEvent) {
    GameData& data = GameData::Single();
    Grid(4, 5, 20);
    longMen().cnob = 25;
    Open();
    EXPECT_EQ(view->tGet->text(), "未完成");
    EXPECT_EQ(view->tShoot->text(), "发射龙鳞");
    EXPECT_TRUE(view->handShoot->activeSelf());  // more than 20 held
    Hold(0.25f);  // 20 scales fill it in 0.2 s; hiding them one a frame takes a third of a second
    EXPECT_TRUE(view->waitFinishAnim);
    EXPECT_EQ(longMen().cnob, 5);
    s.Tap(view->gameObject(), "BtnGet", 0.05f);
    view->ClickClose();
    EXPECT_EQ(longMen().progress, 0);  // nothing reacts until it is done
    EXPECT_TRUE(view->IsOpen());
    s.sea.Wait(1);
    EXPECT_FALSE(view->waitFinishAnim);
    EXPECT_EQ(view->tGet->text(), "领取");
    EXPECT_TRUE(view->handGet->activeSelf());
    EXPECT_EQ(view->tShoot->text(), "已完成");
    const int money = data.Money();
    ASSERT_TRUE(s.Tap(view->gameObject(), "BtnGet"));
    EXPECT_EQ(s.Tip(), "领取成功！");
    EXPECT_EQ(data.Money(), money + view->rewardCfg[0].gen);
    EXPECT_EQ(longMen().progress, 1);
    EXPECT_EQ(longMen().used, 0);
    EXPECT_TRUE(view->btnRight->activeSelf());
    EXPECT_TRUE(view->handNext->activeSelf());

    // Browsing: the next stage takes scales, the claimed one shows as done with its text.
    ASSERT_TRUE(s.Tap(view->gameObject(), "BtnRight"));
    EXPECT_EQ(view->nowIndex, 1);
    EXPECT_EQ(view->tShoot->text(), "发射龙鳞");
    ASSERT_TRUE(s.Tap(view->gameObject(), "BtnLeft", 3));
    EXPECT_EQ(view->nowIndex, 0);
    EXPECT_EQ(view->tShoot->text(), "已完成");
    EXPECT_EQ(view->tProgress->text(), "100%");
    EXPECT_EQ(view->tTxt->text(), "金鲤出水，龙门初现！");
    view->ClickClose();
    s.sea.Wait(0.5f);

    // The last stage: one cell to go.
    longMen().progress = 3;
    Grid(2, 2, 40);
    longMen().used = 3;
    longMen().cnob = 10;
    Open();
    Hold(0.5f);
    s.sea.Wait(1);
    ASSERT_TRUE(s.Tap(view->gameObject(), "BtnGet"));
    EXPECT_TRUE(longMen().finished);
    EXPECT_EQ(longMen().progress, 3);
    EXPECT_TRUE(Has(data.Ships(), ActivityLongMenViewPrefab::kShipId));
    EXPECT_EQ(data.ShipId(), 0);  // claimed, not put to use
    EXPECT_EQ(view->tGet->text(), "已领取");
    EXPECT_EQ(view->tShoot->text(), "已完成");
    EXPECT_FALSE(view->btnShoot->interactable());
}

TEST_F(DragonGate, NoScalesTipsAndTheDevelopmentPanel) {
    longMen().cnob = 0;
    Open();
    EXPECT_FALSE(view->btnShoot->interactable());
    EXPECT_FALSE(view->editorPanel->activeSelf());
    view->ClickClose();
    s.sea.Wait(0.5f);

    // Scales spent elsewhere between the press and the first shot.
    longMen().cnob = 5;
    Open();
    view->PressDown();
    longMen().cnob = 0;
    s.sea.Wait(0.1f);
    EXPECT_EQ(s.Tip(), "龙鳞不足");
    view->PressUp();
    view->ClickClose();
    s.sea.Wait(0.6f);

    ActivityLongMenView::developmentRun = true;
    Open();
    EXPECT_TRUE(view->editorPanel->activeSelf());
    ASSERT_TRUE(s.Tap(view->gameObject(), "BtnAddLonglin"));
    EXPECT_EQ(longMen().cnob, 100);
    EXPECT_EQ(view->tTotal->text(), "100");
    longMen().progress = 2;
    ASSERT_TRUE(s.Tap(view->gameObject(), "BtnDeletData"));
    ActivityLongMenView::developmentRun = false;
    EXPECT_EQ(s.Tip(), "已清除活动数据");
    EXPECT_EQ(longMen().cnob, 0);
    EXPECT_EQ(longMen().progress, 0);
    EXPECT_FALSE(view->IsOpen());
}

TEST_F(DragonGate, TheAreaButtonCountsScalesAndPointsAboveTwenty) {
    auto* area = dynamic_cast<Area1*>(s.sea.main().area.Get());
    ASSERT_NE(area, nullptr);
    for (int cnob : {20, 21}) {
        longMen().cnob = cnob;
        EventManager::Single().InvokeEvent(EventKeys::refresh_money, 0);
        EXPECT_EQ(area->tLonglin->text(), std::to_string(cnob));
        EXPECT_EQ(area->handObj->activeSelf(), cnob > 20) << cnob;
    }
    // Spent in the window: the button's count follows when it closes.
    Grid(4, 5, 20);
    Open();
    Hold(0.3f);
    EXPECT_LT(longMen().cnob, 21);
    EXPECT_EQ(area->tLonglin->text(), "21");
    s.sea.Wait(1.5f);
    view->ClickClose();
    EXPECT_EQ(area->tLonglin->text(), std::to_string(longMen().cnob));
}

TEST_F(DragonGate, ScalesLieOnAScrapedFishAndAFullCountCollectsThemOnce) {
    GameData& data = GameData::Single();
    data.FishDatas().clear();
    data.FishMeats().clear();
    data.FishDatas().push_back({kTurtle, 0, 0});
    ScrapeView* scrape = ScrapeView::Instance();
    auto* hook = scrape->activityLongLinScrape->GetComponent<ActivityLongLinScrape>();
    ASSERT_NE(hook, nullptr);
    s.sea.main().Hide();
    s.sea.main().links.openScrape();
    s.sea.Wait(1.5f);
    ASSERT_TRUE(scrape->nowFishObj);
    const int lying = static_cast<int>(hook->items.size());
    EXPECT_GE(lying, 3);
    EXPECT_LE(lying, 5);
    EXPECT_FALSE(s.Shot("scrape_scales_zh").empty());
    scrape->currentScaleValue = scrape->maxScaleCount;
    scrape->RefreshUI();
    scrape->RefreshUI();  // still at the full count: nothing more to collect
    EXPECT_TRUE(hook->items.empty());
    // Booked at once; the count holds while the scales fly to it, one icon each.
    EXPECT_EQ(longMen().cnob, lying * 2);
    EXPECT_EQ(CounterFlight::InFlight(), lying);
    EXPECT_EQ(hook->tLonglin->text(), "0");
    s.sea.Wait(0.3f);
    EXPECT_FALSE(s.Shot("scrape_scales_flying_zh").empty());
    // Part of the way once some have landed and some are still in the air.
    ASSERT_TRUE(s.sea.game().StepUntil([] { return CounterFlight::InFlight() == 1; }, 120));
    const int partway = std::stoi(hook->tLonglin->text());
    EXPECT_GT(partway, 0);
    EXPECT_LT(partway, lying * 2);
    ASSERT_TRUE(s.sea.game().StepUntil([] { return CounterFlight::InFlight() == 0; }, 120));
    s.sea.Wait(CounterBase::kCountSeconds + 0.1f);
    EXPECT_EQ(hook->tLonglin->text(), std::to_string(lying * 2));

    // Closing books the fish and tells the area's count.
    auto* area = dynamic_cast<Area1*>(s.sea.main().area.Get());
    scrape->ClickClose();
    EXPECT_EQ(area->tLonglin->text(), std::to_string(lying * 2));
}

}  // namespace
