#pragma once
// The sea map's chart "Image/map/map_bg": water from the sunny bay (bottom left) through the jade
// reef (right) to the stormy night sea (top left), the dotted route between the three area spots,
// islands, a compass rose and a rounded frame. No words: the map window draws the names.
#include "Catalog.h"

namespace cg {

void AddMapPictures(Catalog& catalog);

}  // namespace cg
