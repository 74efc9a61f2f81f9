/*
 * Draws sea creatures as vector art in a space one unit wide and h units tall, so one set of
 * coordinates serves all output sizes. CreatureSize picks the pixel size from kind and star rank;
 * DrawCreature expects that size, scales the context to the unit space, sends the kind through
 * Paint to its own drawing function, and then adds glow dots and sparkles on top. Within a
 * creature later parts cover earlier ones, so the order of the calls decides what overlaps what.
 * Heights are given as shares of h, while plain radii keep circles round because both axes have
 * the same scale.
 */
#include "CreatureArt.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"

namespace cg {

namespace {

// Height divided by width. Kinds without a case, such as the octopus and the urchin, are square.
double Aspect(Creature c) {
    switch (c) {
        case Creature::Ray:
            return 0.85;
        case Creature::Squid:
            return 0.55;
        case Creature::Lobster:
            return 0.6;
        case Creature::Crab:
            return 0.75;
        case Creature::Turtle:
            return 0.8;
        case Creature::Jellyfish:
            return 1.25;
        case Creature::Seahorse:
            return 1.6;
        case Creature::Nautilus:
            return 0.85;
        default:
            return 1.0;
    }
}

// The pupil and the highlight sit left of the centre, so the creature looks to the left. The
// pupil's radius of 0.6 r plus its offset of about 0.16 r keeps it inside the white.
void Eye(cairo_t* cr, double x, double y, double r, double lw) {
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    FillSolidStroke(cr, Hex(0xffffff), Hex(0x2b2233), lw * 0.8);
    cairo_arc(cr, x - r * 0.15, y + r * 0.05, r * 0.6, 0, 2 * kPi);
    SetColor(cr, Hex(0x1b1830));
    cairo_fill(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.2, r * 0.22, 0, 2 * kPi);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
}

void Smile(cairo_t* cr, double x, double y, double r, Color c, double lw) {
    // Cairo's angles grow clockwise on a y-down page, so this is the lower part of the circle; y
    // is the circle's centre and the mouth lies below it.
    cairo_arc(cr, x, y, r, 0.15 * kPi, 0.85 * kPi);
    SetColor(cr, Darker(c, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void Spots(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int n, Color c) {
    for (int i = 0; i < n; ++i) {
        // Without a new sub-path cairo_arc would draw a line from the previous spot. All spots are
        // filled as one path, so translucent ones do not build up where they overlap.
        cairo_new_sub_path(cr);
        cairo_arc(cr, rng.Range(x0, x1), rng.Range(y0, y1), rng.Range(0.015, 0.03), 0, 2 * kPi);
    }
    SetColor(cr, c);
    cairo_fill(cr);
}

void Ray(cairo_t* cr, Color c, double lw, double h, Rng& rng) {
    // The tail goes first and runs up to 0.68 h, so the body, whose lower tip is at 0.74 h, covers
    // its root.
    cairo_move_to(cr, 0.5, h * 0.98);
    cairo_curve_to(cr, 0.52, h * 0.85, 0.48, h * 0.78, 0.5, h * 0.68);
    SetColor(cr, Darker(c, 0.5));
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke(cr);
    // The outline is needed twice: to be filled, and again as the clip that keeps the spots and
    // the gloss inside the body.
    auto body = [&]() {
        cairo_move_to(cr, 0.5, h * 0.14);
        cairo_curve_to(cr, 0.3, h * 0.16, 0.14, h * 0.36, 0.04, h * 0.52);
        cairo_curve_to(cr, 0.2, h * 0.58, 0.38, h * 0.68, 0.5, h * 0.74);
        cairo_curve_to(cr, 0.62, h * 0.68, 0.8, h * 0.58, 0.96, h * 0.52);
        cairo_curve_to(cr, 0.86, h * 0.36, 0.7, h * 0.16, 0.5, h * 0.14);
        cairo_close_path(cr);
    };
    body();
    FillBody(cr, c, h * 0.14, h * 0.74, lw);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    Spots(cr, rng, 0.15, h * 0.3, 0.85, h * 0.65, 10, WithAlpha(Lighter(c, 0.5), 0.7));
    Gloss(cr, 0.5, h * 0.3, 0.18, h * 0.08, 0.4);
    cairo_restore(cr);
    Eye(cr, 0.42, h * 0.3, 0.035, lw);
    Eye(cr, 0.58, h * 0.3, 0.035, lw);
    Smile(cr, 0.5, h * 0.38, 0.04, c, lw);
}

void Squid(cairo_t* cr, Color c, double lw, double h) {
    for (int i = 0; i < 6; ++i) {
        double y = h * (0.38 + i * 0.05);
        cairo_move_to(cr, 0.34, y);
        // The ends fan out from the middle, from -0.0625 for the first arm to +0.0625 for the
        // last, and alternate between x = 0.04 and 0.08.
        cairo_curve_to(cr, 0.22, y - 0.04, 0.14, y + 0.05, 0.04 + (i % 2) * 0.04, y + (i - 2.5) * 0.025);
        SetColor(cr, Darker(c, 0.5));
        cairo_set_line_width(cr, lw * 3.2);
        // The path is kept for a second, narrower stroke in a lighter colour. Widths of 3.2 and
        // 1.6 lw leave a dark rim of 0.8 lw on each side.
        cairo_stroke_preserve(cr);
        SetColor(cr, Lighter(c, 0.1));
        cairo_set_line_width(cr, lw * 1.6);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 0.86, h * 0.5);
    cairo_line_to(cr, 0.98, h * 0.22);
    cairo_line_to(cr, 0.98, h * 0.78);
    cairo_close_path(cr);
    FillBody(cr, Lighter(c, 0.15), h * 0.22, h * 0.78, lw);
    cairo_move_to(cr, 0.3, h * 0.5);
    cairo_curve_to(cr, 0.3, h * 0.22, 0.6, h * 0.26, 0.94, h * 0.5);
    cairo_curve_to(cr, 0.6, h * 0.74, 0.3, h * 0.78, 0.3, h * 0.5);
    cairo_close_path(cr);
    FillBody(cr, c, h * 0.26, h * 0.74, lw);
    Gloss(cr, 0.6, h * 0.4, 0.2, h * 0.06, 0.45);
    Eye(cr, 0.38, h * 0.46, 0.05, lw);
}

void Octopus(cairo_t* cr, Color c, double lw, double h) {
    for (int i = 0; i < 6; ++i) {
        // Arms 0 to 2 curl to the left and 3 to 5 to the right, with their tops spread from x =
        // 0.2 to 0.8.
        double x = 0.2 + i * 0.12, s = i < 3 ? -1.0 : 1.0;
        cairo_move_to(cr, x, h * 0.5);
        cairo_curve_to(cr, x, h * 0.75, x + s * 0.12, h * 0.8, x + s * 0.08, h * 0.92);
        SetColor(cr, Darker(c, 0.5));
        cairo_set_line_width(cr, lw * 4.5);
        cairo_stroke_preserve(cr);
        SetColor(cr, c);
        cairo_set_line_width(cr, lw * 2.8);
        cairo_stroke(cr);
    }
    EllipsePath(cr, 0.5, h * 0.38, 0.3, h * 0.3);
    FillBody(cr, c, h * 0.08, h * 0.68, lw);
    Gloss(cr, 0.44, h * 0.2, 0.14, h * 0.07, 0.5);
    Eye(cr, 0.4, h * 0.42, 0.055, lw);
    Eye(cr, 0.6, h * 0.42, 0.055, lw);
    Smile(cr, 0.5, h * 0.5, 0.05, c, lw);
}

// The claw is built with its joint at the origin, then moved to x, y and turned by angle, in
// radians. FillBody runs inside the turned axes, so the limits passed to it are in the claw's own
// coordinates, and the restore keeps the turn away from later parts.
void Claw(cairo_t* cr, double x, double y, double r, double angle, Color c, double lw) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -r * 0.2, -r * 1.2, r * 1.3, -r * 1.3, r * 1.1, -r * 0.2);
    cairo_line_to(cr, r * 0.5, -r * 0.3);
    cairo_curve_to(cr, r * 0.7, r * 0.3, r * 0.2, r * 0.4, 0, 0);
    cairo_close_path(cr);
    FillBody(cr, c, -r * 1.2, r * 0.4, lw);
    cairo_restore(cr);
}

void Crab(cairo_t* cr, Color c, double lw, double h) {
    SetColor(cr, Darker(c, 0.5));
    cairo_set_line_width(cr, lw * 2.5);
    // s mirrors a part about x = 0.5: -1 is the left side, 1 the right. All six legs go into one
    // path and share one stroke.
    for (double s : {-1.0, 1.0}) {
        for (int i = 0; i < 3; ++i) {
            double y = h * (0.56 + i * 0.08);
            cairo_move_to(cr, 0.5 + s * 0.2, y);
            cairo_line_to(cr, 0.5 + s * 0.38, y + h * 0.04);
            cairo_line_to(cr, 0.5 + s * 0.42, y + h * 0.14);
        }
    }
    cairo_stroke(cr);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 0.5 + s * 0.22, h * 0.5);
        cairo_line_to(cr, 0.5 + s * 0.32, h * 0.32);
        // Colour and width are set again on each side because the Eye of the first side has
        // changed the source colour.
        SetColor(cr, Darker(c, 0.5));
        cairo_set_line_width(cr, lw * 3);
        cairo_stroke(cr);
        // Turning cannot mirror the claw's uneven shape, so the two sides have separate angles and
        // not one angle with its sign flipped.
        Claw(cr, 0.5 + s * 0.32, h * 0.3, 0.12, s < 0 ? -0.6 : -2.2, c, lw);
        cairo_move_to(cr, 0.5 + s * 0.08, h * 0.42);
        cairo_line_to(cr, 0.5 + s * 0.1, h * 0.26);
        SetColor(cr, Darker(c, 0.5));
        cairo_set_line_width(cr, lw * 1.5);
        cairo_stroke(cr);
        Eye(cr, 0.5 + s * 0.1, h * 0.24, 0.045, lw);
    }
    // Drawn after the arms and eye stalks, so that it hides their lower ends.
    EllipsePath(cr, 0.5, h * 0.56, 0.26, h * 0.2);
    FillBody(cr, c, h * 0.36, h * 0.76, lw);
    Gloss(cr, 0.46, h * 0.46, 0.14, h * 0.05, 0.5);
    Smile(cr, 0.5, h * 0.58, 0.05, c, lw);
}

void Lobster(cairo_t* cr, Color c, double lw, double h) {
    cairo_move_to(cr, 0.2, h * 0.42);
    cairo_curve_to(cr, 0.1, h * 0.2, 0.05, h * 0.1, 0.02, h * 0.04);
    cairo_move_to(cr, 0.2, h * 0.44);
    cairo_curve_to(cr, 0.12, h * 0.3, 0.08, h * 0.26, 0.03, h * 0.2);
    SetColor(cr, Darker(c, 0.5));
    cairo_set_line_width(cr, lw * 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.92, h * 0.5);
    cairo_line_to(cr, 1.0, h * 0.3);
    cairo_line_to(cr, 1.0, h * 0.72);
    cairo_close_path(cr);
    FillBody(cr, c, h * 0.3, h * 0.72, lw);
    // Runs from the tail towards the head so each segment overlaps the one behind it. They shrink
    // backwards: i = 0 has a half-height of 0.15 h, i = 4 only 0.102 h.
    for (int i = 4; i >= 0; --i) {
        double x = 0.5 + i * 0.09;
        EllipsePath(cr, x, h * 0.52, 0.07, h * (0.15 - i * 0.012));
        FillBody(cr, c, h * 0.36, h * 0.68, lw);
    }
    EllipsePath(cr, 0.34, h * 0.5, 0.16, h * 0.17);
    FillBody(cr, c, h * 0.33, h * 0.67, lw);
    Claw(cr, 0.24, h * 0.66, 0.11, -2.4, c, lw);
    Gloss(cr, 0.36, h * 0.42, 0.09, h * 0.05, 0.5);
    Eye(cr, 0.26, h * 0.42, 0.04, lw);
}

void Jellyfish(cairo_t* cr, Color c, double lw, double h) {
    Color soft = WithAlpha(Lighter(c, 0.3), 0.85);
    for (int i = 0; i < 5; ++i) {
        double x = 0.26 + i * 0.12;
        cairo_move_to(cr, x, h * 0.45);
        // Each tentacle is a wavy line from 0.45 h down to 0.97 h; adding i shifts the wave so
        // that neighbours do not sway alike.
        for (int k = 1; k <= 8; ++k)
            cairo_line_to(cr, x + 0.03 * std::sin(k * 1.3 + i), h * (0.45 + k * 0.065));
        SetColor(cr, soft);
        cairo_set_line_width(cr, lw * 1.8);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 0.12, h * 0.45);
    cairo_curve_to(cr, 0.12, h * 0.05, 0.88, h * 0.05, 0.88, h * 0.45);
    // The hem goes back from right to left in six scallops of 0.76 / 6, about 0.127 each. The last
    // one ends at 0.12, where the dome began, so the outline closes without a step.
    for (int i = 0; i < 6; ++i) {
        double x0 = 0.88 - i * (0.76 / 6), x1 = x0 - 0.76 / 6;
        cairo_curve_to(cr, x0 - 0.02, h * 0.5, x1 + 0.02, h * 0.5, x1, h * 0.45);
    }
    cairo_close_path(cr);
    SetLinear(cr, 0, h * 0.1, 0, h * 0.5, {{0, WithAlpha(Lighter(c, 0.4), 0.95)}, {1, WithAlpha(c, 0.85)}});
    // The fill is slightly see-through, and the path is kept so the same outline can be stroked.
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(c, 0.5));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    Gloss(cr, 0.4, h * 0.2, 0.14, h * 0.06, 0.6);
    Eye(cr, 0.4, h * 0.32, 0.045, lw);
    Eye(cr, 0.6, h * 0.32, 0.045, lw);
    Smile(cr, 0.5, h * 0.36, 0.04, c, lw);
}

