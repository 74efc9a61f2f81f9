#pragma once
// Sound effects "Sound/{clip}" under the clip names the game plays, and the two music loops
// "Sound/AboveWater" and "Sound/UnderWater". Effects are soft and under half a second; thunder
// rolls for about 1.5 s.
#include "Catalog.h"

namespace cg {

void AddSounds(Catalog& catalog);

// Music is built as an exact whole number of bars so it loops without a seam.
std::vector<float> MusicAboveWater();
std::vector<float> MusicUnderWater();

}  // namespace cg
