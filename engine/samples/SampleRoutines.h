#pragma once
// Sample scene of the routines: one waits in steps of game time, one waits until a moving ball has
// passed the flag, and one is cancelled before its wait is over, so its last step never runs.
#include "engine/core/World.h"

namespace eng::samples {

void BuildSampleRoutines(Scene& scene);

}  // namespace eng::samples