void Turtle(cairo_t* cr, Color c, double lw, double h) {
    Color skin = Lighter(c, 0.25);
    // Each row holds x, y as a share of h, and a turn in radians.
    const double flippers[4][3] = {{0.3, 0.3, -0.6}, {0.3, 0.72, 0.6}, {0.72, 0.34, -2.6}, {0.72, 0.68, 2.6}};
    for (const auto& f : flippers) {
        cairo_save(cr);
        cairo_translate(cr, f[0], h * f[1]);
        cairo_rotate(cr, f[2]);
        // The ellipse spans -0.2 to 0.04, so the flipper turns about a point near its inner end;
        // the shell is drawn later and covers part of it.
        EllipsePath(cr, -0.08, 0, 0.12, 0.05);
        FillBody(cr, skin, -0.05, 0.05, lw);
        cairo_restore(cr);
    }
    cairo_arc(cr, 0.14, h * 0.5, 0.1, 0, 2 * kPi);
    FillBody(cr, skin, h * 0.5 - 0.1, h * 0.5 + 0.1, lw);
    Eye(cr, 0.11, h * 0.47, 0.035, lw);
    EllipsePath(cr, 0.52, h * 0.5, 0.3, h * 0.32);
    FillBody(cr, Darker(c, 0.15), h * 0.18, h * 0.82, lw);
    for (int i = 0; i < 3; ++i) {
        PolygonPath(cr, 0.38 + i * 0.14, h * 0.5, 0.065, 6, 0);
        FillSolidStroke(cr, Lighter(c, 0.1), Darker(c, 0.55), lw * 0.8);
    }
    Gloss(cr, 0.48, h * 0.32, 0.16, h * 0.06, 0.45);
}

