/*
 * Draws one piece of junk as layered cairo shapes. DrawDebris lowercases the icon name, takes the
 * first kKinds row that has a word found in it, or a fallback chosen by index, calls that drawing
 * and then adds two bubbles on top. The drawings share one signature and one unit box with y
 * growing downwards, and they paint back to front, so a later shape covers an earlier one. Pieces
 * that lie at an angle work in a saved, rotated frame and restore it before any call to Weed, so
 * the strand hangs straight. Line widths are multiples of lw, which is in box units too.
 */
#include "DebrisArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "Paint.h"

namespace cg {

namespace {

// Shared by the lantern, bucket, barrel hoops, anchor and chain, so a change here shifts the
// colour of all five.
const Color kRust = Hex(0xb5652e);

// The ranges keep each circle inside the unit box: with r at most 0.04, x covers 0.06 to 0.94 and
// y covers 0.02 to 0.34. A bubble takes three numbers from rng, in the order x, y, r, so count
// also decides how far the generator moves on.
void Bubbles(cairo_t* cr, Rng& rng, double lw, int count) {
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(0.1, 0.9), y = rng.Range(0.06, 0.3), r = rng.Range(0.018, 0.04);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        FillSolidStroke(cr, Color{0.85, 0.97, 1, 0.55}, Color{0.4, 0.7, 0.85, 0.9}, lw * 0.6);
        // The glint sits up and to the left. Its centre is about 0.5 r from the bubble's and its
        // radius is 0.3 r, so it ends near 0.8 r, inside the rim.
        cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.3, 0, 2 * kPi);
        SetColor(cr, Color{1, 1, 1, 0.9});
        cairo_fill(cr);
    }
}

// A strand of weed caught on the rubbish: it has been in the sea a while.
void Weed(cairo_t* cr, double x, double y, double len, double lw) {
    // Two curves bound the strand: one runs down to the tip, the other back up to a point 0.12 len
    // right of the start, so width grows with length. The lowest point is y + len, which callers
    // have to keep inside the box; DrawCan's strand ends at 0.62 + 0.28 = 0.9.
    Color weed = Hex(0x5f9e4a);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.3, y + len * 0.3, x - len * 0.2, y + len * 0.6, x + len * 0.15, y + len);
    cairo_curve_to(cr, x + len * 0.05, y + len * 0.6, x + len * 0.45, y + len * 0.35, x + len * 0.12, y);
    cairo_close_path(cr);
    FillSolidStroke(cr, weed, Darker(weed, 0.5), lw * 0.7);
}

