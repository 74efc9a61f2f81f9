/*
 * Paints the sea chart behind the map window and registers it with the catalogue. DrawSeaChart
 * sets up centred chart units, clips to the water, and layers from the bottom up: coarse water
 * colour, grid lines, shoals, wave marks, landmarks, route, compass and edge shade; then it lifts
 * the clip and draws the wooden frame. The spot, route and landmark tables tie the parts together,
 * because wave marks are scattered by rejection against them. One random generator runs through
 * the wave marks and then the reef, so the order of those two calls affects the picture.
 */
#include "MapArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Paint.h"

namespace cg {

namespace {

// Drawn in the map window's units (the picture is 860 × 900 of them, shown at half the pixel
// size), origin at the centre, y down.
constexpr double kHalfW = 430, kHalfH = 450;
constexpr double kFrame = 16;  // width of the frame band
constexpr double kLw = 2.5;    // outline

// A plain aggregate, so the spot and route tables can be constexpr and kRoute can take its curve
// ends straight from kSpots.
struct Pt {
    double x, y;
};

// Where the map window puts its area spots (its offsets with y flipped). A spot is a cover
// thumbnail of about 170 × 240 with a name plate below it; nothing busy goes there.
constexpr Pt kSpots[] = {{-220, 230}, {200, 10}, {-180, -230}};

// The box is lopsided because of the name plate: 130 units above the spot's centre but 195 below.
// With margin 10, spot 0 at (-220, 230) blocks x from -355 to -85 and y from 90 to 435.
bool NearSpot(Pt p, double margin) {
    for (Pt s : kSpots) {
        if (std::abs(p.x - s.x) < 125 + margin && p.y > s.y - 130 - margin && p.y < s.y + 195 + margin)
            return true;
    }
    return false;
}

// The sailing route, area 0 → 1 → 2: two curves, each start, two control points, end.
constexpr Pt kRoute[2][4] = {{kSpots[0], {-60, 262}, {120, 150}, kSpots[1]},
                             {kSpots[1], {190, -160}, {0, -262}, kSpots[2]}};

// Measures against 41 sampled points on each curve instead of solving for the true distance.
// Neighbouring samples are at most about 16 units apart, so a margin of 22 gives an unbroken
// corridor; a margin under about 8 could let points slip through between samples.
bool NearRoute(Pt p, double margin) {
    for (const auto& c : kRoute) {
        for (int i = 0; i <= 40; ++i) {
            double t = i / 40.0, u = 1 - t;
            // Bernstein weights of a cubic Bézier. They add up to 1, and t = 0 and t = 1 give
            // exactly the start and end points.
            double w[] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
            double x = 0, y = 0;
            for (int k = 0; k < 4; ++k) {
                x += w[k] * c[k].x;
                y += w[k] * c[k].y;
            }
            if (std::hypot(p.x - x, p.y - y) < margin) return true;
        }
    }
    return false;
}

// Everything drawn on the water that wave marks keep clear of: x, y, radius.
constexpr std::array<std::array<double, 3>, 7> kLandmarks{{
    {290, 335, 125},   // palm island
    {-350, 30, 55},    // lighthouse rock
    {-5, 5, 62},       // coral reef
    {60, 335, 50},     // twin rocks
    {320, -300, 105},  // compass
    {10, -345, 62},    // whirlpool
    {-345, -285, 80},  // storm cloud
}};

// The inner edge of the frame, 828 × 868 units. It serves as the clip for the sea, as the line of
// the edge shade and as the hole in the frame, so these three stay aligned when kFrame changes.
void WaterPath(cairo_t* cr) {
    RoundedRect(cr, -kHalfW + kFrame, -kHalfH + kFrame, 2 * (kHalfW - kFrame), 2 * (kHalfH - kFrame), 26);
}

// The water's colour at a point: a 3 × 3 grid of colours blended between its points (navy storm
// top left, jade on the right, turquoise shallows bottom left), then sun on the bay, a jade glow
// on the reef and the storm's gloom.
Color WaterAt(double x, double y) {
    // Rows run from top to bottom and columns from left to right, with the middle entry at the
    // chart's centre.
    static const uint32_t grid[3][3] = {
        {0x0b1636, 0x163566, 0x1b5e80}, {0x1b5a92, 0x1f8aa8, 0x1fb47e}, {0x49e6d6, 0x3fd9c6, 0x38cfae}};
    double u = std::clamp((x + kHalfW) / kHalfW, 0.0, 2.0), v = std::clamp((y + kHalfH) / kHalfH, 0.0, 2.0);
    // Capping the cell at 1 keeps the c + 1 and r + 1 lookups inside the grid. At the right edge u
    // is 2, so c is 1 and the remainder 1 selects the last column; x = 215 gives u = 1.5, halfway
    // between columns 1 and 2.
    int c = std::min(1, static_cast<int>(u)), r = std::min(1, static_cast<int>(v));
    u -= c;
    v -= r;
    Color top = Mix(Hex(grid[r][c]), Hex(grid[r][c + 1]), u);
    Color bottom = Mix(Hex(grid[r + 1][c]), Hex(grid[r + 1][c + 1]), u);
    Color col = Mix(top, bottom, v);
    const struct {
        double x, y, r;
        Color c;
    } glows[] = {{-330, 400, 420, Hex(0xa8fff0, 0.45)},
                 {380, 20, 340, Hex(0x4fe0a0, 0.4)},
                 {-430, -450, 420, Hex(0x060c24, 0.55)}};
    for (const auto& g : glows) {
        double dx = x - g.x, dy = y - g.y, t = 1 - std::sqrt(dx * dx + dy * dy) / g.r;
        // The glow's alpha is its blending strength, not its opacity, so the colour itself is made
        // opaque before mixing. Strength falls in a straight line: the jade glow mixes in 0.4 at
        // its centre, 0.2 at 170 units and nothing from 340 on. Later glows blend over earlier
        // ones.
        if (t > 0) col = Mix(col, WithAlpha(g.c, 1), g.c.a * t);
    }
    return col;
}

// The water is smooth, so it is worked out on a grid four times coarser and scaled up.
void Water(cairo_t* cr, PictureSize size) {
    constexpr int kStep = 4;
    // Rounded up, so the scaled image still covers the last pixels when a side is not a multiple
    // of four. 1720 × 1800 becomes 430 × 450.
    const int w = (size.width + kStep - 1) / kStep, h = (size.height + kStep - 1) / kStep;
    cairo_surface_t* water = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    uint8_t* data = cairo_image_surface_get_data(water);
    const int stride = cairo_image_surface_get_stride(water);
    auto byte = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    for (int py = 0; py < h; ++py) {
        // The stride is in bytes and may be longer than the row's pixels, so the row start is
        // found before casting to 32-bit words.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(py) * stride);
        // Samples the middle of each coarse cell and converts pixels to chart units. For 1800
        // pixels, row 0 lies at pixel 2, which is 1 unit down from the top, or -449.
        const double y = (py + 0.5) * kStep * 2 * kHalfH / size.height - kHalfH;
        for (int px = 0; px < w; ++px) {
            Color c = WaterAt((px + 0.5) * kStep * 2 * kHalfW / size.width - kHalfW, y);
            row[px] = 0xff000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
        }
    }
    // Cairo must be told that the pixels were written directly, or it may go on using stale cached
    // contents.
    cairo_surface_mark_dirty(water);
    cairo_save(cr);
    // The coarse image is laid out in pixels, so the chart transform is dropped while painting.
    // The water clip still applies, because cairo keeps clips in device space.
    cairo_identity_matrix(cr);
    cairo_scale(cr, kStep, kStep);
    cairo_set_source_surface(cr, water, 0, 0);
    // Without padding, the bilinear filter would blend the outermost cells with transparency and
    // fade the picture's edges.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(water);
}

// Faint chart lines.
void Grid(cairo_t* cr) {
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Color{1, 1, 1, 0.08});
    // Steps of 86 and 90 are a fifth of each half-side, giving ten equal columns and rows with
    // lines through the centre. The loops stop short of the border itself.
    for (double x = -344; x < kHalfW; x += 86) {
        cairo_move_to(cr, x, -kHalfH);
        cairo_line_to(cr, x, kHalfH);
    }
    for (double y = -360; y < kHalfH; y += 90) {
        cairo_move_to(cr, -kHalfW, y);
        cairo_line_to(cr, kHalfW, y);
    }
    // One stroke for the whole grid, so the translucent lines do not get brighter where they
    // cross.
    cairo_stroke(cr);
}

// A pale shallow under each spot, so the thumbnails stand out from the water.
void Shoals(cairo_t* cr) {
    const Color tints[] = {Hex(0xe8fff8, 0.38), Hex(0xd8fff0, 0.3), Hex(0x9fc4ff, 0.26)};
    for (int i = 0; i < 3; ++i) {
        Pt s = kSpots[i];
        cairo_save(cr);
        // The glow sits 25 units below the spot's centre to take in the name plate as well. The
        // vertical scale turns its 175 radius into about 236 units of height.
        cairo_translate(cr, s.x, s.y + 25);
        cairo_scale(cr, 1, 1.35);
        SetRadial(cr, 0, 0, 40, 175,
                  {{0, tints[i]}, {0.6, WithAlpha(tints[i], tints[i].a * 0.5)}, {1, WithAlpha(tints[i], 0)}});
        cairo_arc(cr, 0, 0, 175, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Little double-arc wave marks on open water, choppier under the storm.
void WaveMarks(cairo_t* cr, Rng& rng) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    std::vector<Pt> marks;
    // The limit on tries ends the loop even when open water runs out, so there may be fewer than
    // 46 marks.
    for (int tries = 0; tries < 800 && marks.size() < 46; ++tries) {
        // Every try draws two numbers and every accepted mark a third. Changing a clearance
        // therefore shifts the later marks and the coral sizes too. The ranges leave at least 32
        // units to the water's edge, more than half a mark's length.
        Pt p{rng.Range(-382, 382), rng.Range(-402, 402)};
        if (NearSpot(p, 10) || NearRoute(p, 22)) continue;
        bool clear = true;
        // A mark reaches less than 24 units either side of its centre, so centres over 48 apart
        // cannot touch.
        for (Pt q : marks) clear = clear && std::hypot(p.x - q.x, p.y - q.y) > 48;
        // kLandmarks repeats by hand the positions used in the drawing functions. Moving a
        // landmark means changing both, or waves will run under it.
        for (const auto& l : kLandmarks) clear = clear && std::hypot(p.x - l[0], p.y - l[1]) > l[2] + 14;
        if (!clear) continue;
        marks.push_back(p);
        // 1 at the top left corner, fading to 0 at 700 units away; the chart's centre still gets
        // about 0.11.
        double storm = std::clamp(1 - std::hypot(p.x + kHalfW, p.y + kHalfH) / 700, 0.0, 1.0);
        double s = rng.Range(7, 10) * (1 + storm * 0.5);
        cairo_set_line_width(cr, 2.6);
        SetColor(cr, Color{1, 1, 1, 0.32 + storm * 0.1});
        // a short sine stroke, taller under the storm
        const double amp = s * (0.32 + storm * 0.25);
        for (int i = 0; i <= 16; ++i) {
            // One and a half sine periods: crest, trough, crest. The mark is 3.2 × s long, and the
            // minus sign puts the crests upwards, since y points down.
            double t = i / 16.0, x = p.x + (t - 0.5) * 3.2 * s, y = p.y - amp * std::sin(t * 3 * kPi);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_stroke(cr);
    }
}

// A dark storm cloud with a lightning bolt and rain, in the free strip left of area 2.
void Storm(cairo_t* cr) {
    const double x = -345, y = -320;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Hex(0x9fb6e8, 0.45));
    for (int i = 0; i < 6; ++i) {
        double rx = x - 42 + i * 17;
        cairo_move_to(cr, rx, y + 28 + (i % 2) * 8);
        cairo_line_to(cr, rx - 9, y + 62 + (i % 2) * 8);
    }
    cairo_stroke(cr);
    // The bolt begins at y + 14, inside the cloud, so it has to be drawn first for the cloud to
    // hide its blunt top.
    cairo_move_to(cr, x + 8, y + 14);
    cairo_line_to(cr, x - 8, y + 48);
    cairo_line_to(cr, x + 4, y + 48);
    cairo_line_to(cr, x - 10, y + 86);
    cairo_line_to(cr, x + 20, y + 40);
    cairo_line_to(cr, x + 7, y + 40);
    cairo_line_to(cr, x + 20, y + 14);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xffe85c, 0.3));
    cairo_set_line_width(cr, 9);
    // Keeps the path, so the wide faint stroke becomes a glow around the bolt filled next.
    cairo_stroke_preserve(cr);
    FillSolidStroke(cr, Hex(0xffe85c), Hex(0xb0781a), 2);
    const double circles[][3] = {{-38, 4, 20}, {-12, -10, 27}, {18, -4, 23}, {40, 8, 16}, {0, 12, 20}};
    auto cloud = [&]() {
        for (const auto& c : circles) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + c[0], y + c[1], c[2], 0, 2 * kPi);
        }
    };
    // The outline goes down first at double width. The fill then covers its inner half and the
    // arcs inside the overlaps, leaving one contour around the whole cloud.
    cloud();
    SetColor(cr, Hex(0x1a1f3f));
    cairo_set_line_width(cr, kLw * 2);
    cairo_stroke(cr);
    cloud();
    // The gradient runs from the top of the highest circle (-10 - 27) to the bottom of the lowest
    // (12 + 20).
    SetLinear(cr, 0, y - 37, 0, y + 32, {{0, Hex(0x7d88b8)}, {1, Hex(0x3e4674)}});
    cairo_fill(cr);
    Gloss(cr, x - 14, y - 22, 18, 7, 0.35);
}

