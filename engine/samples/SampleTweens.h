#pragma once
// Sample scene of the tweens: one dot per ease running the same move side by side, a sequence
// (move, grow while turning, settle, then a callback) and two endless loops (a yoyo pulse and a
// spin). Tap anywhere to play the eases and the sequence again.
#include "engine/core/World.h"

namespace eng::samples {

// Where every ease dot ends its move (world x).
constexpr float kTweenEndX = 3.2f;

void BuildSampleTweens(Scene& scene);

}  // namespace eng::samples