// The can is modelled upright around (0, 0), 0.34 wide and 0.6 tall, and the translate and rotate
// calls tip its top about 29 degrees to the left. Its four rust spots take three random numbers
// each, so twelve are used before Bubbles runs.
void DrawCan(cairo_t* cr, double lw, Rng& rng) {
    Color paint = Mix(Hex(0xd9534f), Hex(0x9aa4ad), 0.3);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.55);
    cairo_rotate(cr, -0.5);
    RoundedRect(cr, -0.17, -0.3, 0.34, 0.6, 0.05);
    // The shading runs across the can, not down it. A bright stop left of the middle and dark
    // stops at both sides make the flat rectangle look round.
    SetLinear(cr, -0.17, 0, 0.17, 0,
              {{0, Darker(paint, 0.25)}, {0.3, Lighter(paint, 0.3)}, {0.6, paint}, {1, Darker(paint, 0.35)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // The wavy label runs from x = -0.2 to 0.2, wider than the can's 0.17 on either side, and
    // relies on the clip to trim its ends flush with the metal.
    cairo_move_to(cr, -0.2, -0.05);
    cairo_curve_to(cr, -0.05, -0.12, 0.05, 0.02, 0.2, -0.06);
    cairo_line_to(cr, 0.2, 0.06);
    cairo_curve_to(cr, 0.05, 0.14, -0.05, 0.0, -0.2, 0.08);
    cairo_close_path(cr);
    SetColor(cr, Color{1, 1, 1, 0.75});
    cairo_fill(cr);
    // The spots stay in the lower part of the can: y is at most 0.26 and the radius at most 0.03,
    // which ends just short of the bottom edge at 0.3.
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, rng.Range(-0.12, 0.12), rng.Range(0.1, 0.26), rng.Range(0.015, 0.03), 0, 2 * kPi);
        SetColor(cr, Hex(0x9b5a2b, 0.7));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    SetColor(cr, Darker(paint, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // The lid is centred on the top edge at y = -0.3 and has the body's half width, 0.17, so its
    // ends meet the sides; change both together. The gradient limits -0.35 and -0.25 are its own
    // top and bottom.
    EllipsePath(cr, 0, -0.3, 0.17, 0.05);
    FillStroke(cr, Hex(0xeef2f5), Hex(0xa9b4bd), -0.35, -0.25, Hex(0x5a6470), lw);
    EllipsePath(cr, 0.04, -0.3, 0.05, 0.018);
    FillSolidStroke(cr, Hex(0xcfd6dc), Hex(0x5a6470), lw * 0.6);
    // dent
    cairo_move_to(cr, 0.17, 0.08);
    // Both ends lie on the can's right side at x = 0.17, so the curve reads as metal pushed in
    // from there.
    cairo_curve_to(cr, 0.08, 0.1, 0.08, 0.18, 0.17, 0.2);
    SetColor(cr, Darker(paint, 0.6));
    cairo_stroke(cr);
    cairo_restore(cr);
    Weed(cr, 0.62, 0.62, 0.28, lw);
}

// Moving the origin to the centre, turning and moving back rotates about (0.5, 0.5). The boot can
// so be written in plain box coordinates and still lean by 0.18 radians without drifting.
void DrawBoot(cairo_t* cr, double lw, Rng&) {
    Color rubber = Hex(0x6f7d3c);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_rotate(cr, 0.18);
    cairo_translate(cr, -0.5, -0.5);
    // Needed twice, once to paint and once to clip, because the paint call and cairo_clip each use
    // up the path.
    auto path = [](cairo_t* c) {
        cairo_move_to(c, 0.40, 0.14);
        cairo_line_to(c, 0.70, 0.14);
        cairo_curve_to(c, 0.70, 0.35, 0.72, 0.55, 0.72, 0.70);
        cairo_curve_to(c, 0.82, 0.73, 0.84, 0.87, 0.70, 0.87);
        cairo_line_to(c, 0.22, 0.87);
        cairo_curve_to(c, 0.08, 0.87, 0.09, 0.68, 0.24, 0.66);
        cairo_curve_to(c, 0.36, 0.63, 0.40, 0.58, 0.41, 0.50);
        cairo_close_path(c);
    };
    path(cr);
    FillStroke(cr, Lighter(rubber, 0.2), Darker(rubber, 0.2), 0.14, 0.87, Darker(rubber, 0.6), lw);
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    // The sole is a plain strip across the whole box from y = 0.79 to 0.89; the clip cuts it to
    // the boot, whose bottom is at 0.87.
    cairo_rectangle(cr, 0, 0.79, 1, 0.1);
    SetColor(cr, Hex(0x3f3a2e));
    cairo_fill(cr);
    RoundedRect(cr, 0.47, 0.36, 0.14, 0.12, 0.02);
    FillSolidStroke(cr, Hex(0xb08a4e), Hex(0x5c4424), lw * 0.6);
    cairo_restore(cr);
    // The cuff waits until the clip is gone, because its upper half rises above the boot's top
    // edge at y = 0.14 and would be cut away. Its radius of 0.15 around x = 0.55 matches that
    // edge, which runs from 0.40 to 0.70.
    EllipsePath(cr, 0.55, 0.14, 0.15, 0.035);
    FillSolidStroke(cr, Hex(0x2b2a1f), Darker(rubber, 0.6), lw);
    // a crack in the toe
    cairo_move_to(cr, 0.2, 0.76);
    cairo_line_to(cr, 0.26, 0.72);
    cairo_line_to(cr, 0.28, 0.78);
    SetColor(cr, Darker(rubber, 0.6));
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    Weed(cr, 0.66, 0.12, 0.3, lw);
}

// Built upright around the origin with the neck at negative y, then laid over by 0.75 radians.
// Label, cork and glint use the same turned frame, so they stay fixed to the glass if the angle
// changes.
void DrawBottle(cairo_t* cr, double lw, Rng&) {
    Color glass = Hex(0x4fae6a, 0.85);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.52);
    cairo_rotate(cr, -0.75);
    auto shape = [](cairo_t* c) {
        cairo_move_to(c, -0.05, -0.36);
        cairo_line_to(c, 0.05, -0.36);
        cairo_line_to(c, 0.05, -0.18);
        cairo_curve_to(c, 0.15, -0.12, 0.15, -0.1, 0.15, 0.0);
        cairo_line_to(c, 0.15, 0.3);
        cairo_curve_to(c, 0.15, 0.36, 0.12, 0.38, 0.08, 0.38);
        cairo_line_to(c, -0.08, 0.38);
        cairo_curve_to(c, -0.12, 0.38, -0.15, 0.36, -0.15, 0.3);
        cairo_line_to(c, -0.15, 0.0);
        cairo_curve_to(c, -0.15, -0.1, -0.15, -0.12, -0.05, -0.18);
        cairo_close_path(c);
    };
    shape(cr);
    SetLinear(cr, -0.15, 0, 0.15, 0,
              {{0, Darker(glass, 0.2)}, {0.35, Lighter(glass, 0.25)}, {1, Darker(glass, 0.3)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x1f5a33));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    RoundedRect(cr, -0.13, 0.04, 0.26, 0.16, 0.02);
    FillSolidStroke(cr, Hex(0xe8dcc0, 0.9), Hex(0x8d7a52), lw * 0.6);
    // The cork spans y = -0.44 to -0.34 while the neck starts at -0.36, so it overlaps the glass
    // by 0.02 and leaves no gap.
    RoundedRect(cr, -0.065, -0.44, 0.13, 0.1, 0.02);
    FillStroke(cr, Hex(0xc99a62), Hex(0x8f653a), -0.44, -0.34, Hex(0x5a3c1e), lw * 0.8);
    // The glint runs from y = -0.05 to 0.25 and crosses the label at 0.04 to 0.2. It has to be
    // painted after the label, so that the shine lies over the paper as well.
    RoundedRect(cr, -0.1, -0.05, 0.04, 0.3, 0.02);
    SetColor(cr, Color{1, 1, 1, 0.55});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Both ellipses go into one path and the even-odd rule leaves the inner one empty, so the
// background shows through the hole. Under cairo's default winding rule, two ellipses drawn the
// same way round would fill solid. The restore stops the rule from reaching later shapes.
void DrawTyre(cairo_t* cr, double lw, Rng&) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    EllipsePath(cr, 0.5, 0.52, 0.38, 0.34);
    EllipsePath(cr, 0.5, 0.52, 0.17, 0.15);
    SetRadial(cr, 0.5, 0.52, 0.15, 0.4, {{0, Hex(0x5b5f66)}, {0.5, Hex(0x3a3d44)}, {1, Hex(0x24262b)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x111216));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, lw * 0.9);
    SetColor(cr, Hex(0x17181c));
    // Twenty tread marks, 18 degrees apart, run from the rim inwards. The inner end is turned 0.08
    // radians further than the outer one, which slants them; the y radii are smaller than the x
    // radii to follow the flattened tyre.
    for (int i = 0; i < 20; ++i) {
        double a = 2 * kPi * i / 20;
        cairo_move_to(cr, 0.5 + 0.38 * std::cos(a), 0.52 + 0.34 * std::sin(a));
        cairo_line_to(cr, 0.5 + 0.32 * std::cos(a + 0.08), 0.52 + 0.285 * std::sin(a + 0.08));
    }
    cairo_stroke(cr);
    EllipsePath(cr, 0.5, 0.52, 0.25, 0.22);
    SetColor(cr, Color{1, 1, 1, 0.12});
    cairo_set_line_width(cr, lw * 1.5);
    cairo_stroke(cr);
    Weed(cr, 0.3, 0.28, 0.32, lw);
}

// The handles are stroked twice, dark at 2.4 lw and then pale at 1.2 lw, which leaves a dark edge
// of 0.6 lw on either side of the loop. The body follows, so its outline lies on top of them.
void DrawBag(cairo_t* cr, double lw, Rng&) {
    Color plastic{0.93, 0.96, 1.0, 0.85};
    auto body = [](cairo_t* c) {
        cairo_move_to(c, 0.3, 0.3);
        cairo_curve_to(c, 0.22, 0.5, 0.16, 0.72, 0.24, 0.84);
        cairo_curve_to(c, 0.36, 0.9, 0.6, 0.92, 0.76, 0.84);
        cairo_curve_to(c, 0.86, 0.7, 0.78, 0.5, 0.7, 0.3);
        cairo_close_path(c);
    };
    cairo_set_line_width(cr, lw * 2.4);
    SetColor(cr, Hex(0x7b8ea8));
    for (double x : {0.36, 0.64}) {
        // Without a new sub-path, cairo_arc would draw a straight line from the end of the first
        // handle to the start of the second.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 0.28, 0.08, kPi, 2 * kPi);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, lw * 1.2);
    SetColor(cr, plastic);
    for (double x : {0.36, 0.64}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 0.28, 0.08, kPi, 2 * kPi);
    }
    cairo_stroke(cr);
    body(cr);
    FillStroke(cr, plastic, Color{0.8, 0.87, 0.95, 0.85}, 0.3, 0.9, Hex(0x7b8ea8), lw);
    cairo_set_line_width(cr, lw * 0.6);
    SetColor(cr, Color{0.5, 0.6, 0.75, 0.6});
    cairo_move_to(cr, 0.38, 0.4);
    cairo_curve_to(cr, 0.42, 0.55, 0.35, 0.7, 0.4, 0.84);
    cairo_move_to(cr, 0.62, 0.42);
    cairo_curve_to(cr, 0.58, 0.6, 0.66, 0.7, 0.6, 0.86);
    cairo_stroke(cr);
    cairo_arc(cr, 0.5, 0.62, 0.08, 0, 2 * kPi);
    SetColor(cr, Hex(0xe27d60, 0.6));
    cairo_fill(cr);
}

// Spine, ribs and tail are traced twice, wide in the edge colour and then narrower in bone, which
// leaves a rim of (3.2 - 1.6) / 2 = 0.8 lw on each side. The pale pass covers the joints as well,
// so no dark line cuts through where a rib meets the spine. Outlining the bones one by one would
// lose that.
void DrawBone(cairo_t* cr, double lw, Rng&) {
    Color bone = Hex(0xf3ead2), edge = Hex(0x8b7d5c);
    auto strokes = [&](double width, Color c) {
        cairo_set_line_width(cr, width);
        SetColor(cr, c);
        cairo_move_to(cr, 0.34, 0.52);
        cairo_line_to(cr, 0.8, 0.52);
        for (int i = 0; i < 5; ++i) {
            // Ribs shrink towards the tail: h falls from 0.16 at x = 0.42 to 0.088 at x = 0.72.
            // The two halves of a rib mirror each other about the spine at y = 0.52.
            double x = 0.42 + i * 0.075, h = 0.16 - i * 0.018;
            cairo_move_to(cr, x, 0.52);
            cairo_curve_to(cr, x - 0.02, 0.52 - h * 0.6, x + 0.02, 0.52 - h, x + 0.03, 0.52 - h);
            cairo_move_to(cr, x, 0.52);
            cairo_curve_to(cr, x - 0.02, 0.52 + h * 0.6, x + 0.02, 0.52 + h, x + 0.03, 0.52 + h);
        }
        cairo_move_to(cr, 0.8, 0.52);
        cairo_line_to(cr, 0.9, 0.42);
        cairo_move_to(cr, 0.8, 0.52);
        cairo_line_to(cr, 0.9, 0.62);
        cairo_stroke(cr);
    };
    strokes(lw * 3.2, edge);
    strokes(lw * 1.6, bone);
    // The skull goes on after the spine and hides its front end at x = 0.34.
    cairo_move_to(cr, 0.36, 0.34);
    cairo_curve_to(cr, 0.22, 0.32, 0.1, 0.42, 0.1, 0.52);
    cairo_curve_to(cr, 0.1, 0.62, 0.22, 0.72, 0.36, 0.7);
    cairo_curve_to(cr, 0.4, 0.6, 0.4, 0.44, 0.36, 0.34);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xfff8e6), bone, 0.34, 0.7, edge, lw);
    cairo_arc(cr, 0.22, 0.47, 0.04, 0, 2 * kPi);
    SetColor(cr, Hex(0x4a3f2a));
    cairo_fill(cr);
    cairo_move_to(cr, 0.12, 0.58);
    cairo_line_to(cr, 0.2, 0.58);
    SetColor(cr, edge);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// Thirteen pairs of curves cross to make the mesh, centred from x = 0.08 to 0.92. They overrun the
// ellipse on every side, and the clip alone gives the net its shape.
void DrawNet(cairo_t* cr, double lw, Rng& rng) {
    Color cord = Hex(0x7f9a86);
    cairo_save(cr);
    EllipsePath(cr, 0.5, 0.55, 0.38, 0.3);
    cairo_clip(cr);
    cairo_set_line_width(cr, lw * 1.2);
    SetColor(cr, cord);
    for (int i = -6; i <= 6; ++i) {
        double x = 0.5 + i * 0.07;
        cairo_move_to(cr, x - 0.3, 0.2);
        cairo_curve_to(cr, x - 0.1, 0.45, x + 0.05, 0.6, x + 0.3, 0.9);
        cairo_move_to(cr, x + 0.3, 0.2);
        cairo_curve_to(cr, x + 0.1, 0.45, x - 0.05, 0.6, x - 0.3, 0.9);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The ellipse is traced again because cairo_clip used up the path. The stroke has to follow
    // the restore, since under the clip only the inner half of the line would show.
    EllipsePath(cr, 0.5, 0.55, 0.38, 0.3);
    SetColor(cr, Darker(cord, 0.4));
    cairo_set_line_width(cr, lw * 1.4);
    cairo_stroke(cr);
    // The gradient limits 0.21 and 0.39 are the float's top and bottom, 0.3 minus and plus its
    // radius of 0.09, so they must move with it.
    cairo_arc(cr, 0.78, 0.3, 0.09, 0, 2 * kPi);
    FillBody(cr, Hex(0xf08a3c), 0.21, 0.39, lw);
    Weed(cr, 0.2, 0.4, 0.3, lw);
    (void)rng;
}

// One closed outline: the zigzag between x = 0.36 and 0.64 is the broken rim, and the four curves
// go round the belly and back to the start.
void DrawJar(cairo_t* cr, double lw, Rng&) {
    Color clay = Hex(0xc0774a);
    cairo_move_to(cr, 0.36, 0.24);
    cairo_line_to(cr, 0.42, 0.3);
    cairo_line_to(cr, 0.47, 0.22);
    cairo_line_to(cr, 0.54, 0.3);
    cairo_line_to(cr, 0.6, 0.2);
    cairo_line_to(cr, 0.64, 0.26);
    cairo_curve_to(cr, 0.66, 0.34, 0.84, 0.42, 0.82, 0.62);
    cairo_curve_to(cr, 0.8, 0.82, 0.64, 0.88, 0.5, 0.88);
    cairo_curve_to(cr, 0.36, 0.88, 0.2, 0.82, 0.18, 0.62);
    cairo_curve_to(cr, 0.16, 0.42, 0.34, 0.34, 0.36, 0.24);
    cairo_close_path(cr);
    FillBody(cr, clay, 0.2, 0.88, lw);
    cairo_move_to(cr, 0.24, 0.6);
    cairo_curve_to(cr, 0.4, 0.66, 0.6, 0.66, 0.76, 0.6);
    SetColor(cr, Darker(clay, 0.4));
    cairo_set_line_width(cr, lw * 1.4);
    cairo_stroke(cr);
    // The crack starts at (0.54, 0.3), which is also a notch in the rim, so it seems to grow out
    // of the break. If that rim point moves, this one has to follow.
    cairo_move_to(cr, 0.54, 0.3);
    cairo_line_to(cr, 0.5, 0.42);
    cairo_line_to(cr, 0.56, 0.5);
    cairo_line_to(cr, 0.52, 0.58);
    SetColor(cr, Darker(clay, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// Both pieces lie along the x axis in a frame turned by -0.7 radians, which keeps them in line.
// The shaft's splintered end reaches x = 0.12 and the blade starts at 0.16, so the snapped oar
// shows a gap.
void DrawOar(cairo_t* cr, double lw, Rng&) {
    Color wood = Hex(0xb08455);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_rotate(cr, -0.7);
    cairo_move_to(cr, -0.42, -0.025);
    cairo_line_to(cr, 0.05, -0.025);
    cairo_line_to(cr, 0.09, -0.05);
    cairo_line_to(cr, 0.12, -0.01);
    cairo_line_to(cr, 0.1, 0.03);
    cairo_line_to(cr, -0.42, 0.025);
    cairo_close_path(cr);
    FillBody(cr, wood, -0.03, 0.03, lw);
    cairo_move_to(cr, 0.18, -0.06);
    cairo_line_to(cr, 0.2, -0.02);
    cairo_curve_to(cr, 0.3, -0.1, 0.46, -0.1, 0.46, 0.0);
    cairo_curve_to(cr, 0.46, 0.1, 0.3, 0.1, 0.2, 0.03);
    cairo_line_to(cr, 0.16, 0.05);
    cairo_close_path(cr);
    FillBody(cr, Lighter(wood, 0.1), -0.1, 0.1, lw);
    cairo_restore(cr);
    Weed(cr, 0.62, 0.28, 0.26, lw);
}

// The glass, y = 0.3 to 0.76, is painted before the cap, which ends at 0.32, and the base, which
// starts at 0.74. Each overlaps it by 0.02 and hides the seam.
void DrawOldLantern(cairo_t* cr, double lw, Rng&) {
    Color frame = Mix(kRust, Hex(0x5a6470), 0.4);
    cairo_arc(cr, 0.5, 0.2, 0.08, kPi, 2 * kPi);
    SetColor(cr, Darker(frame, 0.3));
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke(cr);
    RoundedRect(cr, 0.32, 0.3, 0.36, 0.46, 0.06);
    FillStroke(cr, Hex(0x6f8a8a, 0.85), Hex(0x3f5656, 0.85), 0.3, 0.76, Darker(frame, 0.5), lw);
    // Both lines pass through (0.5, 0.5), which makes them one forked crack in the glass.
    cairo_move_to(cr, 0.4, 0.36);
    cairo_line_to(cr, 0.5, 0.5);
    cairo_line_to(cr, 0.44, 0.58);
    cairo_move_to(cr, 0.5, 0.5);
    cairo_line_to(cr, 0.62, 0.46);
    SetColor(cr, Color{1, 1, 1, 0.6});
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.28, 0.32);
    cairo_line_to(cr, 0.72, 0.32);
    cairo_line_to(cr, 0.62, 0.22);
    cairo_line_to(cr, 0.38, 0.22);
    cairo_close_path(cr);
    FillBody(cr, frame, 0.22, 0.32, lw);
    RoundedRect(cr, 0.29, 0.74, 0.42, 0.08, 0.03);
    FillBody(cr, frame, 0.74, 0.82, lw);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 0.36 + i * 0.12, 0.78, 0.015, 0, 2 * kPi);
        SetColor(cr, kRust);
        cairo_fill(cr);
    }
}

// The tail and its bows go first, so the sail covers the tail's upper end at (0.58, 0.6), just
// above the lower corner at (0.58, 0.62).
void DrawKite(cairo_t* cr, double lw, Rng&) {
    Color a = Mix(Hex(0xe8453c), Hex(0x9aa4ad), 0.35), b = Mix(Hex(0xffcf3f), Hex(0x9aa4ad), 0.35);
    cairo_move_to(cr, 0.58, 0.6);
    cairo_curve_to(cr, 0.5, 0.75, 0.72, 0.8, 0.62, 0.94);
    SetColor(cr, Hex(0x6b5a4a));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    for (double t : {0.72, 0.84}) {
        cairo_move_to(cr, 0.6, t);
        cairo_line_to(cr, 0.54, t - 0.03);
        cairo_line_to(cr, 0.54, t + 0.03);
        cairo_close_path(cr);
        FillSolidStroke(cr, a, Darker(a, 0.5), lw * 0.6);
    }
    // The corners are listed in order round the sail. Each panel is a triangle from the hub (0.52,
    // 0.36) to one corner and the next, and % 4 joins the last corner to the first. The colours
    // alternate, which works all the way round only with an even number of corners.
    const double pts[4][2] = {{0.5, 0.1}, {0.8, 0.34}, {0.58, 0.62}, {0.2, 0.36}};
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 0.52, 0.36);
        cairo_line_to(cr, pts[i][0], pts[i][1]);
        cairo_line_to(cr, pts[(i + 1) % 4][0], pts[(i + 1) % 4][1]);
        cairo_close_path(cr);
        FillSolidStroke(cr, i % 2 ? a : b, Darker(a, 0.55), lw);
    }
    // torn corner
    cairo_move_to(cr, 0.72, 0.28);
    cairo_line_to(cr, 0.8, 0.34);
    cairo_line_to(cr, 0.74, 0.36);
    cairo_line_to(cr, 0.76, 0.42);
    cairo_close_path(cr);
    // The tear is an opaque light blue patch over the right corner, not a hole, so it keeps this
    // colour whatever lies behind the picture.
    SetColor(cr, Hex(0x8fd8e8));
    cairo_fill(cr);
}

// The handle's radius of 0.26 is also the half width of the body's top edge and of the opening, so
// all three meet at x = 0.24 and 0.76; change them together. The rust takes fifteen random
// numbers, three for each of five spots.
void DrawBucket(cairo_t* cr, double lw, Rng& rng) {
    Color tin = Hex(0x9aa8b4);
    cairo_arc(cr, 0.5, 0.34, 0.26, kPi, 2 * kPi);
    SetColor(cr, Hex(0x5a6470));
    cairo_set_line_width(cr, lw * 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.24, 0.34);
    cairo_line_to(cr, 0.76, 0.34);
    cairo_line_to(cr, 0.68, 0.84);
    cairo_line_to(cr, 0.32, 0.84);
    cairo_close_path(cr);
    SetLinear(cr, 0.24, 0, 0.76, 0,
              {{0, Darker(tin, 0.2)}, {0.35, Lighter(tin, 0.35)}, {1, Darker(tin, 0.3)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(tin, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // This dark ellipse is the inside of the bucket. It comes after the body to cover the straight
    // top edge.
    EllipsePath(cr, 0.5, 0.34, 0.26, 0.05);
    FillSolidStroke(cr, Hex(0x4a545e), Darker(tin, 0.6), lw);
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, rng.Range(0.34, 0.66), rng.Range(0.45, 0.8), rng.Range(0.015, 0.035), 0, 2 * kPi);
        SetColor(cr, WithAlpha(kRust, 0.8));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0.66, 0.5);
    cairo_curve_to(cr, 0.6, 0.54, 0.6, 0.6, 0.68, 0.64);
    SetColor(cr, Darker(tin, 0.6));
    cairo_stroke(cr);
}

// Shank, stock and arms are stroked dark at 0.085 and again in iron at 0.085 - 2 lw, which leaves
// an edge one lw wide; with lw = 0.01 the iron is 0.065 wide. lw has to stay under 0.0425, or no
// width is left for the iron.
void DrawAnchor(cairo_t* cr, double lw, Rng&) {
    Color iron = Mix(kRust, Hex(0x6a5a50), 0.4);
    auto stroke = [&](double width) {
        cairo_set_line_width(cr, width);
        cairo_move_to(cr, 0.5, 0.24);
        cairo_line_to(cr, 0.5, 0.82);
        cairo_move_to(cr, 0.34, 0.32);
        cairo_line_to(cr, 0.66, 0.32);
        cairo_move_to(cr, 0.2, 0.6);
        cairo_curve_to(cr, 0.22, 0.78, 0.36, 0.84, 0.5, 0.84);
        cairo_curve_to(cr, 0.64, 0.84, 0.78, 0.78, 0.8, 0.6);
        cairo_stroke(cr);
    };
    SetColor(cr, Darker(iron, 0.6));
    stroke(0.085);
    SetColor(cr, iron);
    stroke(0.085 - 2 * lw);
    // One fluke for each arm: s gives x = 0.2 and 0.8, where the arm curves end at y = 0.6, and
    // the triangles cover those blunt ends.
    for (double s : {-1.0, 1.0}) {
        double x = 0.5 + s * 0.3;
        cairo_move_to(cr, x - 0.06, 0.62);
        cairo_line_to(cr, x, 0.5);
        cairo_line_to(cr, x + 0.06, 0.62);
        cairo_close_path(cr);
        FillBody(cr, iron, 0.5, 0.62, lw);
    }
    // The ring's iron reaches down to 0.16 + 0.07 + 0.02 = 0.25, just past the shank's top at
    // 0.24, so the two join. The first stroke preserves the circle because the narrower pass needs
    // it again.
    cairo_arc(cr, 0.5, 0.16, 0.07, 0, 2 * kPi);
    SetColor(cr, Darker(iron, 0.6));
    cairo_set_line_width(cr, 0.04 + 2 * lw);
    cairo_stroke_preserve(cr);
    SetColor(cr, iron);
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
}

// Local x runs along the plank. The left end is square, while the right one zigzags between x =
// 0.3 and 0.42 as if snapped. Grain and nails have to be drawn before the restore, or they would
// lie level across the tilted wood.
void DrawPlank(cairo_t* cr, double lw, Rng&) {
    Color wood = Hex(0xa07848);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_rotate(cr, -0.35);
    cairo_move_to(cr, -0.42, -0.1);
    cairo_line_to(cr, 0.3, -0.1);
    cairo_line_to(cr, 0.36, -0.04);
    cairo_line_to(cr, 0.32, 0.0);
    cairo_line_to(cr, 0.42, 0.04);
    cairo_line_to(cr, 0.36, 0.1);
    cairo_line_to(cr, -0.42, 0.1);
    cairo_close_path(cr);
    FillBody(cr, wood, -0.1, 0.1, lw);
    cairo_set_line_width(cr, lw * 0.7);
    SetColor(cr, Darker(wood, 0.4));
    cairo_move_to(cr, -0.38, -0.03);
    cairo_curve_to(cr, -0.1, -0.06, 0.05, 0.0, 0.28, -0.04);
    cairo_move_to(cr, -0.38, 0.05);
    cairo_curve_to(cr, -0.15, 0.02, 0.1, 0.07, 0.3, 0.05);
    cairo_stroke(cr);
    for (double x : {-0.34, 0.2}) {
        cairo_arc(cr, x, 0, 0.02, 0, 2 * kPi);
        SetColor(cr, Hex(0x4a4038));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    Weed(cr, 0.3, 0.58, 0.26, lw);
}

// The outline is traced three times, to fill, to clip and to stroke, because each of those calls
// uses up the path. The stroke comes last and outside the clip, so it shows at full width and
// covers the cut ends of staves and hoops.
void DrawBarrel(cairo_t* cr, double lw, Rng&) {
    Color wood = Hex(0xa8703e);
    auto body = [&]() {
        cairo_move_to(cr, 0.3, 0.16);
        cairo_line_to(cr, 0.7, 0.16);
        cairo_curve_to(cr, 0.82, 0.36, 0.82, 0.64, 0.7, 0.86);
        cairo_line_to(cr, 0.3, 0.86);
        cairo_curve_to(cr, 0.18, 0.64, 0.18, 0.36, 0.3, 0.16);
        cairo_close_path(cr);
    };
    body();
    SetLinear(cr, 0.2, 0, 0.8, 0,
              {{0, Darker(wood, 0.2)}, {0.4, Lighter(wood, 0.25)}, {1, Darker(wood, 0.3)}});
    cairo_fill(cr);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    cairo_set_line_width(cr, lw * 0.7);
    SetColor(cr, Darker(wood, 0.4));
    for (double x : {0.4, 0.5, 0.6}) {
        cairo_move_to(cr, x, 0.16);
        cairo_line_to(cr, x, 0.86);
    }
    cairo_stroke(cr);
    // A hoop is a strip across the whole box, 0.03 above and below y. The clip cuts it to the
    // bulging side, so it still fits if the outline changes.
    for (double y : {0.28, 0.74}) {
        cairo_rectangle(cr, 0, y - 0.03, 1, 0.06);
        SetColor(cr, Mix(kRust, Hex(0x5a5a5a), 0.5));
        cairo_fill(cr);
    }
    EllipsePath(cr, 0.58, 0.52, 0.05, 0.07);
    SetColor(cr, Hex(0x3a2616));
    cairo_fill(cr);
    cairo_restore(cr);
    body();
    SetColor(cr, Darker(wood, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// The bottom edge zigzags between y = 0.76 and 0.88 to look frayed; the other two sides stay
// smooth.
void DrawTornSail(cairo_t* cr, double lw, Rng&) {
    Color cloth = Hex(0xe8e0cc);
    cairo_move_to(cr, 0.2, 0.86);
    cairo_line_to(cr, 0.3, 0.14);
    cairo_curve_to(cr, 0.5, 0.3, 0.7, 0.5, 0.84, 0.8);
    cairo_line_to(cr, 0.7, 0.76);
    cairo_line_to(cr, 0.64, 0.84);
    cairo_line_to(cr, 0.52, 0.78);
    cairo_line_to(cr, 0.44, 0.88);
    cairo_close_path(cr);
    FillBody(cr, cloth, 0.14, 0.88, lw);
    cairo_move_to(cr, 0.36, 0.5);
    cairo_line_to(cr, 0.44, 0.46);
    cairo_line_to(cr, 0.46, 0.56);
    cairo_line_to(cr, 0.38, 0.6);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x8fd8e8));
    // The hole is painted in the same blue as the kite's tear. Its path is preserved so that the
    // next stroke can edge it.
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(cloth, 0.55));
    cairo_stroke(cr);
    cairo_move_to(cr, 0.3, 0.14);
    cairo_curve_to(cr, 0.22, 0.1, 0.16, 0.16, 0.12, 0.1);
    SetColor(cr, Hex(0x8a6a42));
    cairo_set_line_width(cr, lw * 1.5);
    cairo_stroke(cr);
}

// The ring is four quarter bands, red and white in turn. The new path at the start of each keeps
// cairo_arc from drawing a line from an earlier point.
void DrawLifeRing(cairo_t* cr, double lw, Rng&) {
    Color red = Mix(Hex(0xe8453c), Hex(0xb0a8a0), 0.3), white = Hex(0xefeae0);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 0.5, 0.52, 0.36, i * kPi / 2, (i + 1) * kPi / 2);
        // The way back along the inner edge needs cairo_arc_negative. For i = 1 it goes from 180
        // down to 90 degrees, whereas cairo_arc would add a full turn to the end angle and sweep
        // 270 degrees the other way.
        cairo_arc_negative(cr, 0.5, 0.52, 0.18, (i + 1) * kPi / 2, i * kPi / 2);
        cairo_close_path(cr);
        FillSolidStroke(cr, i % 2 ? white : red, Darker(red, 0.55), lw);
    }
    RoundedRect(cr, 0.68, 0.3, 0.12, 0.1, 0.02);
    FillSolidStroke(cr, Hex(0x9a9a8a), Darker(red, 0.55), lw * 0.7);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 0.86, 0.46 + i * 0.08, 0.02 - i * 0.004, 0, 2 * kPi);
        SetColor(cr, Hex(0xbfeaff, 0.9));
        cairo_fill(cr);
    }
}