// A whirlpool of the night sea: a spiral of foam.
void Whirlpool(cairo_t* cr) {
    const Pt c{10, -345};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 3; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            // Each arm starts a third of a turn after the last and winds 306 degrees outwards,
            // from radius 8 to 52, which stays within the 62 kept clear of waves.
            double t = i / 40.0, a = arm * 2 * kPi / 3 + t * 1.7 * kPi, r = 8 + 44 * t;
            double px = c.x + r * std::cos(a), py = c.y + r * 0.62 * std::sin(a);
            if (i == 0) {
                cairo_move_to(cr, px, py);
            } else {
                cairo_line_to(cr, px, py);
            }
        }
        cairo_set_line_width(cr, 3.5);
        SetColor(cr, Hex(0xcfe4ff, 0.4));
        cairo_stroke(cr);
    }
    EllipsePath(cr, c.x, c.y, 9, 5.5);
    SetColor(cr, Hex(0x050b22, 0.6));
    cairo_fill(cr);
}

// A white rim of breaking water around land, then the land's own fill.
void Foam(cairo_t* cr, const Shape& shape) {
    // Draws just the rim, 8 units faint and 3.5 strong outside the shape. The caller must follow
    // with Land on the same shape, which hides the inner halves and the arcs where circles
    // overlap.
    shape(cr);
    SetColor(cr, Color{1, 1, 1, 0.22});
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    shape(cr);
    SetColor(cr, Color{1, 1, 1, 0.55});
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

// The circles are captured by copy, because the returned shape is called after this argument is
// gone.
Shape Circles(std::vector<std::array<double, 3>> circles) {
    return [circles](cairo_t* c) {
        for (const auto& k : circles) {
            // Without a new sub-path, cairo would join each circle to the previous one with a
            // straight line.
            cairo_new_sub_path(c);
            cairo_arc(c, k[0], k[1], k[2], 0, 2 * kPi);
        }
    };
}

// Fills a union of circles with one outline around it.
void Land(cairo_t* cr, const Shape& shape, Color top, Color bottom, double y0, double y1) {
    // Outline first at double width, then the fill over it, so circles read as one mass. The fill
    // relies on the winding rule; even-odd would punch holes in the overlaps. y0 and y1 set the
    // span of the gradient, not the size of the shape.
    shape(cr);
    SetColor(cr, Darker(bottom, 0.5));
    cairo_set_line_width(cr, kLw * 2);
    cairo_stroke(cr);
    shape(cr);
    SetLinear(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

// (x, y) is the foot of the trunk, s its height, and the sign of lean picks the side it bends to.
// The crown ends up 0.3 × s sideways for a lean of 1.
void Palm(cairo_t* cr, double x, double y, double s, double lean) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + lean * s * 0.2, y - s * 0.5, x + lean * s * 0.35, y - s * 0.8, x + lean * s * 0.3,
                   y - s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Hex(0x6b4020));
    cairo_set_line_width(cr, s * 0.16 + kLw);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xb07840));
    // The lighter stroke is 5 units narrower than the dark one, leaving a 2.5 border on each side.
    // For s = 62 the widths are 12.4 and 7.4; s has to stay above about 16 for the inner width to
    // be positive.
    cairo_set_line_width(cr, s * 0.16 - kLw);
    cairo_stroke(cr);
    double tx = x + lean * s * 0.3, ty = y - s;
    // fat fronds arching up and drooping at the tips
    for (int i = 0; i < 5; ++i) {
        // Before the lean's small tilt, the five fronds fan from -171 to -9 degrees, which is
        // above the crown since y points down.
        double a = -kPi * 0.95 + i * kPi * 0.225 + 0.12 * lean, r = s * 0.66;
        double ex = tx + r * std::cos(a), ey = ty + r * std::sin(a) * 0.5 + s * 0.24;
        double mx = tx + r * 0.55 * std::cos(a), my = ty + r * 0.55 * std::sin(a) - s * 0.14;
        double len = std::hypot(ex - tx, ey - ty), nx = -(ey - ty) / len * s * 0.17,
               ny = (ex - tx) / len * s * 0.17;
        // Out along one side of the frond and back along the other, with the control points pushed
        // apart by the normal (nx, ny).
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, mx + nx, my + ny, ex + nx * 0.3, ey + ny * 0.3, ex, ey);
        cairo_curve_to(cr, ex - nx * 0.3, ey - ny * 0.3, mx - nx, my - ny, tx, ty);
        cairo_close_path(cr);
        FillSolidStroke(cr, i % 2 ? Hex(0x5fd06a) : Hex(0x45b85a), Hex(0x1f5e30), kLw * 0.8);
    }
    // Comes last to cover the point where the fronds meet.
    cairo_arc(cr, tx, ty + s * 0.02, s * 0.07, 0, 2 * kPi);
    FillSolidStroke(cr, Hex(0x8a5a2a), Hex(0x4a2a10), kLw * 0.6);
}