void Seahorse(cairo_t* cr, Color c, double lw, double h) {
    // The body is a chain of circles along an S, filled as one shape with one outline.
    struct Bead {
        double x, y, r;
    };
    std::vector<Bead> beads;
    // The radius falls from 0.15 to 0.0375 down the body. With h = 1.6 the beads are only 0.022
    // apart in height, less than the smallest radius, so they merge without gaps.
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0;
        double x = 0.55 + 0.12 * std::sin(t * kPi * 1.3) - 0.05 * t;
        double y = h * (0.2 + 0.55 * t);
        beads.push_back({x, y, 0.15 * (1 - t * 0.75)});
    }
    // The tail curls through 0.8 of a full turn while its radius falls from 0.1 to 0.02. It starts
    // at x = 0.4, close to where the body ends, at about 0.403, so changing either curve can tear
    // the two apart.
    for (int i = 0; i <= 20; ++i) {
        double a = i / 20.0 * 1.6 * kPi, r = 0.1 * (1 - i / 25.0);
        beads.push_back(
            {0.5 + r * std::cos(a + kPi), h * 0.8 + r * std::sin(a + kPi), 0.035 * (1 - i / 30.0)});
    }
    auto path = [&]() {
        for (const Bead& b : beads) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, b.x, b.y, b.r, 0, 2 * kPi);
        }
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0.5, h * 0.12);
        cairo_line_to(cr, 0.16, h * 0.2);
        cairo_line_to(cr, 0.16, h * 0.26);
        cairo_line_to(cr, 0.48, h * 0.26);
        cairo_close_path(cr);
    };
    path();
    // The outline is stroked first at double width and the fill then goes over it. That hides the
    // lines where beads cross inside the body and leaves about lw showing around the outside.
    SetColor(cr, Darker(c, 0.55));
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke(cr);
    path();
    SetLinear(cr, 0, h * 0.1, 0, h * 0.9, {{0, Lighter(c, 0.3)}, {1, Darker(c, 0.1)}});
    cairo_fill(cr);
    cairo_move_to(cr, 0.7, h * 0.4);
    cairo_curve_to(cr, 0.86, h * 0.42, 0.86, h * 0.52, 0.72, h * 0.56);
    FillBody(cr, Lighter(c, 0.35), h * 0.4, h * 0.56, lw);
    for (int i = 0; i < 5; ++i) {
        double y = h * (0.34 + i * 0.07);
        cairo_move_to(cr, 0.42, y);
        cairo_line_to(cr, 0.62, y + 0.01);
    }
    SetColor(cr, WithAlpha(Darker(c, 0.4), 0.5));
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
    Eye(cr, 0.5, h * 0.18, 0.05, lw);
}

