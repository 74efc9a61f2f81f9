// The scraping screen in the sea scene: the knife is dragged over the fish with pointer moves, as
// a finger would, and the bag, the meat and the perfect list are read back from the player data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../fishing/MainViewFixture.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "fishing/MainView.h"
#include "processing/FishTileItem.h"
#include "processing/ScrapeView.h"
#include "ui/CounterFlight.h"
#include "ui/MoneyItemMax.h"
#include "ui/Tips.h"

namespace {

int FirstFishId() {
    for (const auto& fish : ConfigInit::Instance()->FishConfigs())
        if (fish->type == 1) return fish->id;
    return 0;
}

struct Stage {
    SeaScreens sea;
    ScrapeView* view = nullptr;

    explicit Stage(int fishCount = 1, const std::string& lang = "zh") : sea(0, lang) {
        GameData& data = GameData::Single();
        data.FishDatas().clear();
        data.dataMap.scaledFishes.clear();
        for (int i = 0; i < fishCount; ++i) data.FishDatas().push_back({FirstFishId(), 0, 0});
        view = ScrapeView::Instance();
        sea.main().Hide();
        sea.main().links.openScrape();
        sea.Wait(1.5f);  // list, model, camera move and the tiles' start-up
    }
    eng::Vec2 Centre() const {
        return {static_cast<float>(eng::Screen::width()) / 2, static_cast<float>(eng::Screen::height()) / 2};
    }
    // A left-to-right drag across the fish at `pixelsPerFrame`, over rows from -dy to +dy.
    void Sweep(float pixelsPerFrame, float rows = 3, float rowStep = 8) {
        const eng::Vec2 c = Centre();
        for (float r = -rows; r <= rows; r += 1) {
            const float y = c.y + r * rowStep;
            // A finger comes down at the start of the row, draws across it and lifts.
            sea.game().Down({c.x - 220, y});
            sea.Wait(0.3f);
            for (float x = c.x - 220; x <= c.x + 220; x += pixelsPerFrame) {
                sea.game().Move({x, y});
                sea.Wait(SeaScreens::kStep);
            }
            sea.game().Up({c.x + 220, y});
            sea.Wait(SeaScreens::kStep);
        }
    }
    int Cracked() const {
        int n = 0;
        for (auto* tile : eng::World::Current().FindObjectsOfType<FishTileItem>()) n += tile->GetIsBroken();
        return n;
    }
};

TEST(ScrapeView, SlowSweepRemovesScalesAndMovingOnBooksTheMeat) {
    Stage stage(2);
    ASSERT_TRUE(stage.view->nowFishObj);
    EXPECT_EQ(stage.view->fishItems.size(), 2u);
    stage.Sweep(5);
    EXPECT_GT(stage.view->currentScaleValue, 0);
    EXPECT_TRUE(stage.view->actioned);
    EXPECT_EQ(stage.Cracked(), 0);  // never faster than the knife's speed
    const int quality =
        std::max(5, static_cast<int>(std::nearbyint(static_cast<float>(stage.view->currentScaleValue))));

    stage.view->ClickNext();
    GameData& data = GameData::Single();
    ASSERT_EQ(data.FishMeatCount(), 1);
    EXPECT_EQ(data.dataMap.scaledFishes[0].value, quality);
    EXPECT_EQ(data.FishCount(), 1);
    EXPECT_EQ(stage.view->fishItems.size(), 1u);
}

TEST(ScrapeView, AFishLeftBehindFliesAsMeatToTheScreensMeatCounter) {
    for (const std::string lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        Stage stage(2, lang);
        MoneyItemMax* counter =
            dynamic_cast<MoneyItemMax*>(CounterBase::Shown(GameConfig::MoneyType::FishMeatCount));
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->gameObject()->GetComponentInParent<ScrapeView>(), stage.view);  // the screen's own
        const std::string cap = "/" + std::to_string(GameData::Single().MaxBagCapacity());
        EXPECT_EQ(counter->numLabel->text(), "0" + cap);
        stage.Sweep(5, 1);
        stage.view->ClickNext();
        // Booked at once, shown when the meat lands.
        EXPECT_EQ(GameData::Single().FishMeatCount(), 1);
        EXPECT_EQ(CounterFlight::InFlight(), 1);
        EXPECT_EQ(counter->numLabel->text(), "0" + cap);
        stage.sea.Wait(0.3f);
        EXPECT_FALSE(stage.sea.Shot("scrape_meat_flying_" + lang).empty());
        ASSERT_TRUE(stage.sea.game().StepUntil([] { return CounterFlight::InFlight() == 0; }, 120));
        stage.sea.Wait(CounterBase::kCountSeconds + 0.1f);
        EXPECT_EQ(counter->numLabel->text(), "1" + cap);
        EXPECT_FALSE(counter->held());

        // The last fish's meat leaves with the screen: it flies to the main screen's counter, which
        // shows the meat before it until the icon lands.
        ASSERT_TRUE(stage.sea.game().StepUntil([&] { return stage.view->nowFishObj != nullptr; }, 120));
        stage.Sweep(5, 1);
        stage.view->ClickClose();
        EXPECT_FALSE(stage.view->IsOpen());
        EXPECT_EQ(GameData::Single().FishMeatCount(), 2);
        CounterBase* mainCounter = CounterBase::Shown(GameConfig::MoneyType::FishMeatCount);
        ASSERT_NE(mainCounter, nullptr);
        EXPECT_EQ(mainCounter->gameObject()->GetComponentInParent<MainView>(), &stage.sea.main());
        EXPECT_EQ(CounterFlight::InFlight(), 1);
        EXPECT_EQ(mainCounter->number, 1);
        stage.sea.Wait(0.3f);
        EXPECT_FALSE(stage.sea.Shot("scrape_closed_meat_flying_" + lang).empty());
        ASSERT_TRUE(stage.sea.game().StepUntil([] { return CounterFlight::InFlight() == 0; }, 120));
        stage.sea.Wait(CounterBase::kCountSeconds + 0.1f);
        EXPECT_EQ(mainCounter->number, 2);
        EXPECT_FALSE(mainCounter->held());
    }
}

