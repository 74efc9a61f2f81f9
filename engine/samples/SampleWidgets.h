#pragma once
// Every UI widget on one screen, with Chinese and English texts: buttons (one locked), a toggle, a
// slider, filled bars and a radial cool-down, a sliced rounded panel, rich text, a scroll list, a
// grid, a fading group, a pop-up that swallows taps and a world-space label.
#include "engine/core/World.h"

namespace eng::samples {

void BuildWidgets(Scene& scene);

}  // namespace eng::samples