void Urchin(cairo_t* cr, Color c, double lw, double h) {
    for (int i = 0; i < 28; ++i) {
        // Spikes alternate between 0.46 and 0.49 in length from the centre. Their bases lie at
        // 0.3, inside the body's radius of 0.32, so the circle drawn next hides them.
        double a = 2 * kPi * i / 28, r0 = 0.3, r1 = 0.46 + 0.03 * (i % 2);
        cairo_move_to(cr, 0.5 + r0 * std::cos(a + 0.05), h * 0.52 + r0 * std::sin(a + 0.05));
        cairo_line_to(cr, 0.5 + r1 * std::cos(a), h * 0.52 + r1 * std::sin(a));
        cairo_line_to(cr, 0.5 + r0 * std::cos(a - 0.05), h * 0.52 + r0 * std::sin(a - 0.05));
        cairo_close_path(cr);
    }
    FillSolidStroke(cr, Darker(c, 0.2), Darker(c, 0.6), lw * 0.7);
    cairo_arc(cr, 0.5, h * 0.52, 0.32, 0, 2 * kPi);
    FillBody(cr, c, h * 0.52 - 0.32, h * 0.52 + 0.32, lw);
    Gloss(cr, 0.44, h * 0.36, 0.14, 0.06, 0.45);
    Eye(cr, 0.42, h * 0.5, 0.05, lw);
    Eye(cr, 0.58, h * 0.5, 0.05, lw);
    Smile(cr, 0.5, h * 0.58, 0.05, c, lw);
}

