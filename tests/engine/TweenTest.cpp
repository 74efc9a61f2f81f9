/*
 * Plays tweens by stepping a world in fixed frames and compares the values they write with ones
 * worked out by hand. A tween is made by a Tweens call, shaped through the returned handle, and
 * then moves only when the world steps, so a test alternates between advancing time and reading
 * values. Callbacks write into local counters and lists, which show what fired, how often and in
 * which order. The later tests cover how tweens end: by a kill, with their target, with the
 * sequence that holds them or with their world. Easing curves and the path class are also checked
 * alone, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/internal/CatmullRomPath.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
constexpr float kStep = 1 / 64.f;  // exact in binary, so frame times add up without drift

// Rounds to whole frames, so seconds should be a multiple of 1/64: 0.375 gives exactly 24 steps,
// while a value such as 0.3 would run 19 steps and stop short of the time asked for.
void Advance(World& world, float seconds) {
    int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) world.Step(kStep);
}

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TweenTest : public ::testing::Test {
protected:
    // Members are built in this order, and it matters: the world must exist before objects are
    // created, parent before go, and go before the reference t is bound. Destruction runs the
    // other way, so the world goes last.
    World world;
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = GameObject::Create("go", parent);
    Transform& t = go->transform();
};
}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneWithKnownMidpoints) {
    // Walks the enumerators as integers, which relies on their values being contiguous and on
    // Linear and InOutBounce being the first and last of the range.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0), 0, 1e-6f);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1), 1, 1e-6f);
    }
    struct Mid {
        Ease ease;
        float value;
    };
    // The middles follow from the formulas: InQuad is 0.5 squared, InCubic 0.5 cubed, and InSine
    // is 1 - cos(45 degrees) = 0.29289. The Back curves leave the 0 to 1 range on purpose, InBack
    // below it and OutBack above it.
    const Mid mids[] = {{Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
                        {Ease::InOutQuad, 0.5f},  {Ease::InSine, 0.29289f}, {Ease::OutSine, 0.70711f},
                        {Ease::InOutSine, 0.5f},  {Ease::InCubic, 0.125f},  {Ease::InBack, -0.0877f},
                        {Ease::OutBack, 1.0877f}, {Ease::InOutBack, 0.5f},  {Ease::OutBounce, 0.7656f}};
    for (const Mid& m : mids)
        EXPECT_NEAR(EaseValue(m.ease, 0.5f), m.value, 1e-3f) << static_cast<int>(m.ease);
    EXPECT_EQ(EaseValue(Ease::OutQuad, 2.0f), 1.0f);  // progress is clamped
}

TEST_F(TweenTest, EveryKindReachesItsEndValueAndReportsUpdatesAndCompletionOnce) {
    parent->transform().SetLocalPosition({10, 0, 0});  // so local and world positions differ
    float f = 0;
    Vec2 v2{};
    Vec3 v3{};
    Color c{1, 0, 0, 1};
    struct Case {
        const char* name;
        std::function<TweenHandle()> make;
        std::function<void()> check;
    };
    // The tweens are wrapped in functions so that each is created only on its own turn; made
    // together, they would fight over the same transform and variables. Cases share that state and
    // run in order, so one starts from what the last left behind: Fade, for example, begins at the
    // alpha of 0.5 set by ToColor.
    const Case cases[] = {
        {"Move",
         [&] {
             // The target is a world position. With the parent at x 10, reaching world x 1 means a
             // local x of -9, so mixing up the two spaces would fail the check.
             return Tweens::Move(t, {1, 2, 3}, 0.5f);
         },
         [&] {
             ExpectNear(t.position(), {1, 2, 3});
         }},
        {"MoveX", [&] { return Tweens::MoveX(t, 4, 0.5f); }, [&] { EXPECT_NEAR(t.position().x, 4, 1e-4f); }},
        {"MoveY", [&] { return Tweens::MoveY(t, 5, 0.5f); }, [&] { EXPECT_NEAR(t.position().y, 5, 1e-4f); }},
        {"LocalMove",
         [&] {
             return Tweens::LocalMove(t, {1, 1, 0}, 0.5f);
         },
         [&] {
             ExpectNear(t.localPosition(), {1, 1, 0});
         }},
        {"LocalMoveX", [&] { return Tweens::LocalMoveX(t, -2, 0.5f); },
         [&] { EXPECT_NEAR(t.localPosition().x, -2, 1e-4f); }},
        {"LocalMoveY", [&] { return Tweens::LocalMoveY(t, 3, 0.5f); },
         [&] { EXPECT_NEAR(t.localPosition().y, 3, 1e-4f); }},
        {"Scale",
         [&] {
             return Tweens::Scale(t, Vec3{2, 3, 1}, 0.5f);
         },
         [&] {
             ExpectNear(t.localScale(), {2, 3, 1});
         }},
        {"ScaleUniform", [&] { return Tweens::Scale(t, 0.0f, 0.5f); },
         [&] {
             ExpectNear(t.localScale(), {0, 0, 0});
         }},
        {"Rotate", [&] { return Tweens::Rotate(t, 90, 0.5f); },
         [&] { EXPECT_NEAR(t.rotation(), 90, 1e-3f); }},
        {"LocalRotate", [&] { return Tweens::LocalRotate(t, -45, 0.5f); },
         [&] { EXPECT_NEAR(t.localRotation(), -45, 1e-3f); }},
        {"ToFloat", [&] { return Tweens::To([&] { return f; }, [&](float x) { f = x; }, 7.0f, 0.5f); },
         [&] { EXPECT_FLOAT_EQ(f, 7); }},
        {"ToVec2",
         [&] {
             return Tweens::To([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{1, -1}, 0.5f);
         },
         [&] { EXPECT_EQ(v2, Vec2(1, -1)); }},
        {"ToVec3",
         [&] {
             return Tweens::To([&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{1, 2, 3}, 0.5f);
         },
         [&] { EXPECT_EQ(v3, Vec3(1, 2, 3)); }},
        {"ToColor",
         [&] {
             return Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color{0, 1, 0, 0.5f}, 0.5f);
         },
         [&] { EXPECT_EQ(c, Color(0, 1, 0, 0.5f)); }},
        {"Fade", [&] { return Tweens::Fade([&] { return c; }, [&](Color x) { c = x; }, 0.0f, 0.5f); },
         [&] { EXPECT_EQ(c.a, 0); }},
        {"Number", [&] { return Tweens::Number(10, 20, 0.5f, [&](float x) { f = x; }); },
         [&] { EXPECT_FLOAT_EQ(f, 20); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        int updates = 0, completes = 0;
        // OutBack overshoots its target on the way, so the end check also shows that the value
        // comes back to it. The counters are captured by reference and belong to this pass of the
        // loop, and the tween is over before they go out of scope.
        TweenHandle h =
            k.make().SetEase(Ease::OutBack).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
        EXPECT_TRUE(h.IsPlaying());
        EXPECT_FLOAT_EQ(h.Duration(), 0.5f);
        Advance(world, 0.25f);
        EXPECT_TRUE(h.IsActive());
        EXPECT_EQ(completes, 0);
        Advance(world, 0.25f);
        k.check();
        // Half a second is 32 frames of 1/64 s with one update in each, the finishing frame
        // included.
        EXPECT_EQ(updates, 32);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());
        // Runs on past the end to show that completion isn't reported again.
        Advance(world, 0.25f);
        EXPECT_EQ(completes, 1);
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheTweenStartsAndRotationTakesTheShortWay) {
    // From 350 to 10 the short way is 20 degrees forward, so half way through the turn the angle
    // is 360. The long way back would pass 180 at that moment.
    t.SetLocalRotation(350);
    Tweens::LocalRotate(t, 10, 1).SetEase(Ease::Linear);
    t.SetLocalPosition({2, 0, 0});
    Tweens::LocalMoveX(t, 4, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Advance(world, 0.25f);
    EXPECT_NEAR(t.localPosition().x, 2, 1e-5f);  // still waiting for its delay
    // Moves the object while the tween is still in its delay. A start value read at creation would
    // be 2 and give 3 at the half-way check; reading it when the delay ends gives 0 and therefore
    // 2.
    t.SetLocalPosition({0, 0, 0});
    Advance(world, 0.25f);
    EXPECT_NEAR(std::fmod(t.localRotation(), 360.0f), 0, 1e-3f);  // through 360, not back through 180
    Advance(world, 0.5f);
    EXPECT_NEAR(t.localPosition().x, 2, 1e-5f);  // started from 0 when the delay ended: half way to 4
    Advance(world, 0.5f);
    EXPECT_NEAR(t.localPosition().x, 4, 1e-5f);
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalsAndCallbacksOnOneTimeline) {
    std::vector<std::string> events;
    auto mark = [&](std::string what) {
        // The label is copied into the callback because the parameter is gone once mark returns;
        // events is captured by reference and outlives the sequence's run. The time stamps can be
        // compared as text only because the frame times are exact.
        return [&events, what] { events.push_back(what + "@" + std::to_string(Time::time())); };
    };
    float a = 0, b = 0, c = 0, d = 0;
    auto s = Tweens::Sequence();
    s.Append(Tweens::Number(0, 1, 0.5f, [&](float x) { a = x; }).OnComplete(mark("A")));  // 0 .. 0.5
    s.Join(Tweens::Number(0, 1, 0.25f, [&](float x) { b = x; }).OnComplete(mark("B")));   // 0 .. 0.25
    s.AppendCallback(mark("cb1"));                                                        // 0.5
    s.AppendInterval(0.25f);                                                              // to 0.75
    // Inserted at a fixed time, 0.125 to 0.25, so it neither waits for earlier entries nor moves
    // the point where the next Append goes.
    s.Insert(0.125f, Tweens::Number(0, 1, 0.125f, [&](float x) { c = x; }).OnComplete(mark("C")));
    s.InsertCallback(0.375f, mark("cb2"));
    s.Append(Tweens::Number(0, 1, 0.25f, [&](float x) { d = x; }).OnComplete(mark("D")));  // 0.75 .. 1
    s.OnComplete(mark("seq"));
    // Only the appended parts add up here: 0.5 + 0.25 + 0.25. The joined and inserted tweens lie
    // inside that span, and callbacks take no time.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

    Advance(world, 0.375f);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 0);
    Advance(world, 0.625f);
    // Entries that fall on the same moment keep a fixed order: B before C at 0.25, A before the
    // callback appended after it at 0.5, and the sequence's own completion after its last tween.
    std::vector<std::string> expected = {"B@0.250000",   "C@0.250000", "cb2@0.375000", "A@0.500000",
                                         "cb1@0.500000", "D@1.000000", "seq@1.000000"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, ChainedTweensInASequenceStartFromWhereThePreviousOneEnded) {
    t.SetLocalScale({0, 0, 0});
    auto s = Tweens::Sequence();
    s.Append(Tweens::Scale(t, 1.25f, 0.5f).SetEase(Ease::Linear));
    // Its start value has to be read when its turn comes. Half way through it the scale is then
    // (1.25 + 1) / 2 = 1.125; read at creation, while the scale was 0, it would give 0.5.
    s.Append(Tweens::Scale(t, 1.0f, 0.25f).SetEase(Ease::Linear));
    s.Append(Tweens::LocalMoveY(t, 100, 0.5f).SetEase(Ease::Linear));
    s.Insert(1.0f, Tweens::Number(1, 0, 0.25f, [](float) {}));
    // Set on the sequence alone, this makes the tweens inside it run on unscaled time too, so they
    // advance although the time scale is 0.
    s.SetUpdate(true);
    Time::SetTimeScale(0);
    Advance(world, 0.5f);
    EXPECT_NEAR(t.localScale().x, 1.25f, 1e-5f);
    Advance(world, 0.125f);
    EXPECT_NEAR(t.localScale().x, 1.125f, 1e-5f);
    // Total time is now 1.0. The move began at 0.75 after the two scales, so it is 0.25 s into its
    // 0.5 s and half way to 100.
    Advance(world, 0.375f);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.localPosition().y, 50, 1e-3f);
}

TEST_F(TweenTest, UnscaledTweensPlayWhileTheTimeScaleIsZeroAndScaledOnesWait) {
    float scaled = 0, unscaled = 0;
    Tweens::Number(0, 1, 0.5f, [&](float x) { scaled = x; });
    Tweens::Number(0, 1, 0.5f, [&](float x) { unscaled = x; }).SetUpdate(true);
    Time::SetTimeScale(0);
    Advance(world, 1);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    // At double speed a quarter second of steps is half a second of game time, exactly the waiting
    // tween's length. It would fall short if the frozen second had left it anywhere but at its
    // start.
    Time::SetTimeScale(2);
    Advance(world, 0.25f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, KillByTargetStopsWhereItIsOrCompletesAndCallbacksMayChangeTweens) {
    GameObject* other = GameObject::Create("other");
    int completed = 0, killed = 0, chained = 0;
    Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
        ++killed;
    });
    Tweens::Scale(t, 2.0f, 1).OnComplete([&] { ++completed; });
    // This callback runs inside the Kill call further down, so it kills and creates tweens while
    // that call is still under way. By then t has no tweens left, and its own Kill finds nothing.
    Tweens::LocalMoveX(other->transform(), 10, 1).OnComplete([&] {
        ++completed;
        Tweens::Kill(&t);                                        // from a callback: safe
        Tweens::Number(0, 1, 0.25f, [&](float) { ++chained; });  // runs from the next frame
    });
    Advance(world, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(&t));
    // Transform tweens take their transform as target without being told. The count covers the
    // move and the scale on t, not the tween on the other object.
    EXPECT_EQ(Tweens::Kill(&t), 2);
    EXPECT_FALSE(Tweens::IsTweening(&t));
    // A plain kill leaves the value where it was, half way to 10. It runs OnKill but not
    // OnComplete, and only one of the two tweens has an OnKill.
    EXPECT_NEAR(t.localPosition().x, 5, 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);

    EXPECT_EQ(Tweens::Kill(&other->transform(), true), 1);  // jumps to the end, completes at once
    EXPECT_EQ(other->transform().localPosition().x, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the chained number
    Advance(world, 0.5f);
    // The chained tween lasts 0.25 s, which is 16 updates, and then ends even though 32 frames are
    // stepped.
    EXPECT_EQ(chained, 16);

    float alpha = 1;
    // A getter and setter name no object, so SetTarget supplies the key by which Kill can find
    // this tween.
    Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1).SetTarget(other);
    EXPECT_EQ(Tweens::Kill(other, true), 1);
    EXPECT_EQ(alpha, 0);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCompletingThem) {
    GameObject* victim = GameObject::Create("victim");
    GameObject* owner = GameObject::Create("owner");
    int completed = 0, killed = 0;
    TweenHandle move = Tweens::Move(victim->transform(), {5, 5, 0}, 1).OnComplete([&] { ++completed; });
    move.OnKill([&] { ++killed; });
    float x = 0;
    TweenHandle value =
        Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1).SetTarget(owner).OnComplete([&] {
            ++completed;
        });
    auto s = Tweens::Sequence();
    s.Append(Tweens::Number(0, 1, 0.5f, [](float) {}));
    // Not started yet when its target is destroyed at 0.25 s, since it is due at 0.5. Losing the
    // target of one entry still ends the whole sequence.
    s.Append(Tweens::Scale(victim->transform(), 2.0f, 0.5f));
    s.OnComplete([&] { ++completed; });
    Advance(world, 0.25f);
    Destroy(victim);
    Destroy(owner);
    // Longer than any of these tweens had left, so a survivor would have completed and raised the
    // count.
    Advance(world, 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndEndlessLoopsRunUntilKilled) {
    float yoyo = -1, restart = -1;
    Tweens::Number(0, 1, 0.5f, [&](float v) { yoyo = v; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Tweens::Number(0, 1, 0.5f, [&](float v) { restart = v; }).SetEase(Ease::Linear).SetLoops(2);
    struct Sample {
        float at, yoyo, restart;
    };
    // The two loop types part at the turn. At 0.5 the yoyo is at its peak of 1, while the
    // restarting one has already jumped back to 0 for its second run. At 1.0 the yoyo is back at 0
    // and the other has finished at 1.
    const Sample samples[] = {{0.25f, 0.5f, 0.5f}, {0.5f, 1, 0}, {0.75f, 0.5f, 0.5f}, {1.0f, 0, 1}};
    float now = 0;
    for (const Sample& s : samples) {
        Advance(world, s.at - now);
        now = s.at;
        EXPECT_NEAR(yoyo, s.yoyo, 1e-5f) << s.at;
        EXPECT_NEAR(restart, s.restart, 1e-5f) << s.at;
    }

    int completed = 0;
    TweenHandle pulse =
        Tweens::Scale(t, 1.25f, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    EXPECT_TRUE(std::isinf(pulse.Duration()));
    Advance(world, 10);
    EXPECT_TRUE(pulse.IsPlaying());
    EXPECT_NEAR(t.localScale().x, 1, 1e-4f);  // an even number of runs: back at the start
    pulse.Kill(true);                         // endless loops have no end to jump to
    EXPECT_EQ(completed, 0);

    std::vector<int> calls;
    auto s = Tweens::Sequence();
    // The interval gives each run a length of 0.25 s, with one callback at its start and one at
    // its end. Three runs take 0.75 s, so a fourth would show up within the second that is
    // stepped.
    s.AppendCallback([&] { calls.push_back(0); });
    s.AppendInterval(0.25f);
    s.AppendCallback([&] { calls.push_back(1); });
    s.SetLoops(3);
    Advance(world, 1);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST(CatmullRomPathTest, PassesThroughEveryPointAtAnEvenPace) {
    std::vector<Vec3> points = {{7, -5, 0}, {1, -0.5f, 0}, {0, 0, 0}, {-3, 1, 0}};
    CatmullRomPath path(points, 10);
    // PointAt takes a fraction of the whole length, so a knot's distance along the curve is
    // divided by that length first.
    for (size_t i = 0; i < points.size(); ++i)
        ExpectNear(path.PointAt(path.KnotDistance(i) / path.Length()), points[i]);
    // Equal fractions cover equal arc lengths, however different the segments are in length.
    float shortest = 1e9f, longest = 0;
    // Cuts the path into 50 equal fractions and measures each by adding up 20 short chords, which
    // come close to the true arc. The points lie about 7.5, 1.1 and 3.2 apart, so a pace set per
    // segment would give very uneven results.
    for (int i = 0; i < 50; ++i) {
        float arc = 0;
        Vec3 prev = path.PointAt(i / 50.0f);
        for (int k = 1; k <= 20; ++k) {
            Vec3 p = path.PointAt((i + k / 20.0f) / 50.0f);
            arc += Vec3::Distance(prev, p);
            prev = p;
        }
        shortest = std::min(shortest, arc);
        longest = std::max(longest, arc);
    }
    EXPECT_LT(longest / shortest, 1.15f);
}

TEST_F(TweenTest, PathTweenFollowsTheCurveThroughItsPointsToTheLast) {
    t.SetLocalPosition({7, -5, 0});
    std::vector<Vec3> points = {{1, -0.5f, 0}, {0, 0, 0}};
    Tweens::LocalPath(t, points, 1).SetEase(Ease::Linear);
    float nearest = 1e9f;
    // Finer steps than kStep are needed to catch the pass through the middle point. The route is
    // at least 8.6 units long, so a frame covers about 0.034 and one of them lands close by. At
    // 1/64 s a frame would cover 0.135 and could miss the point by more than 0.05.
    for (int i = 0; i < 256; ++i) {
        world.Step(1 / 256.f);
        nearest = std::min(nearest, Vec3::Distance(t.localPosition(), points[0]));
    }
    EXPECT_LT(nearest, 0.05f);
    ExpectNear(t.localPosition(), {0, 0, 0});
}

TEST_F(TweenTest, ShakeMovesWithinItsStrengthAndReturnsToTheOrigin) {
    // A fixed seed makes the random offsets the same in each run, so the bounds below can't pass
    // or fail by chance.
    Random::Shared().Seed(7);
    Vec3 origin{3, 4, -10};
    t.SetLocalPosition(origin);
    Tweens::ShakePosition(t, 0.25f, 0.3f, 20, 15, true);
    float farthest = 0;
    // Sixteen frames are exactly the 0.25 s of the shake, so the position checked after the loop
    // is the one left by its last frame.
    for (int i = 0; i < 16; ++i) {
        world.Step(kStep);
        float d = Vec3::Distance(t.localPosition(), origin);
        EXPECT_LE(d, 0.3f + 1e-4f);
        farthest = std::max(farthest, d);
    }
    // Without this, a shake that never moved the object would pass too.
    EXPECT_GT(farthest, 0.05f);
    ExpectNear(t.localPosition(), origin, 1e-5f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenWorldTest, TweensEndWithTheirWorldAndANewWorldStartsClean) {
    TweenHandle old;
    // Declared outside both worlds because the tweens write to it by reference.
    float value = 0;
    {
        World first;
        old = Tweens::Number(0, 1, 1, [&](float v) { value = v; });
        first.Step(0.5f);
        EXPECT_TRUE(old.IsActive());
    }
    EXPECT_FALSE(old.IsActive());
    World second;
    TweenHandle fresh = Tweens::Number(0, 2, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    old.Kill();  // a stale handle is ignored
    second.Step(0.5f);
    // Killing through the old handle must not touch the tween of the new world. That one is then
    // half way to 2, hence the value of 1.
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, NestedSequencesRunBackwardsInAYoyoPauseAndEndWithTheirParent) {
    float a = -1, b = -1;
    int passed = 0;
    auto inner = Tweens::Sequence();
    inner.Append(Tweens::Number(0, 1, 0.25f, [&](float v) { a = v; }).SetEase(Ease::Linear));
    inner.AppendCallback([&] { ++passed; });
    TweenHandle last = Tweens::Number(0, 1, 0.25f, [&](float v) { b = v; }).SetEase(Ease::Linear);
    auto outer = Tweens::Sequence();
    // A sequence goes in like a single tween of its own length: inner fills 0 to 0.25 and last
    // fills 0.25 to 0.5. One pass takes 0.5 s, and the yoyo doubles it to 1.
    outer.Append(inner);
    outer.Append(last);
    outer.SetLoops(2, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    struct Sample {
        float at, a, b;
    };
    // After 0.5 the timeline runs backwards. At 0.75 it is back at position 0.25, where b has
    // returned to 0 and a is still 1; at 0.875 it is at 0.125, half way through inner, so a is
    // 0.5.
    const Sample samples[] = {{0.25f, 1, 0}, {0.5f, 1, 1}, {0.75f, 1, 0}, {0.875f, 0.5f, 0}};
    float now = 0;
    for (const Sample& s : samples) {
        Advance(world, s.at - now);
        now = s.at;
        EXPECT_NEAR(a, s.a, 1e-5f) << s.at;
        EXPECT_NEAR(b, s.b, 1e-5f) << s.at;
    }
    EXPECT_EQ(passed, 1);  // callbacks fire on the way forward only

    outer.Pause();
    Advance(world, 0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_FALSE(outer.IsPlaying());
    last.Kill();  // refused: it belongs to the sequence
    EXPECT_TRUE(last.IsActive());
    outer.Kill();
    EXPECT_FALSE(last.IsActive());
    EXPECT_FALSE(inner.IsActive());
}
