#pragma once
// Soft light for the screens' big moments: a glow that fades from its middle to nothing (behind a
// reward, an unlocked gear or a bought level) instead of a flat disc, and four-pointed sparkles
// that twinkle while their parent shows (the perfect scrape).
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
}

namespace SoftLight {

// White, full in the middle, falling off smoothly to clear at the edge; tint it with the image colour.
std::shared_ptr<eng::Sprite> Glow();
// A white four-pointed star with a soft halo.
std::shared_ptr<eng::Sprite> Sparkle();

// A glow picture under `parent` that never takes taps.
eng::Image* AddGlow(eng::GameObject* parent, eng::Vec2 size, eng::Vec2 pos, eng::Color color);

}  // namespace SoftLight

// Pulses and turns a sparkle while it is shown, in real time, from a phase of its own.
class Twinkle : public eng::Component {
public:
    static constexpr float kPeriod = 0.9f;
    float phase = 0;  // 0 … 1 of a period
    float size = 1;   // the largest scale

    void OnEnable() override;
    void Update() override;
    // Scale at `t` seconds into a showing: grows in from 0, then pulses between 40 % and 100 %.
    float ScaleAt(float t) const;

private:
    float shown_ = 0;
};