// Links step by (0.16, 0.1), a slope of about 0.56 radians, and the rotation of 0.55 follows it,
// so change these together. Centres are about 0.19 apart and a link is 0.24 long, so neighbours
// overlap.
void DrawChain(cairo_t* cr, double lw, Rng&) {
    Color iron = Mix(kRust, Hex(0x6a6a6a), 0.45);
    for (int i = 0; i < 5; ++i) {
        double x = 0.18 + i * 0.16, y = 0.3 + i * 0.1;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, 0.55);
        // Every second link is flattened from a half height of 0.07 to about 0.03, as if seen
        // nearly edge-on.
        if (i % 2) cairo_scale(cr, 1, 0.45);
        EllipsePath(cr, 0, 0, 0.12, 0.07);
        // The restore comes before the strokes: the path keeps its turned and squashed shape, but
        // the pen is round again. Otherwise the flattened links would get uneven line widths.
        cairo_restore(cr);
        SetColor(cr, Darker(iron, 0.6));
        cairo_set_line_width(cr, 0.05 + 2 * lw);
        cairo_stroke_preserve(cr);
        SetColor(cr, iron);
        cairo_set_line_width(cr, 0.05);
        cairo_stroke(cr);
    }
}

// The collar starts at y = 0.72 and the globe reaches down to 0.48 + 0.3 = 0.78, so the globe is
// painted second and sits in the collar.
void DrawHelmet(cairo_t* cr, double lw, Rng&) {
    Color brass = Mix(Hex(0xd9a441), Hex(0x7a8a70), 0.3);
    RoundedRect(cr, 0.2, 0.72, 0.6, 0.14, 0.04);
    FillBody(cr, Darker(brass, 0.15), 0.72, 0.86, lw);
    cairo_arc(cr, 0.5, 0.48, 0.3, 0, 2 * kPi);
    FillBody(cr, brass, 0.18, 0.78, lw);
    cairo_arc(cr, 0.46, 0.48, 0.14, 0, 2 * kPi);
    FillSolidStroke(cr, Hex(0x3f5a66), Darker(brass, 0.6), lw * 2);
    cairo_arc(cr, 0.42, 0.44, 0.04, 0, 2 * kPi);
    SetColor(cr, Color{1, 1, 1, 0.5});
    cairo_fill(cr);
    // Six bolts, 60 degrees apart, circle the window's centre (0.46, 0.48) at 0.18, outside its
    // radius of 0.14. They have to move with the window.
    for (int i = 0; i < 6; ++i) {
        double a = 2 * kPi * i / 6;
        cairo_arc(cr, 0.46 + 0.18 * std::cos(a), 0.48 + 0.18 * std::sin(a), 0.018, 0, 2 * kPi);
        SetColor(cr, Darker(brass, 0.4));
        cairo_fill(cr);
    }
    Weed(cr, 0.72, 0.2, 0.28, lw);
}

