// The sea map in the real game: the current area, the lock rule, the advert unlock kept across a
// restart, and a trip to area 1 and back that keeps each area's record.
#include <gtest/gtest.h>

#include <memory>

#include "MainViewFixture.h"
#include "core/AreaManager.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fishing/MainView.h"
#include "fishing/MapItem.h"
#include "fishing/MapView.h"
#include "harness/GameHarness.h"
#include "scenes/UiBuild.h"
#include "ui/LoadingView.h"

namespace {

// Scans the RectTransforms in the world and returns the object of the first one whose name
// matches, or null when none does. An object without a RectTransform can't be found this way.
eng::GameObject* Find(GameHarness& game, const std::string& name) {
    for (auto* t : game.world().FindObjectsOfType<eng::RectTransform>(true))
        if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
}

// gtest builds a new fixture object for each TEST_F, so every test gets its own `sea` and no map
// state set by one test is carried in that member to the next.
class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, which is what lets Open dereference
        // MapView::Instance() without a check of its own.
        ASSERT_TRUE(sea.ok());
        ASSERT_NE(MapView::Instance(), nullptr);
    }
    // Opens the map the way a player does, by tapping the button. The checks inside are EXPECT
    // because an ASSERT returns without a value and won't compile in a function that returns a
    // reference, so the caller asserts IsOpen itself.
    MapView& Open() {
        sea.Wait(2);  // the loading cover fades away first
        eng::GameObject* button = Find(sea.game(), "BtnMap");
        EXPECT_TRUE(button && button->activeInHierarchy());
        sea.TapOn(button);
        sea.Wait(0.5f);
        return *MapView::Instance();
    }
    SeaScreens sea;
};

TEST_F(MapTest, TheCurrentAreaHasNoButtonsAndAreaOneOpensAtItsDepth) {
    GameData& data = GameData::Single();
    MapView& map = Open();
    ASSERT_TRUE(map.IsOpen());
    // Fatal, because the lines below index items 1 and 2.
    ASSERT_EQ(map.items.size(), 3u);
    EXPECT_EQ(map.nowIndex, 0);
    EXPECT_EQ(map.txtLock->text(), "当前海域");
    EXPECT_FALSE(map.btnGo->activeSelf());
    EXPECT_FALSE(map.btnAds->activeSelf());
    EXPECT_TRUE(sea.game().log().Contains("点击了地图："));
    sea.Shot("map_open");

    // Area 1 needs 120 m in area 0; area 2 needs 350 m in area 1, which is closed.
    map.items[1]->ClickItem();
    EXPECT_TRUE(map.items[1]->Locked());
    EXPECT_TRUE(map.btnAds->activeSelf());
    EXPECT_FALSE(map.btnGo->activeSelf());
    EXPECT_EQ(map.txtLock->text(), "阳光海湾 深度达到 120 米解锁");

    map.items[2]->ClickItem();
    // Waits out the ship's whole trip plus a tenth of a second, so the position read next is where
    // it comes to rest and not a point on the way.
    sea.Wait(MapView::kShipSeconds + 0.1f);
    const eng::Vec2 ship = map.ship->GetComponent<eng::RectTransform>()->anchoredPosition();
    const eng::Vec2 spot = map.items[2]->gameObject()->GetComponent<eng::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(ship.x, spot.x + MapView::kShipOffset.x, 0.5f);
    EXPECT_NEAR(ship.y, spot.y + MapView::kShipOffset.y, 0.5f);
    EXPECT_TRUE(map.items[2]->Locked());
    // Clicking a locked area must leave it without a record; a non-null GetMap is how these tests
    // recognise an opened area.
    EXPECT_EQ(data.GetMap(2), nullptr);
    EXPECT_EQ(map.txtLock->text(), "翡翠龙礁 深度达到 350 米解锁");

    // Exactly the required 120 m, so this also pins the boundary: reaching the depth is enough,
    // passing it isn't needed. The item is clicked again before the lock, the record and the
    // buttons are read.
    data.SetMaxDepth(120);
    map.items[1]->ClickItem();
    EXPECT_FALSE(map.items[1]->Locked());
    ASSERT_NE(data.GetMap(1), nullptr);
    EXPECT_TRUE(map.btnGo->activeSelf());
    EXPECT_FALSE(map.btnAds->activeSelf());
    EXPECT_EQ(map.txtLock->text(), "");
}

