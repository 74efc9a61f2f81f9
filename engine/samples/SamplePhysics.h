#pragma once
// Sample scene of the 2D physics: dynamic bodies (discs and boxes) fall under gravity onto a static
// slope, roll into a basin and pass through a trigger that turns green and counts who entered.
// Tap anywhere to drop another body.
#include "engine/core/World.h"

namespace eng::samples {

void BuildSamplePhysics(Scene& scene);

}  // namespace eng::samples
