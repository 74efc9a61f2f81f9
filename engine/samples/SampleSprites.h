#pragma once
// Sample scene of the rendering pieces: sprites (tint, mirroring, sorting), a scrolling material,
// a tile map with per-cell colour and turn, a line and a trail, and the darkness overlay whose
// clear circle follows the hook. Everything is drawn from generated pictures, no asset files.
#include "engine/core/World.h"

namespace eng::samples {

void BuildSampleSprites(Scene& scene);

}  // namespace eng::samples
