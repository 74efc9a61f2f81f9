// One cast through the real game: preconditions, the sinker drop, walls, the depth tips, steering,
// hits, the reel-in and the booking of every catch kind.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/LocalInit.h"
#include "core/GameStatus.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "fishing/FishBase.h"
#include "fishing/FishManager.h"
#include "fishing/FishingLogic.h"
#include "fishing/Hook.h"
#include "fishing/MainView.h"
#include "game/fishing/CastFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/HookTemplates.h"
#include "scenes/SinkerLook.h"

namespace {

// Length of one stepped frame in seconds; 60 steps make one second of game time.
constexpr float kFrame = 1.0f / 60.0f;

int Count(const std::vector<std::string>& texts, const std::string& text) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

int Plays(const std::string& clip) {
    int n = 0;
    // Counts over the whole log, so a test that wants its own plays alone clears the log first.
    for (const auto& p : eng::Audio::PlayedLog()) n += p.clip == clip ? 1 : 0;
    return n;
}

TEST(Cast, StartNeedsRoomInTheBagAndBaitUnlessBaitIsUnlimited) {
    CastFixture cast;
    GameData& data = GameData::Single();
    struct Case {
        const char* name;
        int fishInBag;
        int bait;
        bool unlimited;
        bool starts;
        const char* tipKey;
        int baitAfter;
    } cases[] = {
        {"bag full", 10, 5, false, false, "backpacklimit", 5},
        {"no bait", 0, 0, false, false, "insufficientbait", 0},
        {"unlimited bait at zero", 0, 0, true, true, nullptr, -1},
        {"room and bait", 9, 1, false, true, nullptr, 0},
    };
    // The cases share one game, so bag, bait and the unlimited flag are all set anew. Ten fish
    // refuse the cast and nine allow it. Unlimited bait skips the check but not the payment: the
    // count goes from 0 to -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.ClearFish();
        for (int i = 0; i < c.fishInBag; ++i) data.AddFish(11001, false);
        data.SetBait(c.bait);
        data.IsBaitUnlimited = c.unlimited;
        cast.game().Step(31);  // past the tips' half-second throttle
        // Result dropped on purpose: it marks the tips already on screen as seen, so the later
        // call returns those of this cast alone.
        cast.NewTips();
        cast.Cast();
        EXPECT_EQ(cast.Fishing(), c.starts);
        EXPECT_EQ(data.Bait(), c.baitAfter);
        std::vector<std::string> tips = cast.NewTips();
        if (c.tipKey)
            EXPECT_EQ(tips, std::vector<std::string>{LocalInit::Get(c.tipKey)});
        else
            EXPECT_TRUE(tips.empty());
        // Does nothing for the refused cases, where no cast is running.
        cast.EndCast();
    }
}

