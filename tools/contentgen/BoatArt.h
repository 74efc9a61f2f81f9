#pragma once
// The boats of the ship skins, ids 0 … kShipCount − 1, side view with the bow to the right, drawn
// into a box of `w` × `h` user units; the deck is at 62% of the height, the keel at 92%.
#include <cairo.h>

namespace cg {

constexpr int kShipCount = 7;

void DrawBoat(cairo_t* cr, int ship, double w, double h);

}  // namespace cg