void Nautilus(cairo_t* cr, Color c, double lw, double h) {
    for (int i = 0; i < 5; ++i) {
        double y = h * (0.55 + i * 0.05);
        cairo_move_to(cr, 0.3, y);
        cairo_curve_to(cr, 0.2, y + 0.02, 0.14, y - 0.02, 0.06, y + 0.03);
        SetColor(cr, Hex(0xe8c9a8));
        cairo_set_line_width(cr, lw * 2.2);
        cairo_stroke(cr);
    }
    double cx = 0.58, cy = h * 0.48, r = 0.36;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    FillStroke(cr, Hex(0xfff4e6), Hex(0xf0dcc4), cy - r, cy + r, Darker(c, 0.55), lw);
    cairo_save(cr);
    // The shell's circle is built again as a clip. The stripes reach 1.2 r, so their straight
    // outer edges fall outside the circle and the clip gives them a round end.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    SetColor(cr, c);
    for (int i = 0; i < 7; ++i) {
        // Seven wedges, 0.16 radians wide and 0.35 apart, run from about -2.83 to -0.57. Negative
        // angles point up, so the lower half of the shell stays plain.
        double a = -kPi * 0.9 + i * 0.35;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * 1.2 * std::cos(a), cy + r * 1.2 * std::sin(a));
        cairo_line_to(cr, cx + r * 1.2 * std::cos(a + 0.16), cy + r * 1.2 * std::sin(a + 0.16));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_arc(cr, cx + 0.05, cy + 0.02, r * 0.35, 0, 2 * kPi);
    FillSolidStroke(cr, Hex(0xf5e2cc), Darker(c, 0.55), lw);
    // Starts from an empty path, where the first cairo_line_to acts as a move, so nothing joins
    // the spiral to what was drawn before.
    cairo_new_path(cr);
    for (int i = 0; i <= 60; ++i) {
        // Two full turns while the radius shrinks from 0.3 r to 0.03 r.
        double t = i / 60.0, a = t * 4 * kPi, rr = r * 0.3 * (1 - t * 0.9);
        cairo_line_to(cr, cx + 0.05 + rr * std::cos(a), cy + 0.02 + rr * std::sin(a));
    }
    SetColor(cr, Darker(c, 0.4));
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
    Eye(cr, 0.26, h * 0.5, 0.045, lw);
}

