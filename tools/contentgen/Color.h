#pragma once
// Colours as cairo wants them (0..1 floats), and the few colour moves the art style uses.
#include <cstdint>

namespace cg {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

Color Hex(uint32_t rgb, double alpha = 1.0);
Color Mix(Color a, Color b, double t);
// Towards black keeping the hue; the outline of a shape is its fill darkened by ~0.45.
Color Darker(Color c, double amount);
Color Lighter(Color c, double amount);
Color WithAlpha(Color c, double alpha);
// h in turns (0..1), s and v in 0..1.
Color Hsv(double h, double s, double v, double alpha = 1.0);
// Rotates the hue by `turns`, keeps saturation and value.
Color ShiftHue(Color c, double turns);

}  // namespace cg