TEST(Cast, SinkerDropNeedsTheRecordDepthAndTheSwitch) {
    CastFixture cast;
    GameData& data = GameData::Single();
    const int unlock = ConfigInit::Instance()->gameConfig.sinkerUnlock;
    // Keeps the first case meaningful: with an unlock of 0 its record would be -1.
    ASSERT_GT(unlock, 0);
    struct Case {
        const char* name;
        int record;
        int stored;  // -1: never stored
        bool drop;
    } cases[] = {
        {"record below the unlock", unlock - 1, -1, false},
        {"record at the unlock, switch never stored", unlock, -1, true},
        {"switch stored as 0", unlock + 100, 0, false},
        {"switch stored as 1", unlock + 100, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before each cast, because the cast before it may have saved a record of its own.
        data.dataMap.maxDepth = c.record;
        // A stored switch stays stored for the later cases, so the case that needs it never stored
        // has to come before those that store one.
        if (c.stored >= 0) DataCenter::Instance().SetInt(FishingLogic::keySinkerOnOff, c.stored);
        cast.Cast();
        ASSERT_TRUE(cast.Fishing());
        EXPECT_EQ(cast.logic().isSinkerDeep, c.drop);
        // The collider is off during a drop, so the hook touches nothing on the way down; without
        // a drop it is on from the start.
        EXPECT_EQ(cast.hook()->hookCollider->enabled(), !c.drop);
        cast.EndCast();
    }
}

TEST(Cast, TheHookCarriesThePictureOfTheSinkerHeldAndABoughtOneOnTheNextCast) {
    CastFixture cast;
    GameData& data = GameData::Single();
    ConfigInit& config = *ConfigInit::Instance();
    int other = 2;
    // Looks for the first level whose picture id differs from that of level 1, as neighbouring
    // levels may share one. Past the end of the table the record is null, the loop stops and the
    // assertion below reports it.
    while (config.GetSinkerConfigData(other) &&
           config.GetSinkerConfigData(other)->id == config.GetSinkerConfigData(1)->id)
        ++other;
    ASSERT_TRUE(config.GetSinkerConfigData(other)) << "the table has a second sinker picture";
    for (int level : {1, other}) {
        SCOPED_TRACE(level);
        // Must come before Cast: the hook made for the cast takes its picture from the level held
        // at that time.
        data.SetSinkerLevel(level);
        cast.Cast();
        ASSERT_TRUE(cast.Fishing());
        auto* look = cast.hook()->gameObject()->GetComponentInChildren<SinkerLook>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->picture(), config.GetSinkerConfigData(level)->IconPath());
        auto* picture = look->gameObject()->GetComponent<eng::SpriteRenderer>();
        ASSERT_TRUE(picture && picture->sprite());
        // Sprite height times scale has to give the fixed height, so pictures of different sizes
        // look equally tall on the hook.
        EXPECT_NEAR(picture->sprite()->size().y * look->transform().localScale().y, SinkerLook::kHeight, 1e-4);
        cast.EndCast();
    }
}

TEST(Cast, SinkerDropPassesWallsAndEndsOnlyWithAClearProbe) {
    CastFixture cast;
    cast.EmptySea();
    GameData& data = GameData::Single();
    // A record deep enough to unlock the drop, which the assertion after the cast confirms.
    data.dataMap.maxDepth = 500;
    data.dataMap.sinkerLevel = 1;
    const int sinker = ConfigInit::Instance()->GetSinkerConfigData(1)->depth;
    // World units per metre. Depths in this test are metres below the rod tip and are multiplied
    // by this for positions and sizes.
    const float m = GameStatus::depthometer;
    const eng::Vec2 tip = cast.RodTip();
    // A wall from 5 m above the sinker depth to 10 m below it, and a second one lower down.
    const float wallTop = sinker - 5.0f, wallBottom = sinker + 10.0f;
    // The box is placed by its centre. For a sinker depth of 100 the wall runs from 95 to 110 m,
    // so the centre is at 102.5 m and the height is 15 m.
    cast.AddWall({tip.x, tip.y - (wallTop + wallBottom) * 0.5f * m}, {6, (wallBottom - wallTop) * m});
    const float lowWallTop = wallBottom + 12.0f;
    // With the same sinker depth of 100 this one starts at 122 m and its centre is 10 m lower, at
    // 132 m, which leaves 12 m of open water between the walls.
    cast.AddWall({tip.x, tip.y - (lowWallTop + 10) * m}, {6, 20 * m});

    cast.Cast();
    FishingLogic& logic = cast.logic();
    ASSERT_TRUE(logic.isSinkerDeep);
    // Steering is refused during the drop.
    logic.ToRight(true);
    EXPECT_EQ(logic.direction, 0);

    ASSERT_TRUE(cast.game().StepUntil([&] { return logic.currentDepth >= sinker; }, 2000));
    // The drop notices the wall but is not stopped by it; the flag keeps the drop going beyond the
    // sinker depth.
    EXPECT_TRUE(logic.isHitWall);
    EXPECT_TRUE(logic.isSinkerDeep) << "the sinker depth was reached inside the wall";
    EXPECT_FALSE(cast.hook()->hookCollider->enabled());
    // Past its depth the drop's read-out shows the depth reached, never more; the big figure is
    // where the hook is.
    ASSERT_TRUE(cast.game().StepUntil([&] { return logic.currentDepth >= sinker + 3; }, 600));
    ASSERT_TRUE(logic.isSinkerDeep);
    // The read-outs are checked where the scene has a main view. For a sinker depth of 100 the
    // drop's text stays at "100/100 m" while the big figure shows 103 m or more.
    if (MainView* main = MainView::Instance()) {
        EXPECT_EQ(main->tSinker->text(), fmt::format("{0}/{0} m", sinker));
        EXPECT_EQ(main->tSinkerTip->text(), fmt::format("{0} m", static_cast<int>(logic.currentDepth)));
        // The gauge carries the same depth; the line counter counts line, none of it yet.
        EXPECT_EQ(main->tGaugeDepth->text(), main->tSinkerTip->text());
        EXPECT_EQ(main->tDepth->text(), fmt::format("0/{0} m", logic.rodConfig->length));
    }

    ASSERT_TRUE(cast.game().StepUntil([&] { return !logic.isSinkerDeep; }, 2000));
    EXPECT_GE(logic.currentDepth, wallBottom) << "the drop went on through the wall";
    EXPECT_FALSE(logic.isHitWall);
    EXPECT_TRUE(cast.hook()->hookCollider->enabled());
    // Depth gained by the drop costs no line; paying out starts from zero once rod speed takes
    // over.
    EXPECT_FLOAT_EQ(logic.lineLength, 0);

    // At rod speed the lower wall holds the hook: no depth gained, no line paid out.
    ASSERT_TRUE(cast.game().StepUntil([&] { return logic.isHitWall; }, 2000));
    // Both values are taken on the frame of contact and compared after one second. If line were
    // still paid out against a wall, the cast would end by itself.
    const float heldAt = logic.currentDepth, line = logic.lineLength;
    cast.game().Step(60);
    EXPECT_TRUE(logic.isHitWall);
    EXPECT_FLOAT_EQ(logic.currentDepth, heldAt);
    EXPECT_FLOAT_EQ(logic.lineLength, line);
    EXPECT_LT(heldAt, lowWallTop);
    EXPECT_TRUE(cast.Fishing());
}

