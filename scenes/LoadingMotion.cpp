/*
 * Moves decorative pictures whose place is worked out afresh from the elapsed time. Build creates
 * the images, records a start, speed, bob and phase for each, and calls Place once so that they
 * stand in position before the first Update. After that Update advances the clock and Place asks
 * At where each mover belongs. No position is carried from one frame to the next, so a long frame
 * causes a jump but no lasting error.
 */
#include "scenes/LoadingMotion.h"

#include <cmath>

#include "engine/platform/Assets.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "scenes/UiSkin.h"

namespace {

float Wrap(float v, float lo, float hi) {
    const float span = hi - lo;
    // fmod keeps the sign of its first argument, so a value below lo leaves a negative remainder
    // that needs one span added. With lo -700 and hi 700, -750 gives -50, then 1350, and comes out
    // as 650.
    float r = std::fmod(v - lo, span);
    if (r < 0) r += span;
    return lo + r;
}

}  // namespace

LoadingMotion* LoadingMotion::Build(eng::GameObject* parent) {
    auto* motion = parent->AddComponent<LoadingMotion>();
    // Bubbles: small, pale, rising at their own pace.
    const struct {
        float x, y, size, rise;
    } bubbles[] = {{-420, -700, 34, 170}, {-260, -200, 22, 120}, {-90, -520, 28, 150}, {60, 100, 18, 110},
                   {210, -820, 40, 190},  {350, -350, 24, 135},  {440, 300, 30, 160}, {-350, 420, 20, 125}};
    for (const auto& b : bubbles) {
        eng::Image* dot = eng::UIFactory::CreateImage(parent, "Bubble", {b.size, b.size}, UiSkin::Dot(),
                                                      eng::Color{1, 1, 1, 0.35f});
        dot->raycastTarget = false;
        motion->movers.push_back({dot->gameObject(), {b.x, b.y}, {0, b.rise}, 14, b.x * 0.01f});
    }
    // Fish: the shallow sea's own, in silhouette, swimming across the lower half.
    const struct {
        const char* picture;
        float y, width, speed;
    } fish[] = {{"Image/fish/0/1/clownfish", -300, 200, 90}, {"Image/fish/0/1/bluetang", -560, 160, -70},
                {"Image/fish/0/1/angler", 60, 240, 55}};
    for (const auto& f : fish) {
        auto sprite = eng::Assets::LoadSprite(f.picture);
        // A missing or zero-width picture falls back to 0.6, which also avoids a division by zero.
        const float aspect = sprite && sprite->size().x > 0 ? sprite->size().y / sprite->size().x : 0.6f;
        eng::Image* image = eng::UIFactory::CreateImage(parent, "Fish", {f.width, f.width * aspect}, sprite,
                                                        eng::Color{0.08f, 0.25f, 0.38f, 0.45f});
        image->raycastTarget = false;
        // A picture faces left; one swimming right turns round.
        if (f.speed > 0) image->transform().SetLocalScale({-1, 1, 1});
        motion->movers.push_back({image->gameObject(), {f.speed > 0 ? -300.0f : 300.0f, f.y}, {f.speed, 0}, 22, f.y});
    }
    motion->Place();
    return motion;
}

eng::Vec2 LoadingMotion::At(const Mover& m, float t) {
    const float margin = 160;
    eng::Vec2 p{m.start.x + m.speed.x * t, m.start.y + m.speed.y * t};
    // The margin hides the jump from one edge to the other: half of the widest fish is 120, so at
    // 160 past the edge it is fully outside.
    p.x = Wrap(p.x, -kWidth / 2 - margin, kWidth / 2 + margin);
    p.y = Wrap(p.y, -kHeight / 2 - margin, kHeight / 2 + margin);
    // Bubbles sway sideways; fish bob up and down.
    const float sway = m.bob * std::sin(t * 2.2f + m.phase);
    if (m.speed.y != 0)
        p.x += sway;
    else
        p.y += sway;
    return p;
}

void LoadingMotion::Place() {
    for (const Mover& m : movers)
        if (m.object) eng::RectTransform::Of(*m.object).SetAnchoredPosition(At(m, t_));
}

void LoadingMotion::Update() {
    t_ += eng::Time::unscaledDeltaTime();
    Place();
}
