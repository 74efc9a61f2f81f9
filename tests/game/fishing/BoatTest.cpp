// The player figure on the boat, the camera and the tutorial, driven through the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/GameStatus.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/render/Texture.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "fishing/CameraFollow.h"
#include "fishing/MainView.h"
#include "fishing/PlayerMove.h"
#include "fishing/SpriteAnim.h"
#include "fishing/Tourist.h"
#include "fishing/WaveAnim.h"
#include "game/fishing/BoatScene.h"
#include "ui/ViewBase.h"

namespace {

// Every test enters sea area 0 in a GameHarness of its own, acts through taps, held buttons or
// direct calls, steps the game at 60 frames a second and reads back positions, flags, sprites or
// sounds. The figure and its three spots are compared by local x. Taps go the other way, from a
// spot's world position through the scene camera to a pixel, so they only make sense once the
// scene has been entered.
float LocalX(const eng::Ref<eng::GameObject>& go) {
    return go->transform().localPosition().x;
}

// Counts since the log was last cleared, so sounds caused by a case's own preparation are
// included.
int WalkSounds() {
    auto log = eng::Audio::PlayedLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](auto& p) { return p.clip == "Walk"; }));
}

// Where a tap on a spot lands on the screen: the middle of the figure standing there.
eng::Vec2 SpotOnScreen(const eng::Ref<eng::GameObject>& spot) {
    // The spot's position lies one unit below the middle of the figure, hence the added height.
    return BoatScene::ScreenOf(spot->transform().position() + eng::Vec3{0, 1.0f, 0});
}

// One situation in which the same tap on the scraping spot is made, with where the figure must end
// up and how many walk sounds are heard.
struct TapCase {
    // Also becomes the suffix of the test's name, so it must be unique and contain only letters,
    // digits or underscores.
    const char* name;
    std::function<void(GameHarness&, PlayerMove&)> arrange;
    int endSpot;  // 1 fishing, 2 scraping, 3 feeding
    int walkSounds;
};
// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class TapToWalk : public testing::TestWithParam<TapCase> {};

TEST_P(TapToWalk, TapOnTheScrapingSpot) {
    const TapCase& c = GetParam();
    GameHarness game;
    ASSERT_TRUE(BoatScene::Enter(game, 0));
    PlayerMove* player = PlayerMove::Instance();
    ASSERT_NE(player, nullptr);
    // The figure starts at the fishing spot, so an endSpot of 1 in the table means that the tap
    // was refused.
    ASSERT_FLOAT_EQ(LocalX(player->gameObject()), LocalX(player->colliderFishing));
    // Cleared before the arranging step, because a tap or walk started there belongs to the
    // expected count.
    eng::Audio::ClearPlayedLog();

    c.arrange(game, *player);
    game.Tap(SpotOnScreen(player->colliderScrape));
    game.Step(60);

    const eng::Ref<eng::GameObject> spots[] = {player->colliderFishing, player->colliderScrape,
                                               player->colliderFeed};
    // endSpot counts from 1 and the array from 0, so 2 picks the scraping spot.
    EXPECT_FLOAT_EQ(LocalX(player->gameObject()), LocalX(spots[c.endSpot - 1]));
    EXPECT_FALSE(player->isMoving);
    EXPECT_EQ(WalkSounds(), c.walkSounds);
}

