#pragma once
// Easing curves for tweens. Each maps progress t in [0, 1] to an eased fraction with f(0) = 0 and
// f(1) = 1; the Back and Elastic curves overshoot in between.
namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The overshoot of the Back curves ("the standard back ease": about 10 % past the end).
constexpr float kBackOvershoot = 1.70158f;

// t is clamped to [0, 1].
float EaseValue(Ease ease, float t);

}  // namespace eng
