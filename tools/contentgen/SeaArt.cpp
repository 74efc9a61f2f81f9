/*
 * Paints sky, water, seabed, rocks and walls in pixels from the top-left corner, with colours from
 * the area's Palette. The surface, deep and abyss painters share their boundary colours, seaMid
 * and seaDeep, so they can be stacked in that order. Wave lines fit whole cycles into the size, so
 * their two ends match. Scattered details in the water, seabed and rocks come from the caller's
 * Rng, while sky and walls use fixed seeds of their own.
 */
#include "SeaArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Paint.h"
#include "Palette.h"

namespace cg {

namespace {

constexpr double kLine = 4.0;  // outline in pixels for scene pieces drawn at 2×

// Circles filled as one blob with a single outline around the union.
void Blob(cairo_t* cr, const std::vector<std::array<double, 3>>& circles, Color top, Color bottom, Color edge,
          double lw) {
    double y0 = 1e9, y1 = -1e9;
    for (const auto& c : circles) {
        y0 = std::min(y0, c[1] - c[2]);
        y1 = std::max(y1, c[1] + c[2]);
    }
    auto path = [&]() {
        for (const auto& c : circles) {
            // Without a new sub-path cairo would join each circle to the one before with a
            // straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, c[0], c[1], c[2], 0, 2 * kPi);
        }
    };
    // The stroke goes first at twice the width: the fill then hides the half inside the circles,
    // along with the lines where they overlap, and lw remains outside. This needs opaque fill
    // colours, as a translucent fill would let the inner lines show. An lw of 0 skips the outline.
    if (lw > 0) {
        path();
        SetColor(cr, edge);
        cairo_set_line_width(cr, lw * 2);
        cairo_stroke(cr);
    }
    path();
    SetLinear(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

void Cloud(cairo_t* cr, double x, double y, double s, Color top, Color bottom, Color edge) {
    Blob(cr,
         {{x - s * 0.9, y + s * 0.15, s * 0.5},
          {x - s * 0.3, y - s * 0.2, s * 0.7},
          {x + s * 0.45, y - s * 0.05, s * 0.6},
          {x + s * 1.0, y + s * 0.2, s * 0.45},
          {x, y + s * 0.3, s * 0.5}},
         top, bottom, edge, kLine * 0.8);
}

// A scroll cloud of the jade reef: a puff with curled ends in gold line.
void ScrollCloud(cairo_t* cr, double x, double y, double s) {
    Cloud(cr, x, y, s, Hex(0xfffaf0), Hex(0xffe6c4), Hex(0xe0a84a));
    cairo_set_line_width(cr, kLine * 1.2);
    SetColor(cr, Hex(0xe0a84a));
    for (double side : {-1.0, 1.0}) {
        double cx = x + side * s * 1.1, cy = y + s * 0.5;
        cairo_new_sub_path(cr);
        for (int i = 0; i <= 40; ++i) {
            // The spiral makes 1.6 turns while its radius shrinks from 0.35s to 0.07s. side
            // mirrors it, so each curl starts at its outer end.
            double t = i / 40.0, a = t * 1.6 * 2 * kPi, r = s * 0.35 * (1 - t * 0.8);
            double px = cx + side * r * std::cos(a), py = cy - r * std::sin(a);
            if (i == 0) {
                cairo_move_to(cr, px, py);
            } else {
                cairo_line_to(cr, px, py);
            }
        }
        cairo_stroke(cr);
    }
}

// Lays peaks side by side until they reach or pass the right edge. Each spans 12 to 22% of the
// width, so there are five to nine, and rises 50 to 100% of height above base. The seed is a plain
// argument, so a ridge keeps its shape when other drawing changes.
void Mountains(cairo_t* cr, double w, double base, double height, Color c, int seed) {
    Rng rng(static_cast<uint64_t>(seed));
    cairo_move_to(cr, 0, base);
    double x = 0;
    while (x < w) {
        double peak = rng.Range(0.5, 1.0) * height, span = rng.Range(0.12, 0.22) * w;
        cairo_curve_to(cr, x + span * 0.3, base - peak * 0.6, x + span * 0.4, base - peak, x + span * 0.5,
                       base - peak);
        cairo_curve_to(cr, x + span * 0.6, base - peak, x + span * 0.7, base - peak * 0.6, x + span,
                       base - peak * 0.2);
        x += span;
    }
    cairo_line_to(cr, w, base + height);
    cairo_line_to(cr, 0, base + height);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill(cr);
}

// Sums four sine waves with 1 to 4 whole cycles per period, so the value at x equals that at x +
// period whatever the amplitudes and phases. period must not be zero.
double Periodic(double x, double period, const double (&amp)[4], const double (&phase)[4]) {
    double v = 0;
    for (int k = 0; k < 4; ++k) v += amp[k] * std::sin(2 * kPi * (k + 1) * x / period + phase[k]);
    return v;
}

}  // namespace

// Areas 0 and 1 have their own skies, and other values get the stormy one. Ridges are filled past
// h and clouds may cross the sides, so a caller painting onto a larger canvas needs a clip, as
// DrawCover sets.
void DrawSky(cairo_t* cr, int area, double w, double h) {
    const Palette& p = AreaPalette(area);
    cairo_rectangle(cr, 0, 0, w, h);
    SetLinear(cr, 0, 0, 0, h, {{0, p.skyTop}, {1, p.skyBottom}});
    cairo_fill(cr);
    if (area == 0) {
        SetRadial(cr, w * 0.8, h * 0.25, 0, h * 0.6,
                  {{0, Hex(0xfffbe0, 0.95)}, {0.25, Hex(0xfff3b0, 0.6)}, {1, Hex(0xfff3b0, 0)}});
        cairo_paint(cr);
        cairo_arc(cr, w * 0.8, h * 0.25, h * 0.12, 0, 2 * kPi);
        FillSolidStroke(cr, Hex(0xfff6c2), Hex(0xffd36b), kLine);
        Cloud(cr, w * 0.2, h * 0.3, h * 0.12, Hex(0xffffff), Hex(0xdff2ff), Hex(0xa9d3ef));
        Cloud(cr, w * 0.55, h * 0.18, h * 0.08, Hex(0xffffff), Hex(0xdff2ff), Hex(0xa9d3ef));
        Cloud(cr, w * 0.92, h * 0.58, h * 0.09, Hex(0xffffff), Hex(0xdff2ff), Hex(0xa9d3ef));
        Mountains(cr, w, h * 0.97, h * 0.12, Hex(0x7cc7a8, 0.8), 7);
        cairo_set_line_width(cr, kLine);
        SetColor(cr, Hex(0x3a5a7a));
        for (int i = 0; i < 3; ++i) {
            double x = w * (0.35 + i * 0.07), y = h * (0.42 - (i % 2) * 0.06), s = h * 0.025;
            cairo_move_to(cr, x - s, y - s * 0.5);
            cairo_curve_to(cr, x - s * 0.5, y - s, x - s * 0.2, y - s * 0.5, x, y);
            cairo_curve_to(cr, x + s * 0.2, y - s * 0.5, x + s * 0.5, y - s, x + s, y - s * 0.5);
        }
        cairo_stroke(cr);
    } else if (area == 1) {
        cairo_arc(cr, w * 0.25, h * 0.35, h * 0.14, 0, 2 * kPi);
        SetColor(cr, Hex(0xffe2b8, 0.9));
        cairo_fill(cr);
        Mountains(cr, w, h * 0.8, h * 0.35, Hex(0x8fcfb8, 0.75), 11);
        Mountains(cr, w, h * 0.95, h * 0.25, Hex(0x4fae90, 0.9), 13);
        ScrollCloud(cr, w * 0.65, h * 0.25, h * 0.08);
        ScrollCloud(cr, w * 0.15, h * 0.15, h * 0.06);
    } else {
        SetRadial(cr, w * 0.7, h * 0.2, 0, h * 0.5, {{0, Hex(0xdfe8ff, 0.7)}, {1, Hex(0xdfe8ff, 0)}});
        cairo_paint(cr);
        cairo_arc(cr, w * 0.7, h * 0.2, h * 0.08, 0, 2 * kPi);
        SetColor(cr, Hex(0xf4f6ff));
        cairo_fill(cr);
        Color top = Hex(0x5a668f), bottom = Hex(0x2c3458), edge = Hex(0x1a1f3a);
        Cloud(cr, w * 0.62, h * 0.3, h * 0.13, top, bottom, edge);
        Cloud(cr, w * 0.15, h * 0.2, h * 0.15, top, bottom, edge);
        Cloud(cr, w * 0.95, h * 0.12, h * 0.12, top, bottom, edge);
        Cloud(cr, w * 0.4, h * 0.5, h * 0.1, Hex(0x4a557c), bottom, edge);
        cairo_set_line_width(cr, 2);
        SetColor(cr, Hex(0xc8d8ff, 0.3));
        // A fixed seed, since DrawSky gets no Rng. The 120 streaks share one path and one stroke,
        // so crossings do not grow brighter.
        Rng rain(99);
        for (int i = 0; i < 120; ++i) {
            double x = rain.Range(0, w), y = rain.Range(h * 0.35, h), l = rain.Range(12, 30);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - l * 0.3, y + l);
        }
        cairo_stroke(cr);
    }
}

void DrawSeaSurface(cairo_t* cr, int area, double w, double h) {
    const Palette& p = AreaPalette(area);
    cairo_rectangle(cr, 0, 0, w, h);
    SetLinear(cr, 0, 0, 0, h, {{0, p.seaTop}, {0.55, Mix(p.seaTop, p.seaMid, 0.6)}, {1, p.seaMid}});
    cairo_fill(cr);
    // light shafts from the surface
    double strength = p.night ? 0.08 : 0.18;
    for (int i = 0; i < 6; ++i) {
        double x = w * (0.05 + i * 0.17), spread = w * (0.04 + 0.02 * (i % 3));
        cairo_move_to(cr, x - spread * 0.5, 0);
        cairo_line_to(cr, x + spread * 0.5, 0);
        cairo_line_to(cr, x + spread * 2.5 + w * 0.1, h);
        cairo_line_to(cr, x + spread * 0.5 + w * 0.1, h);
        cairo_close_path(cr);
        SetLinear(cr, 0, 0, 0, h, {{0, Color{1, 1, 1, strength}}, {1, Color{1, 1, 1, 0}}});
        cairo_fill(cr);
    }
    // caustic ripples near the top
    cairo_set_line_width(cr, 3);
    for (int row = 0; row < 6; ++row) {
        double y = h * (0.03 + row * 0.05);
        SetColor(cr, Color{1, 1, 1, (p.night ? 0.06 : 0.16) * (1 - row / 6.0)});
        cairo_move_to(cr, 0, y);
        // Nine whole waves fit the width, so the height at w equals the height at 0. The 1.7 in
        // the phase puts neighbouring rows out of step.
        for (double x = 0; x <= w; x += 8)
            cairo_line_to(cr, x, y + 6 * std::sin(x / w * 2 * kPi * 9 + row * 1.7));
        cairo_stroke(cr);
    }
}

void DrawSeaDeep(cairo_t* cr, int area, double w, double h, Rng& rng) {
    const Palette& p = AreaPalette(area);
    cairo_rectangle(cr, 0, 0, w, h);
    SetLinear(cr, 0, 0, 0, h, {{0, p.seaMid}, {0.6, Mix(p.seaMid, p.seaDeep, 0.7)}, {1, p.seaDeep}});
    cairo_fill(cr);
    Color speck = p.night ? Hex(0x7ff7ff) : Hex(0xffffff);
    for (int i = 0; i < 90; ++i) {
        double x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(1.5, 4.0);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        SetColor(cr, WithAlpha(speck, rng.Range(0.1, p.night ? 0.5 : 0.3)));
        cairo_fill(cr);
    }
}

void DrawSeaAbyss(cairo_t* cr, int area, double w, double h, Rng& rng) {
    const Palette& p = AreaPalette(area);
    cairo_rectangle(cr, 0, 0, w, h);
    SetColor(cr, p.seaDeep);
    cairo_fill(cr);
    Color speck = p.night ? Hex(0x7ff7ff) : Hex(0x9fd8ff);
    for (int i = 0; i < 30; ++i) {
        double x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(1.5, 3.5), a = rng.Range(0.08, 0.3);
        // Nine copies make the square tile both ways. In a 512 px tile a speck at x = 1 with r = 3
        // loses its left 2 px, and the copy at 513 paints them at 510 to 512. Position, size and
        // opacity are drawn before these loops so the copies match.
        for (double dx : {-w, 0.0, w}) {
            for (double dy : {-h, 0.0, h}) {
                cairo_arc(cr, x + dx, y + dy, r, 0, 2 * kPi);
                SetColor(cr, WithAlpha(speck, a));
                cairo_fill(cr);
            }
        }
    }
}

void DrawWaves(cairo_t* cr, int area, double w, double h, Rng& rng) {
    const Palette& p = AreaPalette(area);
    // 6 and 15 whole waves fit the width, so the crest has the same height at both ends. The two
    // swings add up to 0.18h around 0.42h, keeping it between 0.24h and 0.6h.
    auto crest = [&](double x) {
        return h * 0.42 + h * 0.12 * std::sin(2 * kPi * 6 * x / w) +
               h * 0.06 * std::sin(2 * kPi * 15 * x / w + 1.0);
    };
    auto path = [&]() {
        cairo_move_to(cr, 0, crest(0));
        for (double x = 4; x <= w; x += 4) cairo_line_to(cr, x, crest(x));
    };
    path();
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    SetLinear(cr, 0, h * 0.25, 0, h, {{0, Lighter(p.seaTop, 0.25)}, {1, p.seaTop}});
    cairo_fill(cr);
    // The crest is laid down again because the fill used up the path. This time it stays open, so
    // the foam line skips the sides and bottom.
    path();
    SetColor(cr, p.foam);
    cairo_set_line_width(cr, h * 0.08);
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i) {
        double x = rng.Range(0, w), r = rng.Range(h * 0.03, h * 0.06);
        for (double dx : {-w, 0.0, w}) {
            cairo_arc(cr, x + dx, crest(x) + h * 0.14 + rng.Range(0, h * 0.15), r, 0, 2 * kPi);
            SetColor(cr, WithAlpha(p.foam, 0.6));
            cairo_fill(cr);
        }
    }
}

void DrawSeabed(cairo_t* cr, int area, double w, double h, Rng& rng) {
    const Palette& p = AreaPalette(area);
    // weeds behind the sand, placed with wrap-around so the strip tiles
    for (int i = 0; i < 10; ++i) {
        // The three copies share these values, so a weed cut by one edge continues at the other.
        // Tips lie between 0.3h and 0.65h and the top of the sand between 0.5h and 0.74h, so the
        // sand, drawn later, hides the roots.
        double x = rng.Range(0, w), tall = rng.Range(0.35, 0.7) * h, sway = rng.Range(-30, 30);
        Color weed = area == 1 && i % 3 == 0 ? Hex(0xff8fb0) : p.weed;
        for (double dx : {-w, 0.0, w}) {
            double bx = x + dx;
            cairo_move_to(cr, bx - 12, h);
            cairo_curve_to(cr, bx - 20 + sway, h - tall * 0.4, bx + sway, h - tall * 0.7, bx + sway * 0.6,
                           h - tall);
            cairo_curve_to(cr, bx + 12 + sway, h - tall * 0.7, bx + 18 + sway * 0.5, h - tall * 0.4, bx + 12,
                           h);
            cairo_close_path(cr);
            FillStroke(cr, Lighter(weed, 0.2), Darker(weed, 0.2), h - tall, h, Darker(weed, 0.55), kLine);
        }
    }
    auto ground = [&](double x) {
        return h * 0.62 + h * 0.08 * std::sin(2 * kPi * 3 * x / w) +
               h * 0.04 * std::sin(2 * kPi * 7 * x / w + 2);
    };
    cairo_move_to(cr, 0, ground(0));
    for (double x = 4; x <= w; x += 4) cairo_line_to(cr, x, ground(x));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    FillStroke(cr, Lighter(p.sand, 0.1), Darker(p.sand, 0.35), h * 0.5, h, Darker(p.sand, 0.55), kLine);
    for (int i = 0; i < 14; ++i) {
        // y starts at 0.78h, below the lowest point of the sand line at 0.74h, so the pebbles'
        // centres stay on the sand.
        double x = rng.Range(0, w), y = rng.Range(h * 0.78, h * 0.95), r = rng.Range(6, 16);
        for (double dx : {-w, 0.0, w}) {
            EllipsePath(cr, x + dx, y, r, r * 0.6);
            FillSolidStroke(cr, Darker(p.sand, 0.2), Darker(p.sand, 0.5), kLine * 0.6);
        }
    }
    if (area == 0) {
        for (int i = 0; i < 3; ++i) {
            double x = w * (0.15 + 0.33 * i), y = ground(x) + h * 0.15;
            StarPath(cr, x, y, h * 0.07, h * 0.035, 5);
            FillSolidStroke(cr, Hex(0xff8a65), Hex(0xa33a22), kLine);
        }
    } else if (area == 2) {
        for (int i = 0; i < 5; ++i) {
            double x = w * (0.1 + 0.2 * i), y = ground(x) + h * 0.1;
            SetRadial(cr, x, y, 0, h * 0.12, {{0, Hex(0x7ff7ff, 0.7)}, {1, Hex(0x7ff7ff, 0)}});
            cairo_arc(cr, x, y, h * 0.12, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_arc(cr, x, y, h * 0.025, 0, 2 * kPi);
            SetColor(cr, Hex(0xcffcff));
            cairo_fill(cr);
        }
    }
}

void DrawRock(cairo_t* cr, int area, int variant, double w, double h, Rng& rng) {
    const Palette& p = AreaPalette(area);
    int n = 9;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < n; ++i) {
        // Angles run from π to 2π and y grows downwards, so the points follow the upper half of an
        // ellipse from left to right, with i = 4 at the top. At full radius variant 0 rises 0.5h
        // and variant 2 rises 0.74h.
        double a = kPi + kPi * i / (n - 1);
        double r = rng.Range(0.75, 1.0);
        pts.push_back(
            {w / 2 + std::cos(a) * w * 0.44 * r, h * 0.92 + std::sin(a) * h * (0.5 + 0.12 * variant) * r});
    }
    cairo_move_to(cr, w * 0.04, h * 0.95);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // Each curve ends at the midpoint to the next point, with both control points on the
        // current one. The outline thus passes through the midpoints and only bends towards the
        // points.
        double mx = (pts[i].first + pts[i + 1].first) / 2, my = (pts[i].second + pts[i + 1].second) / 2;
        cairo_curve_to(cr, pts[i].first, pts[i].second, pts[i].first, pts[i].second, mx, my);
    }
    cairo_line_to(cr, w * 0.96, h * 0.95);
    cairo_close_path(cr);
    FillStroke(cr, Lighter(p.rock, 0.25), Darker(p.rock, 0.3), h * 0.3, h * 0.95, Darker(p.rock, 0.6),
               kLine * 1.2);
    for (int i = 0; i < 3; ++i) {
        double x = w * (0.3 + 0.2 * i) + rng.Range(-10, 10), y = h * (0.6 + 0.1 * (i % 2));
        EllipsePath(cr, x, y, w * 0.06, h * 0.03);
        SetColor(cr, WithAlpha(Darker(p.rock, 0.35), 0.6));
        cairo_fill(cr);
    }
    Gloss(cr, w * 0.4, h * 0.5, w * 0.2, h * 0.08, 0.35);
    Color moss = area == 2 ? Hex(0x3f8f8a) : p.weed;
    // Takes i = 2, 4 and 6, leaving the steep ends bare. The tufts use the midpoints, where the
    // outline really passes.
    for (size_t i = 2; i + 2 < pts.size(); i += 2) {
        double x = (pts[i].first + pts[i + 1].first) / 2, y = (pts[i].second + pts[i + 1].second) / 2;
        EllipsePath(cr, x, y + h * 0.02, w * 0.07, h * 0.045);
        FillSolidStroke(cr, moss, Darker(moss, 0.5), kLine * 0.7);
    }
}

