#pragma once
// The colours of each sea area: 0 a sunny bay, 1 a jade reef with dragon motifs, 2 a stormy night sea.
#include <vector>

#include "Color.h"

namespace cg {

constexpr int kAreaCount = 3;

struct Palette {
    Color skyTop, skyBottom;
    Color seaTop, seaMid, seaDeep;  // turquoise at the surface down to deep navy
    Color rock, sand, weed;
    Color accent;   // warm main-action colour of the area
    Color accent2;  // second accent (gold on the reef, lightning yellow at night)
    Color foam;
    std::vector<double> fishHues;  // hue turns the area's fish cycle through
    double fishSat, fishVal;
    bool night;   // glowing spots, moonlight
    bool dragon;  // whiskers, cloud scrolls, red and gold trims
};

// Areas outside 0..2 get the first area's palette.
const Palette& AreaPalette(int area);

}  // namespace cg
