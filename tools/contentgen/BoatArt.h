#pragma once
// The six boats (ship skins), side view with the bow to the right, drawn into a box of
// `w` × `h` user units; the deck is at 62% of the height, the keel at 92%.
#include <cairo.h>

namespace cg {

constexpr int kShipCount = 6;

void DrawBoat(cairo_t* cr, int ship, double w, double h);

}  // namespace cg