TEST(Cast, EveryHundredMetresIsAnnouncedOncePerCast) {
    CastFixture cast;
    cast.EmptySea();
    GameData& data = GameData::Single();
    data.dataMap.maxDepth = 500;
    data.dataMap.sinkerLevel = 40;
    data.dataMap.rodLevel = 40;
    FishingLogic& logic = cast.logic();
    const std::string arrival = LocalInit::Get("arrival");
    std::vector<std::string> tips;
    // Tips are collected on each frame, before the end condition is looked at. A tip is on screen
    // for a limited time, so reading once at the end could miss the early ones.
    auto stepWatching = [&](const std::function<bool()>& done, int maxFrames) {
        return cast.game().StepUntil(
            [&] {
                for (auto& t : cast.NewTips()) tips.push_back(t);
                return done();
            },
            maxFrames);
    };

    cast.Cast();
    ASSERT_TRUE(logic.isSinkerDeep);
    // The drop has to pass both marks, or the exact list expected below could not appear.
    ASSERT_GT(ConfigInit::Instance()->GetSinkerConfigData(40)->depth, 200);
    ASSERT_TRUE(stepWatching([&] { return !logic.isSinkerDeep; }, 3000));
    // Exact list in order: the drop passes 100 and 200 and ends before 300, and nothing is
    // announced at the start.
    EXPECT_EQ(tips, (std::vector<std::string>{arrival + "100m", arrival + "200m"}));
    EXPECT_EQ(logic.lastTriggeredDepth, 200);

    // Up above the 200 mark and down through it again: no second tip.
    auto turnHalfway = [&] {
        // 0.9 s at 200° a second is 180°, so a hook heading down now heads up. The second call
        // brings it to 360°, heading down again.
        logic.ToRight(true);
        cast.game().Step(54);  // 0.9 s at 200°/s
        logic.ToRight(false);
    };
    turnHalfway();
    // Five metres above the mark, so the way down really crosses 200 again.
    ASSERT_TRUE(stepWatching([&] { return logic.currentDepth < 195; }, 3000));
    turnHalfway();
    ASSERT_TRUE(stepWatching([&] { return logic.currentDepth > 210; }, 3000));
    EXPECT_EQ(Count(tips, arrival + "200m"), 1);
    // Rising and sinking around the marks must not announce the zero mark either.
    EXPECT_EQ(Count(tips, arrival + "0m"), 0);
    cast.EndCast();

    // A new cast announces the marks again.
    tips.clear();
    cast.Cast();
    ASSERT_TRUE(stepWatching([&] { return !logic.isSinkerDeep; }, 3000));
    // The memory of announced marks belongs to one cast; if it were kept, this second drop would
    // stay silent.
    EXPECT_EQ(Count(tips, arrival + "100m"), 1);
}

