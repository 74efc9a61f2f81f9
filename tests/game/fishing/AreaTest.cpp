// The sea areas' own buttons, weather and walls, driven through the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "core/GameStatus.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/time/Clock.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fishing/Area0.h"
#include "fishing/Area1.h"
#include "fishing/Area2.h"
#include "fishing/CameraFollow.h"
#include "fishing/LeiDianCtr.h"
#include "fishing/Wall.h"
#include "game/fishing/BoatScene.h"
#include "ui/Notice.h"

namespace {

using eng::GameObject;

// Every test here boots its own GameHarness into a sea area through BoatScene::Enter, finds the
// area's part in the live world and drives it by direct calls, clock changes, events or stepped
// frames. Fields that hold buttons are first pointed at objects made by Shown, which start active,
// so an inactive one afterwards is the work of the part under test. Plays reads the shared sound
// log, so a test that counts a clip has to clear that log after entering the scene.
GameObject* Shown(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(true);
    return go;
}

// Counts the log entries for one clip. The log also holds what played while the scene was loading,
// unless ClearPlayedLog ran in between.
int Plays(const char* clip) {
    auto log = eng::Audio::PlayedLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](auto& p) { return p.clip == clip; }));
}

TEST(Area, EachAreaHidesTheHostButtonsAtInit) {
    for (int area = 0; area < 3; ++area) {
        SCOPED_TRACE(area);
        GameHarness game;
        ASSERT_TRUE(BoatScene::Enter(game, area));
        // Pointers to the area's own Ref fields, not copies of them, so assigning through them
        // swaps the objects the area itself works on.
        std::vector<eng::Ref<GameObject>*> buttons;
        IArea* part = nullptr;
        if (auto* a0 = game.world().FindObjectOfType<Area0>()) {
            part = a0;
            buttons = {&a0->btnRukou, &a0->tMoreGame, &a0->btnDuanWu, &a0->btnRank, &a0->btnAddShortcut};
        } else if (auto* a1 = game.world().FindObjectOfType<Area1>()) {
            part = a1;
            buttons = {&a1->btnRukou, &a1->btnMoreGame, &a1->btnRank};
        } else if (auto* a2 = game.world().FindObjectOfType<Area2>()) {
            part = a2;
            buttons = {&a2->btnRukou, &a2->btnMoreGame, &a2->btnRank};
        }
        ASSERT_NE(part, nullptr);
        // The chain above accepts whichever area part it finds first, so this ties it to the
        // number asked for: area 1 has to yield an Area1.
        const bool rightKind = area == 0   ? dynamic_cast<Area0*>(part) != nullptr
                               : area == 1 ? dynamic_cast<Area1*>(part) != nullptr
                                           : dynamic_cast<Area2*>(part) != nullptr;
        EXPECT_TRUE(rightKind);
        // The swap comes before Init, so Init acts on objects known to be active. A button the
        // scene had already hidden would prove nothing.
        for (auto* b : buttons) *b = Shown("HostButton");
        part->Init();
        for (auto* b : buttons) EXPECT_FALSE((*b)->activeSelf());
    }
}

TEST(Area, BayShowsTheFestivalButtonWhileTheFestivalRunsAndOpensTheNotice) {
    GameHarness game;
    ASSERT_TRUE(BoatScene::Enter(game, 0));
    auto* area = game.world().FindObjectOfType<Area0>();
    ASSERT_NE(area, nullptr);
    // Init hides this button, as the test above checks, so the active state expected below can
    // only come from Refresh.
    area->btnDuanWu = Shown("btnDuanWu");
    area->Init();
    area->Refresh();
    EXPECT_TRUE(area->btnDuanWu->activeSelf());  // the table's festival ends on 2027-01-08

    // One second past midnight already counts as over, so the end date itself is not a festival
    // day.
    eng::Clock::Set(*eng::Clock::Parse("2027-01-08T00:00:01"));
    // Refreshing again must keep the button hidden, which would catch a Refresh that merely flips
    // the state.
    for (int i = 0; i < 3; ++i) {
        area->Refresh();
        EXPECT_FALSE(area->btnDuanWu->activeSelf());
    }

    // The notice button is the bay's own: a tap opens the notice.
    GameObject* notice = BoatScene::Find("btnNotice");
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(Notice::Instance(), nullptr);
    // The notice has to start closed, or finding it open after the click would prove nothing.
    EXPECT_FALSE(Notice::Instance()->IsOpen());
    notice->GetComponent<eng::Button>()->Click();
    EXPECT_TRUE(game.log().Contains("点击了公告"));
    EXPECT_TRUE(Notice::Instance()->IsOpen());
}

