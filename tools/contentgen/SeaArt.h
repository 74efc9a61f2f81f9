#pragma once
// Backdrops of a sea area, each drawn into a box of `w` × `h` user units from the origin:
// sky, the sea from its turquoise surface to deep navy, the wave line, the sea bed, rocks and
// the side walls. Strips marked tileable repeat seamlessly along their long side.
#include <cairo.h>

#include "Rng.h"

namespace cg {

void DrawSky(cairo_t* cr, int area, double w, double h);
void DrawSeaSurface(cairo_t* cr, int area, double w, double h);
void DrawSeaDeep(cairo_t* cr, int area, double w, double h, Rng& rng);
void DrawSeaAbyss(cairo_t* cr, int area, double w, double h, Rng& rng);  // tileable both ways
void DrawWaves(cairo_t* cr, int area, double w, double h, Rng& rng);     // tileable across
void DrawSeabed(cairo_t* cr, int area, double w, double h, Rng& rng);    // tileable across
void DrawRock(cairo_t* cr, int area, int variant, double w, double h, Rng& rng);
void DrawWall(cairo_t* cr, int area, bool left, double w, double h);  // tileable down

}  // namespace cg
