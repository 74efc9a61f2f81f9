// The skins in the sea scene: the models follow "change_role" and "change_ship", a missing model
// keeps the one in place, and what the player owns and uses survives a restart and a trip to
// another area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../fishing/MainViewFixture.h"
#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "core/AreaManager.h"
#include "data/GameData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"
#include "fishing/MapItem.h"
#include "fishing/MapView.h"
#include "fishing/PlayerMove.h"
#include "fishing/SkinManager.h"
#include "fishing/SpriteAnim.h"
#include "harness/GameHarness.h"
#include "screens/SkinRole.h"
#include "screens/SkinShip.h"
#include "screens/SkinView.h"

namespace {

// Searches the running world on each call instead of keeping a pointer, so the same helper serves
// after a restart or a change of area. It gives null when the scene holds no SkinManager, which
// callers assert on before using the result.
SkinManager* Skins(GameHarness& game) {
    auto all = game.world().FindObjectsOfType<SkinManager>();
    return all.empty() ? nullptr : all.front();
}

// An empty reference gives "", so a model that is not there fails the name comparison instead of
// being dereferenced.
std::string Name(const eng::Ref<eng::GameObject>& obj) {
    return obj ? obj->name() : "";
}

TEST(SkinScene, ModelsFollowTheEventsAndAMissingOneKeepsThePrevious) {
    SeaScreens sea;
    ASSERT_TRUE(sea.ok());
    SkinManager* skins = Skins(sea.game());
    ASSERT_NE(skins, nullptr);
    // The main screen announced the fresh player's role and ship when the scene started.
    EXPECT_EQ(Name(skins->currentShip), "ship_0");
    EXPECT_EQ(Name(skins->currentRole), "skin_0");

    // The cases share one scene and build on each other, so their order matters. Ship 3 gives
    // ship_3; ship 99 has no model and leaves it; role 5 then changes only the figure to skin_5;
    // role 42 leaves both ship_3 and skin_5.
    struct Case {
        const char* event;
        int id;
        const char* ship;  // expected models after the event
        const char* role;
        bool missing;
    } cases[] = {
        {EventKeys::change_ship, 3, "ship_3", "skin_0", false},
        {EventKeys::change_ship, 99, "ship_3", "skin_0", true},
        {EventKeys::change_role, 5, "ship_3", "skin_5", false},
        {EventKeys::change_role, 42, "ship_3", "skin_5", true},
    };
    GameData& data = GameData::Single();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + std::to_string(c.id));
        // Made a string first so that the text of the event name is compared, not a pointer.
        if (std::string(c.event) == EventKeys::change_ship)
            data.SetShipId(c.id);
        else
            data.SetRoleId(c.id);
        // Without this the missing-model message of ship 99 would still be in the log when role 5
        // expects none.
        sea.game().log().Clear();
        EventManager::Single().InvokeEvent(c.event, c.id);
        sea.Wait(0.1f);
        EXPECT_EQ(Name(skins->currentShip), c.ship);
        EXPECT_EQ(Name(skins->currentRole), c.role);
        EXPECT_EQ(sea.game().log().Contains("没有找到资源：prefab/"), c.missing);
        // Stops the test here if either is empty, since the next lines dereference both.
        ASSERT_TRUE(skins->currentShip && skins->currentRole);
        EXPECT_EQ(skins->currentShip->parent(), skins->shipParent.Get());
        EXPECT_EQ(skins->currentRole->parent(), skins->roleParent.Get());
        // Exactly one child means the earlier ship was removed and the new one was not stacked on
        // top of it. For the role, the SpriteAnim components are counted instead of the children.
        EXPECT_EQ(skins->shipParent->children().size(), 1u);
        std::vector<SpriteAnim*> figures;
        skins->roleParent->GetComponentsInChildren<SpriteAnim>(figures);
        EXPECT_EQ(figures.size(), 1u);
    }
    // The player walks with the new figure.
    PlayerMove* player = PlayerMove::Instance();
    ASSERT_NE(player, nullptr);
    // The mover has to hold the new figure's animation, or walking would still drive the one that
    // was replaced.
    EXPECT_EQ(player->spriteAnim->gameObject(), skins->currentRole.Get());
    // True starts the move and false ends it; the figure must still face left after the stop.
    player->MoveLeft(true);
    sea.Wait(0.2f);
    player->MoveLeft(false);
    EXPECT_TRUE(player->roleIcon->flipX());
    EXPECT_EQ(player->roleIcon->gameObject()->parent(), skins->currentRole.Get());
    sea.Shot("skin_scene_ship3_role5");
}