// Built from the back forwards: foam, beach, hill, then palms. The hill gets no foam because it
// stands on sand, not in water.
void PalmIsland(cairo_t* cr) {
    const Pt c{290, 335};
    Shape beach = Circles(
        {{c.x - 62, c.y + 8, 40}, {c.x, c.y - 6, 58}, {c.x + 62, c.y + 6, 44}, {c.x + 20, c.y + 22, 40}});
    Foam(cr, beach);
    Land(cr, beach, Hex(0xfbe8b4), Hex(0xe8c07a), c.y - 64, c.y + 62);
    Shape hill = Circles({{c.x - 22, c.y - 6, 30}, {c.x + 18, c.y - 16, 36}, {c.x + 48, c.y, 22}});
    Land(cr, hill, Hex(0x8ae27a), Hex(0x3fae58), c.y - 52, c.y + 30);
    Gloss(cr, c.x + 10, c.y - 34, 22, 8, 0.45);
    Palm(cr, c.x - 52, c.y + 14, 62, -1);
    Palm(cr, c.x + 66, c.y + 10, 50, 1);
}

void LighthouseRock(cairo_t* cr) {
    const Pt c{-350, 30};
    Shape rock = Circles({{c.x - 16, c.y + 10, 26}, {c.x + 14, c.y + 4, 30}, {c.x + 2, c.y + 18, 24}});
    Foam(cr, rock);
    Land(cr, rock, Hex(0xc0b2a0), Hex(0x7f7264), c.y - 26, c.y + 42);
    Shape moss = Circles({{c.x - 10, c.y - 4, 14}, {c.x + 12, c.y - 12, 16}});
    Land(cr, moss, Hex(0x8ae27a), Hex(0x3fae58), c.y - 28, c.y + 10);
    // light beams fanning out
    SetRadial(cr, c.x + 2, c.y - 58, 0, 52, {{0, Hex(0xfff3a0, 0.7)}, {1, Hex(0xfff3a0, 0)}});
    // A round halo that fades out at 52 units, painted before the tower so that the tower stands
    // in front of it.
    cairo_arc(cr, c.x + 2, c.y - 58, 52, 0, 2 * kPi);
    cairo_fill(cr);
    const double bx = c.x + 2, top = c.y - 48, base = c.y - 8;
    cairo_move_to(cr, bx - 9, top);
    cairo_line_to(cr, bx + 9, top);
    cairo_line_to(cr, bx + 13, base);
    cairo_line_to(cr, bx - 13, base);
    cairo_close_path(cr);
    FillSolidStroke(cr, Hex(0xfff8ee), Hex(0x5a3030), kLw);
    for (double band : {0.15, 0.55}) {
        double y0 = top + (base - top) * band, y1 = y0 + (base - top) * 0.2;
        // The tower widens from 9 to 13 units either side, so the stripe's half-widths follow the
        // same slope. The first stripe goes from 9.6 to 10.4.
        double w0 = 9 + 4 * band, w1 = 9 + 4 * (band + 0.2);
        cairo_move_to(cr, bx - w0, y0);
        cairo_line_to(cr, bx + w0, y0);
        cairo_line_to(cr, bx + w1, y1);
        cairo_line_to(cr, bx - w1, y1);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xe8483c));
        cairo_fill(cr);
    }
    RoundedRect(cr, bx - 8, top - 12, 16, 12, 3);
    FillSolidStroke(cr, Hex(0xffe85c), Hex(0x5a3030), kLw);
    cairo_move_to(cr, bx - 11, top - 12);
    cairo_line_to(cr, bx, top - 22);
    cairo_line_to(cr, bx + 11, top - 12);
    cairo_close_path(cr);
    FillSolidStroke(cr, Hex(0xe8483c), Hex(0x5a3030), kLw);
}

