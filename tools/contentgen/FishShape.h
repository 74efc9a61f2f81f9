#pragma once
// The geometry of one fish in design units (body length 1, nose at x = 0, facing left):
// outline points of the body, fins and spikes, and where the eye, gill and mouth go.
#include <vector>

#include "FishTable.h"
#include "Species.h"

namespace cg {

struct Pt {
    double x = 0, y = 0;
};

enum class Family { Long, Round, Flat, Spiny };
enum class Pattern { Plain, Stripes, Spots, Band, Scales, Patches, Chevrons, Glow, Waves };

// A fin is a strip between its base (on the body) and its outer edge, point for point;
// rays are drawn between matching points.
struct Fin {
    std::vector<Pt> base, edge;
    bool rays = true;
    bool translucent = false;
};

struct FishShape {
    Family family = Family::Round;
    int variant = 0;
    Pattern pattern = Pattern::Plain;
    std::vector<Pt> body;                 // closed outline, clockwise from the nose
    std::vector<Fin> backFins;            // drawn behind the body (tail, dorsal, anal)
    std::vector<Fin> frontFins;           // drawn over it (pectoral)
    std::vector<std::vector<Pt>> spikes;  // closed spine triangles behind the body
    Pt eye, eye2;                         // eye2.x < 0 when there is one eye
    double eyeRadius = 0.05;
    Pt gillTop, gillBottom;
    Pt mouth;
    double bill = 0;  // length of a needle beak in front of the nose
    bool whiskers = false, lure = false, shark = false, fangs = false;
    double minX = 0, minY = 0, maxX = 1, maxY = 0;  // bounding box including everything

    void Grow(Pt p);
};

// Family, variant, fins and pattern from the species hint, else from the rank; proportions
// nudged by id so repeats vary.
FishShape MakeFishShape(const FishRow& row, int rank, int area, const SpeciesHint& hint = {});

}  // namespace cg