// A kind without a case draws nothing, so a new one needs a case here and, unless it is square,
// one in Aspect too.
void Paint(cairo_t* cr, Creature creature, Color c, double lw, double h, Rng& rng) {
    switch (creature) {
        case Creature::Ray:
            Ray(cr, c, lw, h, rng);
            break;
        case Creature::Squid:
            Squid(cr, c, lw, h);
            break;
        case Creature::Octopus:
            Octopus(cr, c, lw, h);
            break;
        case Creature::Crab:
            Crab(cr, c, lw, h);
            break;
        case Creature::Lobster:
            Lobster(cr, c, lw, h);
            break;
        case Creature::Jellyfish:
            Jellyfish(cr, c, lw, h);
            break;
        case Creature::Turtle:
            Turtle(cr, c, lw, h);
            break;
        case Creature::Seahorse:
            Seahorse(cr, c, lw, h);
            break;
        case Creature::Urchin:
            Urchin(cr, c, lw, h);
            break;
        case Creature::Nautilus:
            Nautilus(cr, c, lw, h);
            break;
        default:
            break;
    }
}

}  // namespace

PictureSize CreatureSize(Creature creature, int star) {
    star = std::clamp(star, 1, 5);
    double aspect = Aspect(creature);
    // Three stars on a square creature give 2 * 152 * 1.05 = 319.2, rounded to 320 by 320. Tall
    // kinds are made narrower: the seahorse gets 243.2 by 389.12, rounded to 244 by 390.
    double width = 2 * (104 + 24 * (star - 1)) * (aspect > 1.2 ? 0.8 : 1.05);
    auto even = [](double v) { return std::max(2, static_cast<int>(std::lround(v / 2)) * 2); };
    return {even(width), even(width * aspect)};
}

void DrawCreature(cairo_t* cr, PictureSize size, Creature creature, Color base, int star, bool glow,
                  Rng& rng) {
    star = std::clamp(star, 1, 5);
    // From four stars on the body is drawn with a shadow around it, so the margin doubles to a
    // tenth on each side.
    double inset = star >= 4 ? 0.1 : 0.05;
    double s = size.width * (1 - 2 * inset), h = static_cast<double>(size.height) / size.width;
    // The move and the scale are not undone, so the context is left in unit space for the caller.
    cairo_translate(cr, size.width * inset, size.height * inset);
    cairo_scale(cr, s, s);
    // The margin takes the same share of both sides, so h is still height over width: for 320 by
    // 320 at three stars s = 288 and h = (320 - 32) / 288 = 1.
    h = (h * size.width - 2 * inset * size.height) / s;
    // Line works from the pixel width; dividing by s brings the result into unit space.
    double lw = Line(size.width) / s;
    auto body = [&](cairo_t* c) {
        // Seeded from the kind alone, so body gives the same spots each time it is called, at any
        // star rank, and does not advance the caller's rng.
        Rng local(HashText("creature") + static_cast<uint64_t>(creature));
        Paint(c, creature, base, lw, h, local);
    };
    if (star >= 4) {
        WithDropShadow(cr, body, 0, 0, 0.08, star >= 5 ? Hex(0xffe27a, 0.95) : Hex(0xffffff, 0.8));
    } else {
        body(cr);
    }
    if (glow) {
        for (int i = 0; i < 5; ++i) {
            double x = rng.Range(0.2, 0.8), y = rng.Range(h * 0.3, h * 0.7);
            // The gradient reaches zero alpha exactly at the arc's radius, so the dots have no
            // visible edge.
            SetRadial(cr, x, y, 0, 0.04, {{0, Hex(0x9ffcff, 0.9)}, {1, Hex(0x9ffcff, 0)}});
            cairo_arc(cr, x, y, 0.04, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    // One and two stars get none, three get 1, four get 2 and five get 4; all are placed in the
    // top 30% of the height.
    int sparkles = star >= 5 ? 4 : (star >= 3 ? star - 2 : 0);
    for (int i = 0; i < sparkles; ++i) {
        Sparkle(cr, rng.Range(0.05, 0.95), rng.Range(0.02, h * 0.3), rng.Range(0.04, 0.06), Hex(0xffffff));
    }
}

}  // namespace cg