void CoralReef(cairo_t* cr, Rng& rng) {
    const Pt c{-5, 5};
    EllipsePath(cr, c.x, c.y, 62, 44);
    SetRadial(cr, c.x, c.y, 0, 62,
              {{0, Hex(0xc8fff0, 0.5)}, {0.7, Hex(0xc8fff0, 0.3)}, {1, Hex(0xc8fff0, 0)}});
    cairo_fill(cr);
    const Color corals[] = {Hex(0xff8fa3), Hex(0xffa552), Hex(0xc98cff), Hex(0xff8fa3), Hex(0xffd25a)};
    for (int i = 0; i < 5; ++i) {
        // Five corals, 72 degrees apart, on a flattened ring around the middle rock.
        double a = i * 2 * kPi / 5 + 0.4, x = c.x + 30 * std::cos(a), y = c.y + 18 * std::sin(a);
        double r = rng.Range(9, 13);
        Shape bump = Circles(
            {{x - r * 0.6, y, r * 0.7}, {x, y - r * 0.5, r * 0.8}, {x + r * 0.6, y + r * 0.1, r * 0.65}});
        Land(cr, bump, Lighter(corals[i], 0.25), corals[i], y - r * 1.3, y + r * 0.8);
    }
    Shape rock = Circles({{c.x, c.y, 11}, {c.x + 9, c.y + 4, 8}});
    Land(cr, rock, Hex(0xb8c4c0), Hex(0x6f8480), c.y - 11, c.y + 12);
}