INSTANTIATE_TEST_SUITE_P(
    Boat, TapToWalk,
    testing::Values(TapCase{"Accepted", [](GameHarness&, PlayerMove&) {}, 2, 1},
                    TapCase{"DuringACast",
                            [](GameHarness&, PlayerMove&) { GameStatus::Instance()->isFishing = true; }, 1,
                            0},
                    // A tap on the spot the figure stands on acts at once and is the accepted tap.
                    TapCase{"WithinHalfASecondOfTheLastTap",
                            [](GameHarness& game, PlayerMove& p) {
                                // This tap is accepted and gives the one walk sound, although the
                                // figure has nowhere to go. The tap on the scraping spot follows
                                // too soon and is dropped, so the figure stays at spot 1.
                                game.Tap(SpotOnScreen(p.colliderFishing));
                                // A failed ASSERT leaves only this lambda; the test itself would
                                // go on.
                                ASSERT_FALSE(p.isMoving);
                            },
                            1, 1},
                    TapCase{"WhileWalkingToAnotherSpot",
                            [](GameHarness&, PlayerMove& p) {
                                p.ClickMoveTo(3);
                                // Clears the time of the last tap, so the half-second pause cannot
                                // be what refuses the next one. Only the walk in progress is left
                                // as the reason, and the figure goes on to spot 3.
                                p.clickTime = 0;
                            },
                            3, 1},
                    TapCase{"WhileABlockingScreenIsOpen",
                            [](GameHarness&, PlayerMove& p) {
                                eng::GameObject* go = eng::GameObject::Create("ScrapeView");
                                auto* view = go->AddComponent<ViewBase>();
                                // A bare view with a content object is enough to count as an open
                                // screen once it is in blockingViews.
                                view->content = eng::GameObject::Create("Content", go);
                                p.blockingViews.push_back(view);
                            },
                            1, 0},
                    TapCase{"WhileTheCustomerIsBusy",
                            [](GameHarness&, PlayerMove& p) { p.customerBusy = [] { return true; }; }, 1, 0},
                    TapCase{"PointerOverTheInterface",
                            [](GameHarness&, PlayerMove&) {
                                eng::Canvas* canvas = eng::UIFactory::CreateCanvas("Cover", 500);
                                // The panel is almost transparent but still catches the pointer,
                                // so the tap never reaches the spot behind it.
                                eng::UIFactory::CreatePanel(canvas->gameObject(), "Panel", {0, 0, 0, 0.01f});
                            },
                            1, 0}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST(Boat, HeldButtonsWalkBetweenTheEndSpotsButNotDuringACast) {
    GameHarness game;
    ASSERT_TRUE(BoatScene::Enter(game, 0));
    PlayerMove* player = PlayerMove::Instance();
    ASSERT_NE(player, nullptr);
    const float fishingX = LocalX(player->colliderFishing), feedX = LocalX(player->colliderFeed);

    // True means the button is held down: the walk goes on over later frames until the matching
    // false.
    player->MoveRight(true);
    game.Step(30);
    const float halfway = LocalX(player->gameObject());
    // 30 frames are half a second, so the figure covers half its speed in units.
    EXPECT_NEAR(halfway - fishingX, player->speed * 30 / 60.0f, 0.1f);
    game.Step(120);
    // The button is still held here. The figure stops exactly on the feeding spot instead of
    // walking past it.
    EXPECT_FLOAT_EQ(LocalX(player->gameObject()), feedX);
    player->MoveRight(false);
    EXPECT_EQ(player->direction, 0);

    player->MoveLeft(true);
    // 20 frames take the figure part of the way back, so the cast catches it between spots and not
    // at an end where it would stop anyway.
    game.Step(20);
    GameStatus::Instance()->isFishing = true;
    const float stopped = LocalX(player->gameObject());
    game.Step(20);
    EXPECT_FLOAT_EQ(LocalX(player->gameObject()), stopped);
    // The cast itself cleared the direction; the left button was never released.
    EXPECT_EQ(player->direction, 0);
}

TEST(Boat, TheMainScreensActionFollowsTheZoneTheFigureStandsIn) {
    GameHarness game;
    ASSERT_TRUE(BoatScene::Enter(game, 0));
    PlayerMove* player = PlayerMove::Instance();
    MainView* main = MainView::Instance();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->actionIndex, 1);  // the figure starts at the fishing spot

    // Walking right passes the scraping spot's zone on the way to the feeding spot; between the
    // zones there is no action.
    std::vector<int> seen{main->actionIndex};
    player->MoveRight(true);
    // Steps one frame at a time and notes only changes, so a zone crossed in a few frames is not
    // missed and a long stay counts once.
    for (int i = 0; i < 120; ++i) {
        game.Step();
        if (main->actionIndex != seen.back()) seen.push_back(main->actionIndex);
    }
    // Fishing, a gap, scraping, a gap, feeding: the order in which the zones lie from left to
    // right.
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 2, 0, 3}));
    // The button is let go first, so that the walk back comes from the tap alone.
    player->MoveRight(false);

    // A tap on the fishing spot walks back and acts there: the cast starts.
    game.Tap(SpotOnScreen(player->colliderFishing));
    // Long enough for the whole walk from the feeding spot and for the action that starts on
    // arrival.
    game.Step(40);
    EXPECT_EQ(main->actionIndex, 1);
    EXPECT_TRUE(game.log().Contains("点击了钓鱼"));
    EXPECT_TRUE(GameStatus::Instance()->isFishing);
}

