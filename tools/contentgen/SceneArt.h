#pragma once
// Scene pictures: per-area backdrops ("Image/scene/{area}/..."), boats and ship previews, the
// player's hook, line and knife pieces, the scraping stage and its tiles, lightning frames of
// the stormy sea and the loading covers ("Image/loading/cover_{area}").
#include "Catalog.h"

namespace cg {

constexpr int kLightningFrames = 6;

void AddScenePictures(Catalog& catalog);

}  // namespace cg
