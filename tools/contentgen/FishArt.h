#pragma once
// Fish pictures. A fish is built from a body profile, fins, a pattern and an eye; its silhouette
// family (long, round, flat, spiny) and variant come from its place among the area's fish, so
// neighbours in the album never share a shape. Higher stars make it larger and shinier.
#include <cairo.h>

#include "Catalog.h"
#include "FishTable.h"
#include "Rng.h"

namespace cg {

// `rank` is the fish's index among its area's swimming fish (types 1 and 2) in id order.
PictureSize FishPictureSize(const FishRow& row, int rank, int area);
void DrawFish(cairo_t* cr, PictureSize size, const FishRow& row, int rank, int area, Rng& rng);

// The album's "not caught yet" picture: a plain dark silhouette with a question mark.
constexpr PictureSize kUnknownFishSize{360, 220};
void DrawUnknownFish(cairo_t* cr, PictureSize size);

}  // namespace cg