TEST(ScrapeView, FastSweepCracksAndACrackedScaleNeverComesOff) {
    eng::Random::Shared().Seed(7);
    Stage stage;
    stage.Sweep(120);  // 7200 px/s, well above the first knife's 2500
    const int cracked = stage.Cracked();
    EXPECT_GT(cracked, 0);
    EXPECT_TRUE(stage.view->actioned);
    stage.Sweep(120);
    stage.Sweep(5);
    EXPECT_GE(stage.Cracked(), cracked);
    for (auto* tile : eng::World::Current().FindObjectsOfType<FishTileItem>())
        if (tile->GetIsBroken()) {
            EXPECT_TRUE(tile->gameObject()->activeSelf());
        }
}

// On a touch screen every stroke starts where the finger lands, far from where the last one
// lifted. That jump is no knife movement: slow strokes crack nothing, from their first moment on.
TEST(ScrapeView, SlowTouchStrokesCrackNothingWhereverTheyStart) {
    eng::Random::Shared().Seed(3);
    Stage stage;
    const eng::Vec2 c = stage.Centre();
    for (int stroke = 0; stroke < 8; ++stroke) {
        const float y = c.y + 8.0f * static_cast<float>(stroke - 4);
        // The last stroke lifted on the far right; this one lands on the fish's left half.
        stage.sea.game().Down({c.x - 60, y});
        stage.sea.Wait(SeaScreens::kStep);
        for (float x = c.x - 60; x <= c.x + 200; x += 4) {
            stage.sea.game().Move({x, y});
            stage.sea.Wait(SeaScreens::kStep);
        }
        stage.sea.game().Up({c.x + 200, y});
        stage.sea.Wait(SeaScreens::kStep);
    }
    EXPECT_GT(stage.view->currentScaleValue, 0) << "the strokes removed nothing";
    EXPECT_EQ(stage.Cracked(), 0);
}

TEST(ScrapeView, BusyScreenRefusesTouchesAndUntouchedFishStaysInTheBag) {
    Stage stage;
    stage.view->waiting = true;
    stage.view->PointDown();
    EXPECT_FALSE(stage.view->ShowKnife());
    stage.Sweep(5, 0);
    EXPECT_EQ(stage.view->currentScaleValue, 0);
    stage.view->ClickClose();  // refused while busy
    EXPECT_TRUE(stage.view->IsOpen());
    stage.view->waiting = false;
    stage.view->ClickClose();
    EXPECT_FALSE(stage.view->IsOpen());
    EXPECT_EQ(GameData::Single().FishCount(), 1);
    EXPECT_EQ(GameData::Single().FishMeatCount(), 0);
}