TEST(Cast, ReleasingEitherSideStopsAllTurning) {
    CastFixture cast;
    cast.EmptySea();
    cast.Cast();
    FishingLogic& logic = cast.logic();
    // Steering is refused during a sinker drop, so the presses below would prove nothing in one.
    ASSERT_FALSE(logic.isSinkerDeep);
    struct Step {
        bool left;
        bool down;
    };
    struct Case {
        const char* name;
        std::vector<Step> presses;
        int direction;
    } cases[] = {
        {"right held", {{false, true}}, 1},
        {"left held", {{true, true}}, -1},
        {"right held, left pressed", {{false, true}, {true, true}}, -1},
        {"right held, left tapped", {{false, true}, {true, true}, {true, false}}, 0},
        {"left held, right released", {{true, true}, {false, false}}, 0},
    };
    // The last press wins and any release stops. Right down gives 1, left down turns it to -1, and
    // left up gives 0 although right is still held.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& s : c.presses) s.left ? logic.ToLeft(s.down) : logic.ToRight(s.down);
        EXPECT_EQ(logic.direction, c.direction);
        // Releasing one side is enough to bring the direction back to 0 for the next case.
        logic.ToLeft(false);
    }

    // The keyboard follows the same rule.
    cast.game().Key("D", true);
    // Keys are read once a frame, so each change needs a step before its effect can be checked.
    cast.game().Step();
    EXPECT_EQ(logic.direction, 1);
    cast.game().Key("LeftArrow", true);
    cast.game().Step();
    cast.game().Key("LeftArrow", false);
    cast.game().Step();
    EXPECT_EQ(logic.direction, 0);
    // Let go before the angle is measured, so that no held key can add to the turning.
    cast.game().Key("D", false);
    cast.game().Step();

    // No limit to the angle: two seconds of steering turn the hook 400°, so it travels upwards
    // for a while and the depth shrinks.
    const float start = cast.hook()->transform().localRotation();
    logic.ToRight(true);
    cast.game().Step(120);
    // The angle is not wrapped at 360. 120 frames at 200° a second give 400°, and the tolerance of
    // 5° is one and a half frames of turning.
    EXPECT_NEAR(cast.hook()->transform().localRotation() - start, 400, 200 * kFrame * 1.5f);
    logic.ToRight(false);
    logic.ToLeft(true);
    cast.game().Step(60);  // back to about 200°: the hook heads up
    logic.ToLeft(false);
    const float depth = logic.currentDepth;
    cast.game().Step(30);
    EXPECT_LT(logic.currentDepth, depth);

    // Reeling in, nothing steers.
    logic.StopFishing();
    logic.ToLeft(true);
    EXPECT_EQ(logic.direction, 0);
    ASSERT_TRUE(cast.StepUntilIdle());
    logic.ToLeft(true);
    EXPECT_EQ(logic.direction, 0);
}