using DebrisDraw = void (*)(cairo_t*, double, Rng&);

// Ties name words to a drawing. An initializer_list does not own its words; they last here because
// kKinds is static, so a row should not be built from a temporary list and kept.
struct DebrisKind {
    std::initializer_list<const char*> words;
    DebrisDraw draw;
};

// Order matters, since the first row with a match wins. "board" contains "oar", so the plank row
// has to stay above the oar row. The short words "can" and "tin" turn up inside longer ones such
// as "canvas" or "floating", so their row stays last. Words must be lower case to match.
const DebrisKind kKinds[] = {
    {{"boot", "shoe", "xie"}, DrawBoot},
    {{"bottle", "ping"}, DrawBottle},
    {{"tyre", "tire", "wheel", "luntai"}, DrawTyre},
    {{"bag", "dai"}, DrawBag},
    {{"bone", "skeleton", "gutou"}, DrawBone},
    {{"net"}, DrawNet},
    {{"plank", "board", "wood"}, DrawPlank},
    {{"jar", "pot", "vase"}, DrawJar},
    {{"oar", "paddle"}, DrawOar},
    {{"lantern", "lamp"}, DrawOldLantern},
    {{"kite"}, DrawKite},
    {{"bucket", "pail"}, DrawBucket},
    {{"anchor"}, DrawAnchor},
    {{"barrel", "keg"}, DrawBarrel},
    {{"sail", "cloth"}, DrawTornSail},
    {{"lifering", "buoy", "ring"}, DrawLifeRing},
    {{"chain"}, DrawChain},
    {{"helmet"}, DrawHelmet},
    {{"can", "tin", "guan"}, DrawCan},
};

}  // namespace

// The drawing and Bubbles share rng, so a random number added to a drawing also moves the bubbles
// over it.
void DrawDebris(cairo_t* cr, const std::string& icon, int index, double lw, Rng& rng) {
    std::string name = icon;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    DebrisDraw draw = nullptr;
    for (const DebrisKind& k : kKinds) {
        for (const char* w : k.words) {
            // The test on draw is what keeps the first match; the loops run on to the end of the
            // table without changing it.
            if (!draw && name.find(w) != std::string::npos) draw = k.draw;
        }
    }
    if (!draw) {
        static const DebrisDraw order[] = {DrawCan, DrawBoot, DrawBottle, DrawTyre, DrawBag, DrawBone};
        // index 8 gives 8 % 6 = 2, the bottle. index must not be negative, because the remainder
        // would be negative too, and 6 must match the length of order.
        draw = order[index % 6];
    }
    draw(cr, lw, rng);
    Bubbles(cr, rng, lw, 2);
}

}  // namespace cg