TEST(ScrapeView, EveryScaleOffIsRecordedAsPerfectOnce) {
    Stage stage;
    stage.view->SetEveryScaleValue(1);
    stage.view->currentScaleValue = stage.view->maxScaleCount;
    stage.view->actioned = true;
    ASSERT_TRUE(stage.view->CheckActioned());
    auto& prefect = GameData::Single().Prefect();
    EXPECT_EQ(std::count(prefect.begin(), prefect.end(), FirstFishId()), 1);
}

// Counting: the shown count rounds halves to even from a 32-bit float; the meat is worth at least
// 5; a touched ordinary fish at or above its count is perfect, an activity fish never.
TEST(ScrapeView, CountQualityAndPerfectFollowTheScalesRemoved) {
    struct Case {
        int scaleCount, tiles, removed, type;
        int shown, quality;
        bool perfect;
    };
    const Case cases[] = {
        {10, 100, 94, 1, 9, 9, false},    {10, 100, 95, 1, 10, 10, true},  // 9.5 rounds to the even 10
        {10, 100, 3, 1, 0, 5, false},                                      // the least quality
        {4, 100, 1, 1, 0, 5, true},        // 5 >= 4: perfect without the banner
        {10, 100, 100, 2, 10, 10, false},  // an activity fish
    };
    Stage stage(static_cast<int>(std::size(cases)));
    ScrapeView& view = *stage.view;
    GameData& data = GameData::Single();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scaleCount << " " << c.removed << " type " << c.type);
        ASSERT_TRUE(view.nowFish);
        data.Prefect().clear();
        auto fish = std::make_shared<IFishConfig>(*view.nowFish->fishConfig);
        fish->scaleCount = c.scaleCount;
        fish->type = c.type;
        view.nowFish->fishConfig = fish;
        view.maxScaleCount = c.scaleCount;
        view.currentScaleValue = 0;
        view.SetEveryScaleValue(c.tiles);
        for (int i = 0; i < c.removed; ++i) view.IncrementTotalValue();
        EXPECT_EQ(view.ShownCount(), c.shown);
        const size_t meats = data.FishMeats().size();
        ASSERT_TRUE(view.CheckActioned());
        ASSERT_EQ(data.FishMeats().size(), meats + 1);
        EXPECT_EQ(data.FishMeats().back().value, c.quality);
        EXPECT_EQ(data.Prefect().size(), c.perfect ? 1u : 0u);
        view.actioned = false;
        view.waiting = false;
        if (!view.fishItems.empty()) view.ClickFishItem(view.fishItems.front().Get(), true);
        stage.sea.Wait(0.5f);
    }
    EXPECT_EQ(data.FishCount(), 0);
}

// The action button opens the real screen, which then blocks it; a full meat store after booking
// ends the session through the dialog and leaves the other fish in the bag.
TEST(ScrapeView, FullMeatStoreEndsTheSessionThroughTheDialog) {
    SeaScreens sea;
    MainView& main = sea.main();
    GameData& data = GameData::Single();
    data.FishDatas().clear();
    data.FishMeats().clear();
    for (int i = 0; i < 3; ++i) data.FishDatas().push_back({FirstFishId(), 0, 0});
    for (int i = 0; i < data.MaxBagCapacity() - 1; ++i) data.AddMeat(FirstFishId(), 5);
    main.RefreshActionUI(2);
    sea.Wait(0.3f);
    sea.TapOn(main.action.Get());
    ScrapeView* view = ScrapeView::Instance();
    ASSERT_TRUE(view->IsOpen());
    EXPECT_FALSE(main.IsOpen());
    sea.Wait(1.5f);
    main.ClickGoFishing();  // blocked while scraping
    EXPECT_TRUE(view->IsOpen());

    view->SetActioned();
    view->ClickNext();
    EXPECT_EQ(data.FishMeatCount(), data.MaxBagCapacity());
    EXPECT_EQ(data.FishCount(), 2);
    Tips* tips = Tips::single();
    ASSERT_TRUE(tips->dialogObj->activeSelf());
    EXPECT_EQ(tips->content->text(), "鱼肉已经存满啦，快去喂顾客吧！");
    tips->OnClickOk();
    EXPECT_FALSE(view->IsOpen());
    EXPECT_TRUE(main.IsOpen());
    EXPECT_EQ(data.FishCount(), 2);
}

}  // namespace