// The language is a constructor argument, so this test builds its own SeaScreens instead of using
// the fixture's default-built one.
TEST(MapInEnglish, AreaNamesAndTheLockLineAreTranslated) {
    SeaScreens sea(0, "en");
    ASSERT_TRUE(sea.ok());
    sea.Wait(2);
    sea.TapOn(Find(sea.game(), "BtnMap"));
    sea.Wait(0.5f);
    MapView& map = *MapView::Instance();
    ASSERT_TRUE(map.IsOpen());
    EXPECT_EQ(map.txtLock->text(), "You are here");
    EXPECT_EQ(map.items[0]->txtName->text(), "Sunny Bay");
    map.items[1]->ClickItem();
    EXPECT_EQ(map.txtLock->text(), "Reach 120 m in Sunny Bay to unlock");

    // The advert mark on "Watch to unlock" sits beside the words, not over their first letter.
    sea.Wait(0.5f);
    ASSERT_TRUE(map.btnAds->activeInHierarchy());
    ASSERT_TRUE(sea.game().Screenshot());
    eng::GameObject* mark = UiBuild::FindDeep(map.btnAds.Get(), "Advert");
    eng::GameObject* words = UiBuild::FindDeep(map.btnAds.Get(), "Text");
    ASSERT_TRUE(mark && words);
    auto* text = words->GetComponent<eng::Text>();
    ASSERT_EQ(text->text(), "Watch to unlock");
    // The drawn words, centred in their box, start right of the mark's edge.
    eng::RectTransform& w = eng::RectTransform::Of(*words);
    eng::RectTransform& m = eng::RectTransform::Of(*mark);
    // Half the drawn width is taken off the centre: words centred at 20 and 160 wide start at -60.
    // A mark centred at -80 and 30 wide ends at -65, so that pair would pass. The sum holds while
    // both objects share a parent and anchors and have centred pivots.
    const float wordsLeft = w.anchoredPosition().x - text->layout().width / 2;
    const float markRight = m.anchoredPosition().x + m.sizeDelta().x / 2;
    EXPECT_GE(wordsLeft, markRight);
    EXPECT_LE(text->layout().width, w.sizeDelta().x + 0.5f);
}

TEST(MapRestart, AnAreaOpenedByAdvertStaysOpen) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    MapView* map = MapView::Instance();
    ASSERT_NE(map, nullptr);
    map->Show();
    // Area 2 is picked because its depth rule depends on area 1, which is still closed. The advert
    // therefore opens it out of order, and the checks after the restart can tell the two areas
    // apart.
    map->items[2]->ClickItem();
    ASSERT_TRUE(map->btnAds->activeSelf());
    map->ClickAds();
    // The unlock arrives some steps after ClickAds, so the test steps until the area's record
    // appears, and fails if that takes more than 1200.
    ASSERT_TRUE(game.StepUntil([] { return GameData::Single().GetMap(2) != nullptr; }, 1200));
    game.Step(2);
    EXPECT_TRUE(map->btnGo->activeSelf());
    EXPECT_FALSE(map->items[2]->Locked());

    game.Restart();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    EXPECT_NE(GameData::Single().GetMap(2), nullptr);
    EXPECT_EQ(GameData::Single().GetMap(1), nullptr);
    // The instance is fetched again after the restart; `map` was taken from the run before it.
    MapView::Instance()->Show();
    EXPECT_FALSE(MapView::Instance()->items[2]->Locked());
    EXPECT_TRUE(MapView::Instance()->items[1]->Locked());
}

TEST(MapTravel, ThereAndBackKeepsEachAreasRecord) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    GameData& data = GameData::Single();
    data.AddFish(11001, false);
    data.AddFish(11002, false);
    data.AddMoney(345);
    data.SetHookLevel(4);
    data.SetMaxDepth(130);
    const int fish = data.FishCount(), money = data.Money();

    // An ASSERT in this lambda leaves the lambda alone, and the test body carries on after it. The
    // area asked for must be open and not the current one, or btnGo stays hidden and the trip
    // stops there.
    auto travel = [&](int area) {
        MapView* map = MapView::Instance();
        ASSERT_NE(map, nullptr);
        map->Show();
        map->items[area]->ClickItem();
        ASSERT_TRUE(map->btnGo->activeSelf());
        map->ClickGo();
        game.Step(1);
        ASSERT_NE(LoadingView::Instance(), nullptr);
        EXPECT_TRUE(LoadingView::Instance()->IsOpen());
        ASSERT_TRUE(game.WaitForScene("FishingBoats_" + std::to_string(area), 900));
        game.Step(2);
        EXPECT_EQ(AreaManager::single().CurrentArea, area);
        EXPECT_EQ(ConfigInit::Instance()->Area(), area);
    };
    // The 130 m set above meets the 120 m that area 1 asks for, so no advert is needed.
    travel(1);
    EXPECT_EQ(data.FishCount(), 0);
    EXPECT_NE(data.Money(), money);
    // A depth unlike area 0's 130, so that a record written to the wrong area shows up in the last
    // two checks.
    data.SetMaxDepth(60);
    travel(0);
    EXPECT_EQ(data.FishCount(), fish);
    EXPECT_EQ(data.Money(), money);
    EXPECT_EQ(data.HookLevel(), 4);
    ASSERT_NE(data.GetMap(0), nullptr);
    ASSERT_NE(data.GetMap(1), nullptr);
    EXPECT_EQ(data.GetMap(0)->maxDepth, 130);
    EXPECT_EQ(data.GetMap(1)->maxDepth, 60);
}

}  // namespace