TEST(Cast, TheHookHitsAtMostEveryHalfSecond) {
    CastFixture cast;
    cast.EmptySea();
    // Level 1 must match the rod record read below, as the spacing of the fish is worked out from
    // its speed.
    GameData::Single().dataMap.rodLevel = 1;
    GameData::Single().dataMap.hookLevel = 1;
    const float speed = ConfigInit::Instance()->GetRodConfigData(1)->speed * 0.8f;  // world units a second
    const eng::Vec2 tip = cast.RodTip();
    // Three of the same fish in a column: the hook reaches the second 0.3 s after the first and
    // the third 0.8 s after the first.
    FishBase* first = cast.PlaceFish(11006, {tip.x, tip.y - 4});
    // Distance is time multiplied by speed. At 0.3 s the touch falls inside the half second and is
    // ignored; at 0.8 s it lies outside and counts.
    FishBase* second = cast.PlaceFish(11006, {tip.x, tip.y - 4 - 0.3f * speed});
    FishBase* third = cast.PlaceFish(11006, {tip.x, tip.y - 4 - 0.8f * speed});
    ASSERT_TRUE(first && second && third);
    const int hp = first->fishConfig->hp;
    // One hit takes one point. With a single point the first fish would be caught instead of
    // staying to be looked at.
    ASSERT_GE(hp, 2);
    eng::Audio::ClearPlayedLog();

    cast.Cast();
    ASSERT_TRUE(cast.game().StepUntil([&] { return first->health < hp; }, 600));
    EXPECT_EQ(first->spriteRenderer->color(), eng::Color::Red());
    // Nine frames are 0.15 s, by which time the red flash of the hit must be over.
    cast.game().Step(9);
    EXPECT_EQ(first->spriteRenderer->color(), eng::Color::White());
    // Two more seconds, well past the 0.8 s the hook needs to reach the last fish.
    cast.game().Step(120);
    EXPECT_EQ(first->health, hp - 1);
    EXPECT_EQ(second->health, hp) << "touched within half a second of the first hit";
    EXPECT_EQ(third->health, hp - 1);
    // The ignored touch is silent too: two hits, two sounds.
    EXPECT_EQ(Plays("FishHit"), 2);
}

TEST(Cast, ReelInTakesOneSecondPerHundredUnitsFromOneToFiveSeconds) {
    CastFixture cast;
    cast.EmptySea();
    // The first reel-in sets a record depth; no sinker drop in the later casts.
    DataCenter::Instance().SetInt(FishingLogic::keySinkerOnOff, 0);
    struct Case {
        float distance;  // world units below the rod tip
        float seconds;
        const char* logged;
    } cases[] = {{30, 1, "回收时间：0.3"}, {300, 3, "回收时间：3"}, {800, 5, "回收时间：8"}};
    // Distance divided by 100, held between 1 and 5 seconds. 30 units give 0.3 and take 1 s, 300
    // take 3 s, and 800 give 8 and take 5 s. The log line carries the figure before it is limited.
    FishingLogic& logic = cast.logic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        cast.Cast();
        // Puts the hook at the distance directly instead of waiting for it to sink there.
        cast.hook()->transform().SetLocalPosition({0, -c.distance, 0});
        // Line used equals the rod's length, which the next frame takes as the end of the descent.
        logic.lineLength = static_cast<float>(logic.rodConfig->length);
        cast.game().Step();
        ASSERT_TRUE(GameStatus::Instance()->isTakeBack);
        EXPECT_TRUE(cast.game().log().Contains(c.logged));
        EXPECT_TRUE(cast.hook()->hookLine->enabled());
        // No collider on the way back, so the returning hook catches nothing.
        EXPECT_FALSE(cast.hook()->hookCollider->enabled());
        const int64_t from = cast.game().frame();
        ASSERT_TRUE(cast.StepUntilIdle(600));
        // Counted in frames and turned into seconds; two and a half frames, about 0.04 s, are
        // allowed for the start and end falling between steps.
        EXPECT_NEAR((cast.game().frame() - from) * kFrame, c.seconds, 2.5f * kFrame);
        EXPECT_FALSE(GameStatus::Instance()->isTakeBack);
    }
    // The reel-in cut short at 5 s leaves nothing behind that could end the next cast.
    cast.Cast();
    // 300 frames are five seconds, as long as the reel-in that was limited, so a leftover timer
    // from it would have fired by now.
    cast.game().Step(300);
    EXPECT_TRUE(cast.Fishing());
    EXPECT_FALSE(GameStatus::Instance()->isTakeBack);
}