void TwinRocks(cairo_t* cr) {
    const double rocks[][3] = {{48, 338, 20}, {80, 326, 14}};
    // Each rock is finished before the next, so the smaller one's foam falls over the edge of the
    // larger and it appears in front.
    for (const auto& r : rocks) {
        Shape rock = Circles({{r[0], r[1], r[2]}, {r[0] + r[2] * 0.5, r[1] + r[2] * 0.3, r[2] * 0.7}});
        Foam(cr, rock);
        Land(cr, rock, Hex(0xc0b2a0), Hex(0x7f7264), r[1] - r[2], r[1] + r[2]);
    }
}

// The dotted course from area 0 to 1 to 2: cream dots with a dark rim.
void Route(cairo_t* cr) {
    auto path = [&]() {
        cairo_move_to(cr, kRoute[0][0].x, kRoute[0][0].y);
        // The start point c[0] is skipped because each curve continues from the current point.
        // This needs the second curve to begin where the first ends, as kRoute arranges through
        // kSpots[1].
        for (const auto& c : kRoute) cairo_curve_to(cr, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
    };
    // Dashes of zero length with round caps become dots as wide as the line, one every 15 units;
    // with butt caps nothing would show. Both passes start the pattern at the same point, so the
    // 6.5 dots sit centred on the 11 ones and leave a 2.25 rim.
    const double dash[] = {0, 15};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    path();
    SetColor(cr, Hex(0x5a3418, 0.75));
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
    path();
    SetColor(cr, Hex(0xfff1cc));
    cairo_set_line_width(cr, 6.5);
    cairo_stroke(cr);
    // The dash belongs to the context, so without this reset the compass and the edge shade would
    // come out dotted too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// One compass point: a long kite split into a light and a dark half.
void CompassPoint(cairo_t* cr, Pt c, double angle, double len, double half, Color light, Color dark) {
    double ux = std::cos(angle), uy = std::sin(angle), nx = -uy, ny = ux;
    Pt tip{c.x + ux * len, c.y + uy * len};
    for (int side : {1, -1}) {
        cairo_move_to(cr, c.x, c.y);
        cairo_line_to(cr, tip.x, tip.y);
        // The shoulder lies half units along the point and half units to the side, which makes the
        // kite widest near the centre.
        cairo_line_to(cr, c.x + nx * half * side + ux * half, c.y + ny * half * side + uy * half);
        cairo_close_path(cr);
        SetColor(cr, side > 0 ? light : dark);
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x4a3020));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
}

void Compass(cairo_t* cr) {
    const Pt c{320, -300};
    const double r = 84;
    SoftShadow(
        cr, [&](cairo_t* m) { cairo_arc(m, c.x, c.y, r, 0, 2 * kPi); }, 0, 5, 12, Color{0, 0.02, 0.1, 0.35});
    cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
    SetRadial(cr, c.x, c.y, 0, r, {{0, Hex(0xfffaf0, 0.92)}, {1, Hex(0xf3dca8, 0.92)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x7a4f24));
    cairo_set_line_width(cr, kLw * 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, c.x, c.y, r - 12, 0, 2 * kPi);
    SetColor(cr, Hex(0xd9a444));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x7a4f24));
    for (int i = 0; i < 32; ++i) {
        // A tick every 11.25 degrees, with every fourth one longer to match the eight compass
        // points. With r = 84 they run from 60 or 65 out to 69, just inside the gold ring.
        double a = i * kPi / 16, in = i % 4 == 0 ? r - 24 : r - 19;
        cairo_move_to(cr, c.x + in * std::cos(a), c.y + in * std::sin(a));
        cairo_line_to(cr, c.x + (r - 15) * std::cos(a), c.y + (r - 15) * std::sin(a));
    }
    cairo_stroke(cr);
    // The shorter diagonal points go first, so the four main ones cover their inner ends.
    for (int i = 0; i < 4; ++i) {
        CompassPoint(cr, c, kPi / 4 + i * kPi / 2, 44, 11, Hex(0x9fd8e8), Hex(0x3f7fa0));
    }
    for (int i = 0; i < 4; ++i) {
        // With y down, angles turn clockwise from the right, so i = 3 (270 degrees) points up.
        bool north = i == 3;
        CompassPoint(cr, c, i * kPi / 2, 66, 15, north ? Hex(0xff7a5c) : Hex(0xfff4dc),
                     north ? Hex(0xc8352a) : Hex(0xd9a444));
    }
    cairo_arc(cr, c.x, c.y, 8, 0, 2 * kPi);
    FillSolidStroke(cr, Hex(0xffd84a), Hex(0x7a4f24), 2);
}

