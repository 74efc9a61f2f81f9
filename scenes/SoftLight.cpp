/*
 * Paints two soft light sprites in code and animates sparkles. Glow and Sparkle each draw on a
 * ShapePainter, turn it into a texture and wrap that in a sprite; AddGlow places the glow as a
 * tinted picture that lets taps through. Twinkle works on its own object's transform, driven by
 * the time since it was last enabled.
 */
#include "scenes/SoftLight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Image.h"
#include "scenes/ShapePainter.h"
#include "scenes/UiBuild.h"
#include "scenes/UiSkin.h"

namespace SoftLight {

namespace {

std::shared_ptr<eng::Sprite> MakeSprite(const std::shared_ptr<eng::Texture>& texture, const char* name) {
    eng::SpriteDef def;
    def.pixelsPerUnit = UiSkin::kArtPixelsPerUnit;
    def.name = name;
    return eng::Sprite::Create(texture, def);
}

// A disc of `color` whose alpha falls from `peak` in the middle to nothing at `radius`, as a
// smooth bell (`smooth`) or a quick fade (k squared).
void Falloff(ShapePainter& p, eng::Vec2 centre, float radius, eng::Color color, float peak, bool smooth) {
    // The circle only limits the painted area. The paint's alpha already reaches zero at the rim,
    // so the edge needs no feather.
    p.Fill([centre, radius](eng::Vec2 q) { return ShapePainter::Circle(q, centre, radius); },
           [=](eng::Vec2 q) {
               const float d = std::hypot(q.x - centre.x, q.y - centre.y) / radius;
               // Halfway out k is 0.5: the smooth curve then gives half the peak, the quick one a
               // quarter.
               const float k = std::clamp(1.0f - d, 0.0f, 1.0f);
               return eng::Color{color.r, color.g, color.b, peak * (smooth ? k * k * (3 - 2 * k) : k * k)};
           },
           0);
}

}  // namespace

std::shared_ptr<eng::Sprite> Glow() {
    return eng::Assets::MadeSprite("SoftLight/glow", [] {
        constexpr int kSize = 128;
        ShapePainter p(kSize, kSize);
        // Most of the light in the middle, nothing at the rim.
        Falloff(p, {kSize * 0.5f, kSize * 0.5f}, kSize * 0.5f, eng::Color::White(), 1, true);
        return MakeSprite(p.ToTexture("soft_glow"), "soft_glow");
    });
}

std::shared_ptr<eng::Sprite> Sparkle() {
    return eng::Assets::MadeSprite("SoftLight/sparkle", [] {
        constexpr int kSize = 96;
        constexpr float c = kSize * 0.5f;
        ShapePainter p(kSize, kSize);
        Falloff(p, {c, c}, c * 0.45f, {1, 0.97f, 0.8f, 1}, 0.6f, false);
        // Four points: a star of two thin diamonds, thinning towards the tips.
        auto star = [](eng::Vec2 q) {
            const float x = std::abs(q.x - c) / c, y = std::abs(q.y - c) / c;
            // Along an axis the smaller sum is the plain distance, so a tip reaches 0.95 of the
            // half size. On the diagonal it is 8 times x, so the edge is already at about 0.12,
            // which pinches the star between its points.
            const float arm = std::min(x + y * 7.0f, y + x * 7.0f);
            return (arm - 0.95f) * c;
        };
        p.Fill(star, eng::Color{1, 1, 0.92f, 1}, 1.5f);
        return MakeSprite(p.ToTexture("soft_sparkle"), "soft_sparkle");
    });
}

eng::Image* AddGlow(eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos, eng::Color color) {
    eng::Image* glow = UiBuild::Picture(parent, "Glow", Glow(), size, pos, color);
    glow->raycastTarget = false;
    return glow;
}

}  // namespace SoftLight

void Twinkle::OnEnable() {
    // Restarts the growth each time the object is enabled. The zero scale keeps the old size from
    // flashing up before the first Update.
    shown_ = 0;
    transform().SetLocalScale({0, 0, 1});
}

float Twinkle::ScaleAt(float t) const {
    // Grows from nothing to full in the first quarter second; after that only the wave acts,
    // swinging the scale between 0.4 and 1.0 times `size`. `phase` counts in whole periods, so 0.5
    // puts two sparkles in opposite swing.
    const float grow = std::clamp(t / 0.25f, 0.0f, 1.0f);
    const float wave = 0.5f + 0.5f * std::sin((t / kPeriod + phase) * 6.2831853f);
    return size * grow * (0.4f + 0.6f * wave);
}

void Twinkle::Update() {
    // Unscaled time keeps the sparkle moving while game time is slowed or stopped.
    shown_ += eng::Time::unscaledDeltaTime();
    const float s = ScaleAt(shown_);
    transform().SetLocalScale({s, s, 1});
    transform().SetLocalRotation(shown_ * 40.0f + phase * 90.0f);
}
