#pragma once
// Sea rubbish, so it reads as junk at a glance: dull colours, rust, dents, a strand of weed.
#include <cairo.h>

#include <string>

#include "Rng.h"

namespace cg {

// Picks the kind from words in the icon name (can, boot, bottle, bag, tyre, bone, net, jar, oar,
// lantern, kite, bucket, anchor, plank, barrel, sail, ring, chain, helmet); `index` picks one
// when the name says nothing. Draws into a unit box.
void DrawDebris(cairo_t* cr, const std::string& icon, int index, double lw, Rng& rng);

}  // namespace cg