TEST(Cast, EachCatchKindIsBookedItsOwnWay) {
    CastFixture cast;
    GameData& data = GameData::Single();
    auto record = [](int id) { return ConfigInit::Instance()->GetFishConfigData(id); };
    // Builds a record with just id, type and cash set, for kinds the cases do not take from the
    // table.
    auto made = [](int id, int type, int cash) {
        auto r = std::make_shared<IFishConfig>();
        r->id = id;
        r->type = type;
        r->cash = cash;
        return ConfigPtr<IFishConfig>(r);
    };
    struct Case {
        const char* name;
        ConfigPtr<IFishConfig> item;
        int bag, mi, yz, sz, others;
        bool inAlbum;
    } cases[] = {
        {"fish", record(11001), 1, 0, 0, 0, 0, true},
        {"activity fish", record(11041), 1, 0, 0, 0, 0, false},
        {"sea debris", record(11035), 0, 0, 0, 0, 0, true},
        {"rice", record(11043), 0, 1, 0, 0, 0, false},
        {"leaves", record(11044), 0, 0, 1, 0, 0, false},
        {"rope", record(11045), 0, 0, 0, 1, 0, false},
        {"ingredient of no counter", made(19001, 4, 7), 0, 0, 0, 0, 0, false},
        {"dragon chest", made(19002, 5, 0), 0, 0, 0, 0, 1, false},
    };
    // One cast serves all cases, so the totals grow from case to case and each check compares with
    // values taken just before.
    cast.Cast();
    FishingLogic& logic = cast.logic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.item);
        const int bag = data.FishCount(), count = logic.currentFishCount;
        const int others = static_cast<int>(logic.otherItems.size());
        // A copy, not a reference: the booking below changes the live counters, and a reference
        // would compare them with themselves.
        const ActivityDuanWu before = data.DuanWu();
        // Both calls are made for every kind and each ignores what is not its own. A rice item
        // passes through AddFish without reaching the bag and raises its counter by one.
        logic.AddFish(c.item->id, c.item->type);
        logic.AddOtherItem(c.item);
        // Whatever the kind, it takes one place in the count of this cast.
        EXPECT_EQ(logic.currentFishCount, count + 1);
        EXPECT_EQ(data.FishCount(), bag + c.bag);
        EXPECT_EQ(data.DuanWu().mi, before.mi + c.mi);
        EXPECT_EQ(data.DuanWu().yz, before.yz + c.yz);
        EXPECT_EQ(data.DuanWu().sz, before.sz + c.sz);
        EXPECT_EQ(static_cast<int>(logic.otherItems.size()), others + c.others);
        const auto& albums = data.dataMap.albums;
        EXPECT_EQ(std::find(albums.begin(), albums.end(), c.item->id) != albums.end(), c.inAlbum);
        const bool listed = logic.captureFishNew.count(c.item->id) || logic.captureFish.count(c.item->id);
        // Type 5 appears in neither list of caught fish; it is kept among the other items.
        EXPECT_EQ(listed, c.item->type != 5);
    }
    // The same new fish twice is one new line of two; a fish already in the album is a known line.
    logic.AddFish(11001, 1);
    // The first 11001 came from the loop and put the fish in the album. The second still joins the
    // new line, making two, since new or known is settled at the first catch of the cast.
    EXPECT_EQ(logic.captureFishNew[11001], 2);
    EXPECT_EQ(logic.captureFish.count(11001), 0u);
    // Unlocked before the catch, which is what makes 11002 a known fish.
    data.UnlockSeaFoodAlbums(11002);
    logic.AddFish(11002, 1);
    EXPECT_EQ(logic.captureFish[11002], 1);
    EXPECT_EQ(logic.captureFishNew.count(11002), 0u);
}

