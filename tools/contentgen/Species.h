#pragma once
// What an icon name tells about the creature: "moray" is an eel, "stingray" a ray, "pearlred" a
// red carp. Names the list does not know keep the shape their place in the table gives them.
#include <string_view>

namespace cg {

enum class Creature {
    None,
    Ray,
    Squid,
    Octopus,
    Crab,
    Lobster,
    Jellyfish,
    Turtle,
    Seahorse,
    Urchin,
    Nautilus
};

struct SpeciesHint {
    int family = -1, variant = -1;  // fish silhouette (see FishShape); -1: from the table order
    int pattern = -1;               // a Pattern value; -1: the variant's own
    Creature creature = Creature::None;
    double hue = -1, sat = -1, val = -1;  // colour; -1: the area palette's
    bool shark = false, sail = false, lure = false, whiskers = false, glow = false, fangs = false;
};

SpeciesHint LookUpSpecies(std::string_view icon);

}  // namespace cg