TEST(Area, ReefHandPointsOnceTheDragonScalesPassTwenty) {
    GameHarness game;
    ASSERT_TRUE(BoatScene::Enter(game, 1));
    auto* area = game.world().FindObjectOfType<Area1>();
    ASSERT_NE(area, nullptr);
    area->handObj = Shown("handObj");
    eng::Text* count = GameObject::Create("tLonglin")->AddComponent<eng::Text>();
    area->tLonglin = count;
    // The count part has a label reference of its own. It is pointed at the same Text, so the
    // number it writes is the one read below.
    if (area->count) area->count->label = count;

    struct Case {
        int cnob;
        bool finished, hand;
    };
    // 21 is the first count that shows the hand and exactly 20 does not; a finished dragon gate
    // hides it even at 40. The first case leaves the hand shown, so the second also proves that it
    // is switched off again. The last case leaves the text at 0, which the check after the loop
    // relies on.
    for (Case c :
         {Case{21, false, true}, Case{20, false, false}, Case{40, true, false}, Case{0, false, false}}) {
        GameData::Single().LongMen().cnob = c.cnob;
        GameData::Single().LongMen().finished = c.finished;
        // The fields are written directly, so the event is what makes the area read them again.
        EventManager::Single().InvokeEvent(EventKeys::refresh_money);
        EXPECT_EQ(area->handObj->activeSelf(), c.hand) << c.cnob;
        EXPECT_EQ(count->text(), std::to_string(c.cnob));
    }
    // Switched off, the part no longer follows the money event.
    area->gameObject()->SetActive(false);
    // 30 would change the text if the part were still listening; the text staying at 0 shows that
    // it is not.
    GameData::Single().LongMen().cnob = 30;
    EventManager::Single().InvokeEvent(EventKeys::refresh_money);
    EXPECT_EQ(count->text(), "0");
}

TEST(Area, StormThunderRollsOnlyWhileNoCastIsUnderWay) {
    GameHarness game;
    ASSERT_TRUE(BoatScene::Enter(game, 2));
    // Thunder may have rolled while the scene was loading, so the count starts from an empty log.
    eng::Audio::ClearPlayedLog();
    GameStatus::Instance()->isFishing = true;
    // 1500 frames at 60 a second are 25 s.
    game.Step(60 * 25);  // longer than the longest pause
    EXPECT_EQ(Plays("Thunder"), 0);
    GameStatus::Instance()->isFishing = false;
    ASSERT_TRUE(game.StepUntil([] { return Plays("Thunder") > 0; }, 60 * 20));
}

TEST(Area, StormBoltsFlashAndHideThemselves) {
    GameHarness game;
    ASSERT_TRUE(BoatScene::Enter(game, 2));
    auto* ctr = game.world().FindObjectOfType<LeiDianCtr>();
    ASSERT_NE(ctr, nullptr);
    ASSERT_FALSE(ctr->leidians.empty());
    // Looks at every bolt, so its negation holds only in a frame where none of them is shown.
    auto anyShown = [&] {
        return std::any_of(ctr->leidians.begin(), ctr->leidians.end(),
                           [](auto& b) { return b->activeSelf(); });
    };
    ASSERT_TRUE(game.StepUntil(anyShown, 60 * 15));
    // Six frames of 0.07 s, then the bolt hides itself.
    EXPECT_TRUE(game.StepUntil([&] { return !anyShown(); }, 60));
}

TEST(Area, WallsOnTheWallLayerStopARayDroppedFromTheRodTip) {
    const int wallMask = eng::Layers::GetMask({"Wall"});
    for (int area = 0; area < 3; ++area) {
        SCOPED_TRACE(area);
        GameHarness game;
        ASSERT_TRUE(BoatScene::Enter(game, area));
        GameObject* tip = BoatScene::Find("HookPoint");
        ASSERT_NE(tip, nullptr);
        const eng::Vec2 from = tip->transform().position().xy();

        // The ray starts at the rod tip and goes straight down, the path a hook takes when nothing
        // steers it.
        eng::RaycastHit2D hit = eng::Physics2D::Raycast(from, {0, -1}, 2000, wallMask);
        ASSERT_TRUE(hit);
        GameObject* wall = hit.collider->gameObject();
        // Tag and layer are separate settings. The mask selects by layer alone, so the tag needs
        // its own check.
        EXPECT_TRUE(wall->CompareTag("Wall"));
        EXPECT_EQ(eng::Layers::LayerToName(wall->layer()), "Wall");
        // A ledge, not the sea bed: the straight drop has to be steered round it.
        EXPECT_GT(hit.point.y, -100);
        auto* ledge = wall->GetComponent<Wall>();
        ASSERT_NE(ledge, nullptr);
        ASSERT_FALSE(ledge->points.empty());
        // Each of the ledge's points must lie strictly between the two horizontal limits.
        for (auto& p : ledge->points) {
            EXPECT_GT(p->transform().position().x, -GameStatus::horizontalLimit);
            EXPECT_LT(p->transform().position().x, GameStatus::horizontalLimit);
        }
        // Other layers do not see the walls.
        EXPECT_FALSE(eng::Physics2D::Raycast(from, {0, -1}, 2000, eng::Layers::GetMask({"Default"})));

        // Down the far right the first ledge met is a right-hand one, and deeper than the first.
        eng::RaycastHit2D right = eng::Physics2D::Raycast({20, from.y}, {0, -1}, 2000, wallMask);
        ASSERT_TRUE(right);
        // y grows upwards, so the smaller y is the deeper hit.
        EXPECT_LT(right.point.y, hit.point.y);
        // x plus width is the wall's right edge. Lying beyond the limit, it leaves no gap between
        // wall and limit on that side.
        EXPECT_GT(right.collider->bounds().x + right.collider->bounds().width, GameStatus::horizontalLimit);
    }
}

}  // namespace
