/*
 * Plain arithmetic on colours held as doubles: unpacking hex, blending, and turning the hue by way
 * of HSV. Nothing is clamped, so a blend amount outside 0..1 runs past the end colours.
 */
#include "Color.h"

#include <algorithm>
#include <cmath>

namespace cg {

Color Hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Color Mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Darker(Color c, double amount) {
    // A slight shift towards blue-purple keeps dark outlines from looking muddy.
    Color shade{0.08, 0.06, 0.18, c.a};
    // The shade carries the alpha of c, so the blend leaves transparency alone.
    return Mix(c, shade, amount);
}

Color Lighter(Color c, double amount) {
    return Mix(c, Color{1, 1, 1, c.a}, amount);
}

Color WithAlpha(Color c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}

Color Hsv(double h, double s, double v, double alpha) {
    // Wraps any number of turns into one: -0.25 becomes 0.75, which below gives sector i = 4 and
    // position f = 0.5.
    h = h - std::floor(h);
    double i = std::floor(h * 6);
    double f = h * 6 - i;
    double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i) % 6) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

Color ShiftHue(Color c, double turns) {
    double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    double d = mx - mn, h = 0;
    // Greys have no hue; h stays 0, and with saturation near 0 the turn has no visible effect.
    if (d > 1e-9) {
        if (mx == c.r) {
            // Adding 6 keeps the hue positive: -0.5 becomes 5.5 sixths of a turn.
            h = std::fmod((c.g - c.b) / d + 6, 6);
        } else if (mx == c.g) {
            h = (c.b - c.r) / d + 2;
        } else {
            h = (c.r - c.g) / d + 4;
        }
        h /= 6;
    }
    double s = mx > 0 ? d / mx : 0;
    return Hsv(h + turns, s, mx, c.a);
}

}  // namespace cg