TEST(Boat, CameraSetUpFollowsTheScreenShape) {
    // A screen in pixels, the camera size expected for it and how far each side limit moves
    // outwards.
    struct Screen {
        int width, height;
        float size, widen;
    };
    // r = 0.5625 widens by (1 - 0.5625²) × 10 ≈ 6.84 each side; r = 16:9 neither widens nor narrows.
    for (Screen s : {Screen{540, 960, 10, 6.8359375f}, Screen{1280, 720, 8, 0.0f}}) {
        GameHarness::Options options;
        options.width = s.width;
        options.frameAspect = 0;  // the game keeps 9:16; the camera copes with any shape
        options.height = s.height;
        // The screen shape is given when the harness is made, so each shape needs a game of its
        // own.
        GameHarness game(options);
        ASSERT_TRUE(BoatScene::Enter(game, 0));
        auto* follow = game.world().FindObjectOfType<CameraFollow>();
        ASSERT_NE(follow, nullptr);
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        EXPECT_FLOAT_EQ(follow->targetCamera->orthographicSize(), s.size);
        // left and right are the limits as set, _left and _right those in use. For 16:9 the
        // formula would give about −21.6, yet 0 is expected, so a wide screen never pulls the
        // limits in.
        EXPECT_NEAR(follow->_left, follow->left - s.widen, 1e-4);
        EXPECT_NEAR(follow->_right, follow->right + s.widen, 1e-4);
    }
}

TEST(Boat, CameraHeadsForItsTargetByAFractionOfTheWayEachFrame) {
    GameHarness game;
    ASSERT_TRUE(BoatScene::Enter(game, 0));
    auto* follow = game.world().FindObjectOfType<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    eng::GameObject* probe = eng::GameObject::Create("Probe");
    probe->transform().SetPosition({100, -60, 0});  // far right of the limits
    follow->target = probe;
    const eng::Vec3 start = follow->transform().position();

    game.Step();
    // The share of the remaining way covered in one frame. With a speed of 3 it would be 0.05, so
    // a camera 60 units away would move 3 units.
    const float t = follow->speed / 60.0f;
    eng::Vec3 at = follow->transform().position();
    // The probe at x 100 lies beyond the limit, so the camera heads for _right and not for the
    // probe.
    EXPECT_NEAR(at.x, start.x + (follow->_right - start.x) * t, 1e-3);
    // Here y heads for the probe's own −60, while z heads for the camera's zPoint, whatever the
    // probe's z is.
    EXPECT_NEAR(at.y, start.y + (-60 - start.y) * t, 1e-3);
    EXPECT_NEAR(at.z, start.z + (follow->zPoint - start.z) * t, 1e-3);

    // A speed of 0 makes the share 0, so the position must stay exactly the same and can be
    // compared without a tolerance.
    follow->speed = 0;
    game.Step(10);
    EXPECT_EQ(follow->transform().position(), at);
}

TEST(Boat, WavesStepSidewaysWithoutDriftingAway) {
    GameHarness game;
    ASSERT_TRUE(BoatScene::Enter(game, 0));
    eng::GameObject* front = BoatScene::Find("WavesFront");
    ASSERT_NE(front, nullptr);
    auto* waves = front->GetComponent<WaveAnim>();
    ASSERT_NE(waves, nullptr);
    // The checks below take a step to the right as the normal one, which needs a positive speed.
    ASSERT_GT(waves->speed, 0);
    eng::Transform& strip = waves->items.front()->transform();
    const float start = strip.localPosition().x;
    float last = start;
    for (int i = 0; i < 60 * 20; ++i) {
        game.Step();
        const float x = strip.localPosition().x;
        // The strip moves in separate steps, so frames in which it stands still are skipped.
        if (x == last) continue;
        // Each step is one stride, or one stride less a whole picture when it wraps.
        const float moved = x - last;
        // With a stride of 0.5 and a picture 10 wide, a move is either +0.5 or, on wrapping, −9.5.
        EXPECT_TRUE(std::fabs(moved - waves->speed) < 1e-3f ||
                    std::fabs(moved - waves->speed + waves->wrap) < 1e-3f)
            << moved;
        last = x;
    }
    // After 20 s the strip is still less than one picture away from where it began, so the wraps
    // cancel the strides.
    EXPECT_LT(std::fabs(last - start), waves->wrap);
    EXPECT_EQ(waves->len, front->transform().childCount());
}