TEST(Cast, ACaughtFishIsBookedAtOnceAndGoneAfterItsAnimation) {
    CastFixture cast;
    cast.EmptySea();
    const eng::Vec2 tip = cast.RodTip();
    FishBase* fish = cast.PlaceFish(11001, {tip.x, tip.y - 4});
    ASSERT_NE(fish, nullptr);
    // Turns false once the fish is destroyed, so it can be tested after that, when the plain
    // pointer no longer may be used.
    eng::Ref<FishBase> ref(fish);
    cast.Cast();
    ASSERT_TRUE(cast.game().StepUntil([&] { return GameData::Single().FishCount() == 1; }, 600));
    ASSERT_TRUE(ref);
    // Off as soon as it is caught, so the hook cannot hit the fish again while it shrinks.
    EXPECT_FALSE(ref->fishCollider->enabled());
    EXPECT_EQ(cast.logic().currentFishCount, 1);
    EXPECT_EQ(cast.logic().captureFishNew[11001], 1);
    // 20 frames are 0.33 s and the fish is still there; at 30 frames, 0.5 s, it must be gone.
    cast.game().Step(20);
    EXPECT_TRUE(ref) << "still shrinking";
    cast.game().Step(10);
    EXPECT_FALSE(ref);
}

TEST(Cast, EndsWhenTheHookIsFullAndSavesTheRecordDepth) {
    CastFixture cast;
    cast.EmptySea();
    GameData& data = GameData::Single();
    const int capacity = ConfigInit::Instance()->GetHookMatConfigData(data.dataMap.matLevel)->maxFishCount;
    const eng::Vec2 tip = cast.RodTip();
    // A column straight under the rod tip, at 4, 5.2, 6.4 units and so on, exactly as many fish as
    // the hook holds.
    for (int i = 0; i < capacity; ++i) cast.PlaceFish(11001, {tip.x, tip.y - 4 - 1.2f * i});
    cast.Cast();
    ASSERT_TRUE(cast.game().StepUntil([&] { return GameStatus::Instance()->isTakeBack; }, 1200));
    EXPECT_EQ(cast.logic().currentFishCount, capacity);
    // The record is stored in whole metres, cut and not rounded: a deepest point of 12.7 is saved
    // as 12.
    EXPECT_EQ(data.MaxDepth(), static_cast<int>(cast.logic().maxDepth));
    EXPECT_GT(data.MaxDepth(), 0);
    ASSERT_TRUE(cast.StepUntilIdle());
    // The hook goes with the end of the cast, and the darkness overlay, where there is one, is
    // switched off.
    EXPECT_EQ(cast.hook(), nullptr);
    EXPECT_FALSE(cast.logic().deepLight && cast.logic().deepLight->gameObject()->activeSelf());
}

}  // namespace

namespace {

// A cast that cannot start costs nothing: a hook model without its hook stops the cast, and the
// bait is still in the player's hand.
TEST(Cast, ACastThatDoesNotStartCostsNoBait) {
    CastFixture cast;
    GameData& data = GameData::Single();
    const int hookId = ConfigInit::Instance()->GetHookConfigData(data.dataMap.hookLevel)->id;
    // Replaces the hook's template with one that adds nothing, so the model is made but carries no
    // Hook component.
    eng::Templates::Register(HookTemplates::Path(hookId), [](eng::GameObject&) {});
    data.SetBait(5);
    cast.Cast();
    EXPECT_FALSE(cast.Fishing());
    EXPECT_EQ(data.Bait(), 5);
    EXPECT_EQ(cast.hook(), nullptr);
    EXPECT_TRUE(cast.game().log().Contains("has no Hook"));

    // Puts the real template back. The second cast shows that the failed start left nothing
    // blocking, and that bait is paid when a cast does start: 5 becomes 4.
    HookTemplates::Register(hookId);
    cast.Cast();
    EXPECT_TRUE(cast.Fishing());
    EXPECT_EQ(data.Bait(), 4);
}

}  // namespace
