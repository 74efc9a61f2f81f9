/*
 * Turns an icon name into hints for drawing the creature: its kind or fish silhouette, pattern,
 * colour and extra features. Fish, Beast and With are small builders that fill the table of known
 * words. LookUpSpecies walks that table in order and copies the hint of the first word contained
 * in the name, then turns to the colour words if the species left its colour open. Whatever is
 * still -1 or None afterwards is for the caller to settle. Both tables are constant, so a lookup
 * changes nothing but its own result.
 */
#include "Species.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace cg {

namespace {

// Families: 0 long (0 barracuda, 1 eel, 2 garfish), 1 round (0 puffer, 1 goldfish, 2 bream),
// 2 flat (0 angelfish, 1 flounder, 2 discus), 3 spiny (0 lionfish, 1 spiny puffer, 2 scorpionfish).
// Patterns: 0 plain, 1 stripes, 2 spots, 3 band, 4 scales, 5 patches, 6 chevrons, 7 glow, 8 waves.
struct Entry {
    // Must be lower case, since the name is lowered before the search. It may match anywhere in
    // the name, so "eel" also fits "gulpereel", which therefore has to stand further up.
    const char* word;
    // Copied whole on a match; the hints of two matching words are not merged.
    SpeciesHint hint;
};

// Describes a fish and leaves creature at None. An argument left at -1 stays open: Fish(1, 1, 4)
// fixes the shape and the scales but lets the name choose the colour. Give hue, sat and val
// together or not at all, because LookUpSpecies tests the hue alone.
SpeciesHint Fish(int family, int variant, int pattern = -1, double hue = -1, double sat = -1,
                 double val = -1) {
    SpeciesHint h;
    h.family = family;
    h.variant = variant;
    h.pattern = pattern;
    h.hue = hue;
    h.sat = sat;
    h.val = val;
    return h;
}

// Works on its own copy and returns it, so calls can be nested to set several flags, as
// "leviathan" does for whiskers and glow. The pointer to member lets one helper set whichever bool
// is named.
SpeciesHint With(SpeciesHint h, bool SpeciesHint::*flag) {
    h.*flag = true;
    return h;
}

// Describes a creature by its kind and leaves family, variant and pattern at -1.
SpeciesHint Beast(Creature c, double hue = -1, double sat = -1, double val = -1) {
    SpeciesHint h;
    h.creature = c;
    h.hue = hue;
    h.sat = sat;
    h.val = val;
    return h;
}

// The first word found wins, so a word that contains another comes before it ("moray" before
// "ray", "pearlthief" before "pearl", "seadragon" before any dragon).
const Entry kEntries[] = {
    {"clownfish", Fish(1, 2, 1, 0.07, 0.85, 1.0)},
    {"lionfish", Fish(3, 0, 1)},
    {"scorpion", Fish(3, 2, 2)},
    {"lanternfish", With(Fish(0, 0, 3, 0.58, 0.5, 0.8), &SpeciesHint::glow)},
    {"fireflysquid", Beast(Creature::Squid, 0.6, 0.5, 0.9)},
    {"vampiresquid", Beast(Creature::Squid, 0.98, 0.7, 0.6)},
    {"giantsquid", Beast(Creature::Squid, 0.02, 0.6, 0.9)},
    {"squid", Beast(Creature::Squid)},
    {"octopus", Beast(Creature::Octopus)},
    {"seadragon", Beast(Creature::Seahorse, 0.3, 0.6, 0.85)},
    {"seahorse", Beast(Creature::Seahorse)},
    {"seaturtle", Beast(Creature::Turtle, 0.3, 0.55, 0.8)},
    {"turtle", Beast(Creature::Turtle)},
    {"jellyfish", Beast(Creature::Jellyfish)},
    {"nautilus", Beast(Creature::Nautilus, 0.06, 0.5, 0.95)},
    {"urchin", Beast(Creature::Urchin, 0.78, 0.55, 0.6)},
    {"kingcrab", Beast(Creature::Crab, 0.01, 0.75, 0.9)},
    {"crab", Beast(Creature::Crab)},
    {"lobster", Beast(Creature::Lobster)},
    {"mantis", Beast(Creature::Lobster, 0.42, 0.7, 0.9)},
    {"shrimp", Beast(Creature::Lobster, 0.03, 0.6, 1.0)},
    {"isopod", Beast(Creature::Lobster, 0.6, 0.15, 0.75)},
    {"stingray", Beast(Creature::Ray, 0.1, 0.35, 0.75)},
    {"electricray", With(Beast(Creature::Ray, 0.62, 0.4, 0.8), &SpeciesHint::glow)},
    {"manta", Beast(Creature::Ray, 0.62, 0.35, 0.45)},
    {"whaleshark", With(Fish(0, 0, 2, 0.6, 0.45, 0.6), &SpeciesHint::shark)},
    {"hammerhead", With(Fish(0, 0, 0, 0.58, 0.2, 0.7), &SpeciesHint::shark)},
    {"greatwhite", With(Fish(0, 0, 0, 0.6, 0.15, 0.7), &SpeciesHint::shark)},
    {"frilledshark", With(Fish(0, 1, 0, 0.05, 0.3, 0.55), &SpeciesHint::shark)},
    {"shark", With(Fish(0, 0, 0, 0.6, 0.2, 0.65), &SpeciesHint::shark)},
    {"chimaera", With(Fish(0, 0, 0, 0.7, 0.15, 0.8), &SpeciesHint::shark)},
    {"sailfish", With(Fish(0, 2, 3, 0.62, 0.6, 0.8), &SpeciesHint::sail)},
    {"swordfish", Fish(0, 2, 0, 0.6, 0.4, 0.7)},
    {"garfish", Fish(0, 2, 3)},
    {"needle", Fish(0, 2, 3)},
    {"moray", Fish(0, 1, 2, 0.2, 0.55, 0.65)},
    {"seakrait", Fish(0, 1, 1, 0.55, 0.35, 0.9)},
    {"krait", Fish(0, 1, 1)},
    {"oarfish", With(Fish(0, 1, 3, 0.6, 0.1, 0.95), &SpeciesHint::whiskers)},
    {"ribbonfish", Fish(0, 1, 3, 0.42, 0.5, 0.9)},
    {"gulpereel", With(Fish(0, 1, 0, 0.72, 0.4, 0.45), &SpeciesHint::glow)},
    {"jadeeel", With(Fish(0, 1, 4, 0.42, 0.6, 0.8), &SpeciesHint::whiskers)},
    {"pearlthief", Fish(0, 1, 2, 0.5, 0.3, 0.85)},
    {"eel", Fish(0, 1, 2)},
    {"serpent", With(Fish(0, 1, 4, 0.66, 0.5, 0.6), &SpeciesHint::whiskers)},
    {"leviathan", With(With(Fish(0, 1, 4, 0.75, 0.5, 0.5), &SpeciesHint::whiskers), &SpeciesHint::glow)},
    {"blackdragon", With(With(Fish(0, 1, 0, 0.72, 0.3, 0.3), &SpeciesHint::lure), &SpeciesHint::fangs)},
    {"barbelfish", With(Fish(0, 0, 4, 0.42, 0.5, 0.8), &SpeciesHint::whiskers)},
    {"arowana", With(Fish(0, 0, 4, 0.12, 0.75, 1.0), &SpeciesHint::whiskers)},
    {"sardine", Fish(0, 0, 3, 0.58, 0.35, 0.9)},
    {"herring", Fish(0, 0, 3, 0.6, 0.15, 0.92)},
    {"mackerel", Fish(0, 0, 6, 0.5, 0.55, 0.8)},
    {"tuna", Fish(0, 0, 3, 0.63, 0.6, 0.6)},
    {"mahimahi", Fish(0, 0, 2, 0.22, 0.7, 0.9)},
    {"salmon", Fish(0, 0, 2, 0.98, 0.35, 0.95)},
    {"cod", Fish(0, 0, 2, 0.14, 0.35, 0.75)},
    {"flyingfish", With(Fish(0, 0, 3, 0.58, 0.45, 0.95), &SpeciesHint::sail)},
    {"tripod", Fish(0, 0, 0, 0.6, 0.1, 0.6)},
    {"wolffish", With(Fish(3, 2, 2, 0.6, 0.2, 0.65), &SpeciesHint::fangs)},
    {"fangtooth", With(Fish(3, 2, 0, 0.75, 0.35, 0.4), &SpeciesHint::fangs)},
    {"viperfish", With(With(Fish(0, 0, 7, 0.6, 0.4, 0.45), &SpeciesHint::fangs), &SpeciesHint::glow)},
    {"angler", With(Fish(1, 0, 2, 0.08, 0.45, 0.55), &SpeciesHint::lure)},
    {"coelacanth", Fish(3, 2, 2, 0.62, 0.5, 0.6)},
    {"grouper", Fish(3, 2, 2)},
    {"coraltrout", Fish(3, 2, 2, 0.99, 0.75, 0.95)},
    {"puffer", Fish(1, 0, 2)},
    {"blobfish", Fish(1, 0, 0, 0.97, 0.3, 1.0)},
    {"sunfish", Fish(2, 2, 0, 0.6, 0.12, 0.8)},
    {"flounder", Fish(2, 1, 2)},
    {"halibut", Fish(2, 1, 2, 0.1, 0.3, 0.7)},
    {"angelfish", Fish(2, 0, 1)},
    {"butterfly", Fish(2, 2, 1, 0.14, 0.8, 1.0)},
    {"bluetang", Fish(2, 2, 3, 0.6, 0.8, 0.95)},
    {"surgeonfish", Fish(2, 2, 3, 0.52, 0.7, 0.85)},
    {"discus", Fish(2, 2, 8)},
    {"dragoncarp", With(Fish(1, 1, 4, 0.12, 0.8, 1.0), &SpeciesHint::whiskers)},
    {"koi", Fish(1, 1, 5, 0.03, 0.8, 1.0)},
    {"carp", Fish(1, 1, 4)},
    {"pearl", Fish(1, 1, 4)},
    {"goldfish", Fish(1, 1, 5, 0.08, 0.85, 1.0)},
    {"parrotfish", Fish(1, 2, 4, 0.4, 0.65, 0.85)},
    {"humphead", Fish(1, 2, 4, 0.45, 0.55, 0.75)},
    {"wrasse", Fish(1, 2, 3)},
    {"snapper", Fish(1, 2, 0, 0.99, 0.7, 0.95)},
    {"perch", Fish(1, 2, 4)},
    {"seabass", Fish(1, 2, 3, 0.58, 0.2, 0.8)},
    {"bass", Fish(1, 2, 3)},
    {"bream", Fish(1, 2, 6, 0.13, 0.6, 0.95)},
    {"ray", Beast(Creature::Ray)},  // last: "moray" and "stingray" come first
};

// A colour for names whose species brings none of its own, or that match no species at all.
struct ColourWord {
    const char* word;
    // All on a 0..1 scale. The hue runs round the colour circle, so red lies near both 0 and 1,
    // green at 0.33 and blue at 0.6.
    double hue, sat, val;
};

// Searched from the top, first hit wins. "red" stands last because so short a word easily turns up
// inside others; "orangered" thus becomes orange. "golden" and "gold" share their values, so their
// order does not matter.
const ColourWord kColours[] = {
    {"violet", 0.78, 0.6, 0.9},  {"purple", 0.78, 0.6, 0.9}, {"orange", 0.07, 0.85, 1.0},
    {"yellow", 0.14, 0.8, 1.0},  {"golden", 0.12, 0.8, 1.0}, {"gold", 0.12, 0.8, 1.0},
    {"green", 0.33, 0.65, 0.85}, {"jade", 0.42, 0.6, 0.85},  {"cyan", 0.5, 0.65, 0.95},
    {"blue", 0.6, 0.7, 0.95},    {"pink", 0.93, 0.45, 1.0},  {"silver", 0.6, 0.08, 0.9},
    {"black", 0.7, 0.3, 0.3},    {"white", 0.6, 0.05, 0.97}, {"red", 0.99, 0.8, 0.95},
};

}  // namespace