// Both sides of an area use the same seed, so the right wall is an exact mirror of the left.
void DrawWall(cairo_t* cr, int area, bool left, double w, double h) {
    const Palette& p = AreaPalette(area);
    Rng rng(HashText("wall") + area);
    double amp[4], phase[4];
    for (int k = 0; k < 4; ++k) {
        // The four amplitudes sum to less than 0.08w × (1 + 1/2 + 1/3 + 1/4), about 0.167w, so the
        // edge around 0.62w stays inside the picture.
        amp[k] = w * rng.Range(0.03, 0.08) / (k + 1);
        phase[k] = rng.Range(0, 2 * kPi);
    }
    cairo_save(cr);
    if (!left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    auto edge = [&](double y) { return w * 0.62 + Periodic(y, h, amp, phase); };
    cairo_move_to(cr, 0, 0);
    for (double y = 0; y <= h; y += 8) cairo_line_to(cr, edge(y), y);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    SetLinear(cr, 0, 0, w, 0, {{0, Darker(p.rock, 0.35)}, {0.7, p.rock}, {1, Lighter(p.rock, 0.2)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // Blotches can reach 0.54w while the edge can come in to about 0.453w, so the clip keeps them
    // on the rock. The path is then cleared so the first blotch does not fill it again.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        double y = h * (i + 0.5) / 8, x = w * rng.Range(0.15, 0.4);
        EllipsePath(cr, x, y, w * 0.14, h * 0.03);
        SetColor(cr, WithAlpha(Darker(p.rock, 0.4), 0.5));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    // Only the rock face is outlined, as an open line. Stroking the closed shape would draw lines
    // across the top and bottom, where stacked walls meet.
    cairo_move_to(cr, edge(0), 0);
    for (double y = 8; y <= h; y += 8) cairo_line_to(cr, edge(y), y);
    SetColor(cr, Darker(p.rock, 0.6));
    cairo_set_line_width(cr, kLine * 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace cg
