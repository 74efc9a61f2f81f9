/*
 * Holds one hand-picked colour set per sea area and hands it out by area number. Each builder
 * fills a complete palette, and the lookup keeps all of them in a table made on its first call, so
 * callers get a reference that stays valid until the program ends.
 */
#include "Palette.h"

namespace cg {

namespace {

Palette SunnyBay() {
    Palette p;
    p.skyTop = Hex(0x5cc8ff);
    p.skyBottom = Hex(0xdff6ff);
    p.seaTop = Hex(0x3fe0d0);
    p.seaMid = Hex(0x1f8fc4);
    p.seaDeep = Hex(0x0c2458);
    p.rock = Hex(0xc9a06b);
    p.sand = Hex(0xf3d9a0);
    p.weed = Hex(0x5fcf6a);
    p.accent = Hex(0xff9f2e);
    p.accent2 = Hex(0xffd84a);
    p.foam = Hex(0xf4ffff);
    // Hues are fractions of a full turn, so 0.97 and 0.02 are close neighbours; one saturation and
    // one value serve the whole list.
    p.fishHues = {0.08, 0.14, 0.55, 0.97, 0.30, 0.80, 0.02, 0.48};
    p.fishSat = 0.72;
    p.fishVal = 0.98;
    p.night = false;
    p.dragon = false;
    return p;
}

Palette JadeReef() {
    Palette p;
    p.skyTop = Hex(0x7fd9c4);
    p.skyBottom = Hex(0xfff1d6);
    p.seaTop = Hex(0x34d6a8);
    p.seaMid = Hex(0x14917f);
    p.seaDeep = Hex(0x082a44);
    p.rock = Hex(0x6f9a86);
    p.sand = Hex(0xe9dcae);
    p.weed = Hex(0x2fb884);
    p.accent = Hex(0xf0603c);
    p.accent2 = Hex(0xf5c542);
    p.foam = Hex(0xeafff6);
    p.fishHues = {0.42, 0.01, 0.12, 0.50, 0.36, 0.93, 0.07, 0.58};
    p.fishSat = 0.70;
    p.fishVal = 0.92;
    p.night = false;
    p.dragon = true;
    return p;
}

Palette StormyNight() {
    Palette p;
    p.skyTop = Hex(0x141a3a);
    p.skyBottom = Hex(0x45507e);
    p.seaTop = Hex(0x2b8fa6);
    p.seaMid = Hex(0x16466f);
    p.seaDeep = Hex(0x050b22);
    p.rock = Hex(0x4c5676);
    p.sand = Hex(0x8a8fa8);
    p.weed = Hex(0x3f8f8a);
    p.accent = Hex(0xff8a3d);
    p.accent2 = Hex(0xffe85c);
    p.foam = Hex(0xd8ecff);
    p.fishHues = {0.60, 0.76, 0.50, 0.86, 0.66, 0.13, 0.55, 0.94};
    p.fishSat = 0.58;
    p.fishVal = 0.90;
    p.night = true;
    p.dragon = false;
    return p;
}

}  // namespace

const Palette& AreaPalette(int area) {
    // The order here is the area number, so a new area needs its builder at the matching position
    // as well as a larger kAreaCount.
    static const Palette palettes[kAreaCount] = {SunnyBay(), JadeReef(), StormyNight()};
    if (area < 0 || area >= kAreaCount) return palettes[0];
    return palettes[area];
}

}  // namespace cg