TEST(SkinRestart, WhatIsOwnedAndUsedSurvivesARestartAndATrip) {
    GameHarness game;
    {
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
        game.Step(2);
        GameData::Single().SetMaxDepth(130);
        SkinView* view = SkinView::Instance();
        ASSERT_NE(view, nullptr);
        view->Show();
        game.Step(30);
        // The order counts: the item is picked first, then the same button claims it on the first
        // click and puts it to use on the second. The ship goes through the same two clicks below.
        view->skinRole->ClickItem(1);
        view->skinRole->ClickGet();  // claim
        view->skinRole->ClickGet();  // use
        view->OnClickTable(1);
        view->skinShip->LoadShip(1);
        view->skinShip->ClickGet();
        view->skinShip->ClickGet();
        game.Step(2);
        EXPECT_EQ(GameData::Single().ShipId(), 1);
    }
    game.Restart();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0"));
    game.Step(2);

    // Run once after the restart and once after the trip. Data and SkinManager are fetched inside,
    // so each run sees the current scene. A failed ASSERT leaves only this lambda, and the test
    // goes on.
    auto expectInUse = [&game](int area) {
        SCOPED_TRACE(area);
        GameData& data = GameData::Single();
        EXPECT_EQ(AreaManager::single().CurrentArea, area);
        EXPECT_EQ(data.RoleId(), 1);
        EXPECT_EQ(data.ShipId(), 1);
        EXPECT_TRUE(std::count(data.Roles().begin(), data.Roles().end(), 1));
        EXPECT_TRUE(std::count(data.Ships().begin(), data.Ships().end(), 1));
        EXPECT_EQ(data.Buff().roleBf, 5);
        EXPECT_EQ(data.Buff().shipBf, 5);
        SkinManager* skins = Skins(game);
        ASSERT_NE(skins, nullptr);
        EXPECT_EQ(Name(skins->currentShip), "ship_1");
        EXPECT_EQ(Name(skins->currentRole), "skin_1");
    };
    expectInUse(0);
    game.Step(120);  // the loading cover fades away
    game.Screenshot("screenshots/skin_scene_restart_ship1_role1.png");

    GameData::Single().SetMaxDepth(130);  // area 1 opens at 120 m here
    MapView* map = MapView::Instance();
    ASSERT_NE(map, nullptr);
    map->Show();
    map->items[1]->ClickItem();
    // ClickGo is called directly, not tapped, so the button's being on offer is checked
    // separately.
    ASSERT_TRUE(map->btnGo->activeSelf());
    map->ClickGo();
    ASSERT_TRUE(game.WaitForScene("FishingBoats_1", 900));
    game.Step(2);
    expectInUse(1);

    // Area 1's own depth role opens there once its depth is reached.
    GameData::Single().SetMaxDepth(120);
    // Fetched again because the pointer from the first block belongs to the run before the
    // restart.
    SkinView* view = SkinView::Instance();
    ASSERT_NE(view, nullptr);
    view->Show();
    game.Step(30);
    view->skinRole->ClickItem(3);
    // The button offers to claim role 3, so reaching the depth opens the role but does not yet
    // hand it over.
    EXPECT_TRUE(view->skinRole->btnGet->activeSelf());
    EXPECT_EQ(view->skinRole->getLable->text(), "领取");
}

}  // namespace