TEST(Boat, FrameAnimationsPlayOnceThenHideAndMissingNamesAreLogged) {
    GameHarness game;
    ASSERT_TRUE(BoatScene::Enter(game, 0));
    SpriteAnim* walker = PlayerMove::Instance()->spriteAnim.Get();
    ASSERT_NE(walker, nullptr);
    auto shown = walker->icon->sprite();
    // The walker has no animation of this name. The request is logged, no animation is current and
    // the sprite shown before stays on.
    walker->PlayAnim("run");
    EXPECT_TRUE(game.log().Contains("没有找到动画：run"));
    EXPECT_EQ(walker->nowAnim, nullptr);
    game.Step(30);
    EXPECT_EQ(walker->icon->sprite(), shown);

    eng::GameObject* bolt = eng::GameObject::Create("Bolt");
    auto* r = bolt->AddComponent<eng::SpriteRenderer>();
    auto* anim = bolt->AddComponent<SpriteAnim>();
    // Both sprites use the same white texture but are separate objects, so comparing them tells
    // which frame is on.
    auto a = eng::Sprite::Create(eng::Texture::White()), b = eng::Sprite::Create(eng::Texture::White());
    anim->icon = r;
    anim->anims.push_back({"flash", 0.1f, true, {a, b}});
    // Set before the first step, so the component starts this animation by itself.
    anim->nowName = "flash";
    game.Step();
    EXPECT_EQ(r->sprite(), a);
    // Frames at 0.1 s: a, b, then one more period and the object hides with frame 0 back on.
    ASSERT_TRUE(game.StepUntil([&] { return !bolt->activeSelf(); }, 60));
    // Three periods of 0.1 s take about 18 frames. Going back to frame 0 on hiding means that the
    // next showing starts from the beginning.
    EXPECT_EQ(r->sprite(), a);
    EXPECT_EQ(anim->index, 0);
    bolt->SetActive(true);
    // 8 frames are about 0.13 s, well short of the 0.3 s after which the object hides. Time left
    // over from the first run would hide it too early.
    game.Step(8);
    EXPECT_TRUE(bolt->activeSelf());
}

TEST(Boat, TutorialStepsAdvanceInOrderAndSurviveARestart) {
    // Active states of the four parts in order, so one comparison checks both what is shown and
    // what is hidden.
    auto shown = [](const Tourist& t) {
        return std::vector<bool>{t.part1->activeSelf(), t.part2->activeSelf(), t.part3->activeSelf(),
                                 t.part4->activeSelf()};
    };
    GameHarness game;
    ASSERT_TRUE(BoatScene::Enter(game, 0));
    Tourist* tourist = Tourist::Instance();
    ASSERT_NE(tourist, nullptr);
    EXPECT_EQ(tourist->GetIndex(), 1);
    EXPECT_EQ(shown(*tourist), (std::vector<bool>{true, false, false, false}));

    tourist->SetIndex(3);  // out of order: nothing
    EXPECT_EQ(tourist->GetIndex(), 1);
    // The refused call stored nothing, and the starting step 1 is a default that is not stored
    // either.
    EXPECT_FALSE(DataCenter::Instance().HasKey(Tourist::TouristKey));

    // SetIndex takes the step being finished, not the one to go to: finishing 1 while at 1 moves
    // on to 2.
    tourist->SetIndex(1);
    EXPECT_EQ(tourist->GetIndex(), 2);
    // The fallback is 0, so a 2 can only have been read from the store.
    EXPECT_EQ(DataCenter::Instance().GetInt("TouristKey", 0), 2);
    // Step 2 points at the scraping spot only once the bag holds a fish.
    EXPECT_EQ(shown(*tourist), (std::vector<bool>{false, false, false, false}));
    GameData::Single().AddFish(10001, false);
    // Asked for directly, so the check does not depend on the new fish making the tutorial
    // refresh.
    tourist->RefreshIndex();
    EXPECT_EQ(shown(*tourist), (std::vector<bool>{false, true, false, false}));

    game.Restart();
    ASSERT_TRUE(BoatScene::Enter(game, 0));
    // Fetched again, since the earlier pointer belongs to the game before the restart.
    ASSERT_NE(Tourist::Instance(), nullptr);
    EXPECT_EQ(Tourist::Instance()->GetIndex(), 2);
}

}  // namespace
