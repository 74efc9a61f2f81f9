#pragma once
// Sample scene of the tile map: a sea bed of cells cut from one shipped picture (the sand and weed
// strip of the first sea area), laid out along a rolling height line, with the camera scrolling
// over it. Every cell is drawn by the one Tilemap renderer.
#include "engine/core/World.h"

namespace eng::samples {

// The picture the tiles are cut from: tiles across, 9 pieces wide and 2 high.
constexpr const char* kSampleTilePicture = "Image/scene/0/seabed";

void BuildSampleTilemap(Scene& scene);

}  // namespace eng::samples