// A warm wooden frame with a chart's light-dark rim inside it.
void Frame(cairo_t* cr) {
    RoundedRect(cr, -kHalfW + 2, -kHalfH + 2, 2 * kHalfW - 4, 2 * kHalfH - 4, 38);
    WaterPath(cr);
    // The outer edge and the water edge form one path, and even-odd filling leaves the water as a
    // hole. The stroke that follows outlines both edges at once.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetLinear(cr, 0, -kHalfH, 0, kHalfH, {{0, Hex(0xf6dca0)}, {0.5, Hex(0xe2b066)}, {1, Hex(0xc98f4a)}});
    cairo_fill_preserve(cr);
    // Put back to cairo's default, since the setting would otherwise carry over to later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColor(cr, Hex(0x6e4320));
    cairo_set_line_width(cr, kLw * 1.6);
    cairo_stroke(cr);
    RoundedRect(cr, -kHalfW + 7, -kHalfH + 7, 2 * kHalfW - 14, 2 * kHalfH - 14, 33);
    SetColor(cr, Color{1, 1, 1, 0.35});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double in = kFrame + 6;
    auto rim = [&]() {
        RoundedRect(cr, -kHalfW + in, -kHalfH + in, 2 * (kHalfW - in), 2 * (kHalfH - in), 20);
    };
    rim();
    SetColor(cr, Hex(0xfff4dc, 0.85));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    const double dash[] = {30, 30};
    cairo_set_dash(cr, dash, 2, 0);
    // Dark dashes of 30 over the unbroken cream line, at the same width, give the alternating
    // light and dark rim.
    rim();
    SetColor(cr, Hex(0x3a2a40, 0.7));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawSeaChart(cairo_t* cr, PictureSize size, Rng& rng) {
    cairo_translate(cr, size.width / 2.0, size.height / 2.0);
    cairo_scale(cr, size.width / (2 * kHalfW), size.height / (2 * kHalfH));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_save(cr);
    WaterPath(cr);
    // Keeps the sea and its landmarks inside the frame's rounded opening. The matching restore has
    // to come before Frame, whose band lies outside this clip.
    cairo_clip(cr);
    Water(cr, size);
    Grid(cr);
    Shoals(cr);
    WaveMarks(cr, rng);
    Whirlpool(cr);
    Storm(cr);
    CoralReef(cr, rng);
    TwinRocks(cr);
    LighthouseRock(cr);
    PalmIsland(cr);
    Route(cr);
    Compass(cr);
    // a soft shade along the frame's inner edge
    for (double w : {26.0, 12.0}) {
        // The clip hides the outer half of each stroke, so the shade reaches 13 and 6 units
        // inwards and is darkest where the two overlap.
        WaterPath(cr);
        SetColor(cr, Hex(0x06102a, 0.1));
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    Frame(cr);
}

}  // namespace

void AddMapPictures(Catalog& catalog) {
    // Twice the 860 × 900 chart units in both directions. The two axes are scaled separately, so a
    // size with other proportions would stretch the drawing.
    catalog.Picture("Image/map/map_bg", {1720, 1800}, DrawSeaChart);
}

}  // namespace cg
