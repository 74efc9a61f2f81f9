#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/tween/Tween.h"
#include "engine/tween/internal/TweenCore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIFactory.h"

using namespace eng;

namespace {

// What one world holds for the test: a falling ball, a canvas, a tween and its value.
struct Contents {
    Ref<GameObject> ball;
    Ref<Canvas> canvas;
    TweenHandle tween;
    float value = -1;
};

void Fill(World& world, Contents& c, Vec2 gravity, const char* date) {
    World::CurrentScope scope(world);
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    ball->AddComponent<Rigidbody2D>();
    Physics2D::SetGravity(gravity);
    c.ball = ball;
    c.canvas = UIFactory::CreateCanvas("ui", 0);
    c.tween = Tweens::Number(0, 10, 1, [&c](float v) { c.value = v; }).SetEase(Ease::Linear);
    Random::Shared().Seed(99);
    Clock::Set(*Clock::Parse(date));
}

}  // namespace

// Two worlds side by side share nothing a world owns: each steps its own physics, tweens, clock,
// random draws and UI; a handle of one is refused by the other (even with the same slot and
// generation); and the survivor carries on untouched when the other ends.
TEST(WorldTest, TwoWorldsSideBySideShareNothingAndOneOutlivesTheOther) {
    auto first = std::make_unique<World>();
    World second;  // current from here on
    Contents a, b;
    Fill(*first, a, {0, -10}, "2026-01-01T00:00:00");
    Fill(second, b, {0, 0}, "2030-06-01T12:00:00");
    ASSERT_TRUE(a.ball && b.ball && a.canvas && b.canvas);

    // Same slot, same generation, different worlds: only the owner resolves it.
    const Handle ha = a.ball.handle(), hb = b.ball.handle();
    EXPECT_EQ(ha.index, hb.index);
    EXPECT_EQ(ha.generation, hb.generation);
    EXPECT_EQ(first->Resolve(hb), nullptr);
    EXPECT_EQ(second.Resolve(ha), nullptr);
    EXPECT_EQ(first->tweens().Resolve(b.tween), nullptr);
    EXPECT_EQ(second.tweens().Resolve(a.tween), nullptr);
    EXPECT_NE(a.ball.Get(), b.ball.Get());  // each Ref finds its own world's object

    // Only the first world steps: its ball falls, its tween runs, its clock moves.
    const float y0 = b.ball->transform().position().y;
    for (int i = 0; i < 30; ++i) first->Step(1 / 60.f);
    EXPECT_LT(a.ball->transform().position().y, y0 - 0.5f);
    EXPECT_FLOAT_EQ(b.ball->transform().position().y, y0);
    EXPECT_NEAR(a.value, 5, 0.01f);
    EXPECT_LT(b.value, 0);  // not even started
    EXPECT_EQ(World::CurrentOrNull(), &second);
    EXPECT_EQ(Clock::NowLocal().year, 2030);  // the current world's clock did not move
    float firstDraw = 0;
    {
        World::CurrentScope scope(*first);
        EXPECT_NEAR(Clock::NowUnix() - Clock::FromLocal(*Clock::Parse("2026-01-01T00:00:00")), 0.5, 1e-6);
        // Each world draws its own sequence: the first's draws leave the second's generator alone.
        firstDraw = Random::Shared().Value();
        Random::Shared().Value();
    }
    EXPECT_FLOAT_EQ(Random::Shared().Value(), firstDraw);

    // Each event system knows only its own world's canvases; each physics world its own bodies.
    EXPECT_EQ(first->eventSystem().SortedCanvases(), std::vector<Canvas*>{a.canvas.Get()});
    EXPECT_EQ(second.eventSystem().SortedCanvases(), std::vector<Canvas*>{b.canvas.Get()});
    EXPECT_EQ(first->physics().bodyCount(), 1u);
    EXPECT_EQ(second.physics().bodyCount(), 1u);
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    first.reset();
    EXPECT_EQ(World::CurrentOrNull(), &second);
    EXPECT_FALSE(a.ball);
    EXPECT_FALSE(a.tween.IsActive());
    a.tween.Kill();  // a handle of an ended world is ignored
    ASSERT_TRUE(b.ball && b.tween.IsActive());
    for (int i = 0; i < 30; ++i) second.Step(1 / 60.f);
    EXPECT_NEAR(b.value, 5, 0.01f);
    EXPECT_FLOAT_EQ(b.ball->transform().position().y, y0);  // no gravity in this world
    EXPECT_EQ(second.eventSystem().SortedCanvases(), std::vector<Canvas*>{b.canvas.Get()});
    EXPECT_EQ(Clock::NowLocal().year, 2030);
}