// A name without a known word, or an empty one, returns the defaults. "BlueSquid" is lowered to
// "bluesquid", matches "squid", which has no colour, and then takes 0.6, 0.7, 0.95 from "blue".
SpeciesHint LookUpSpecies(std::string_view icon) {
    std::string name(icon);
    // The unsigned parameter matters: tolower is undefined for negative values other than EOF, and
    // a plain char can be negative for bytes beyond ASCII.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    SpeciesHint hint;
    for (const Entry& e : kEntries) {
        // The order of the table decides, not the place in the name: "crabsquid" is a squid
        // because that row comes before "crab". A new word has to go above any shorter word it
        // contains.
        if (name.find(e.word) != std::string::npos) {
            hint = e.hint;
            // Without this stop a later row would overwrite the hit, and "moray" would end up as a
            // ray.
            break;
        }
    }
    for (const ColourWord& c : kColours) {
        // A colour set by the species stands: "greatwhite" keeps 0.6, 0.15, 0.7 and ignores
        // "white", and "goldfish" ignores "gold". A negative hue is the only sign of an open
        // colour.
        if (hint.hue < 0 && name.find(c.word) != std::string::npos) {
            hint.hue = c.hue;
            hint.sat = c.sat;
            hint.val = c.val;
            break;
        }
    }
    return hint;
}

}  // namespace cg
