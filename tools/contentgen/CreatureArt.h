#pragma once
// Sea creatures in the fish tables that are not fish: rays, squid, octopus, crabs, lobsters,
// jellyfish, turtles, seahorses, urchins and nautilus. Same style and star rules as the fish.
#include <cairo.h>

#include "Catalog.h"
#include "Color.h"
#include "Species.h"

namespace cg {

PictureSize CreatureSize(Creature creature, int star);
// `glow` adds glowing spots (night sea, electric ray).
void DrawCreature(cairo_t* cr, PictureSize size, Creature creature, Color base, int star, bool glow,
                  Rng& rng);

}  // namespace cg
