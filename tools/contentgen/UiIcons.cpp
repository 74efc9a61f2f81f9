/*
 * Draws the interface icons by name with cairo. DrawIcon matches the name and passes the context
 * on to one drawing function, which works in a box from 0 to 1, so the caller scales and places
 * the context beforehand. The functions paint back to front: a path is laid, then filled or
 * stroked, and later shapes cover earlier ones. They share no data except the state of the
 * context, so strokes made directly here choose their own width and colour, and dash or mirror
 * settings are undone before returning.
 */
#include <cmath>
#include <cstring>

#include "Paint.h"
#include "UiArt.h"

namespace cg {

// The spelling must match the comparisons in DrawIcon: a name listed here without a branch there
// would draw nothing. The size 15 is repeated in the header's declaration, so change both
// together.
const char* const kIconNames[15] = {"map",         "bait",      "bag",        "meat",  "shop",
                                    "album",       "skin",      "settings",   "close", "arrow_left",
                                    "arrow_right", "star_full", "star_empty", "lock",  "advert"};

namespace {

// Derives the outline from the fill, so changing a fill colour needs no second colour picked to go
// with it.
Color Edge(Color c) {
    return Darker(c, 0.6);
}

void Map(cairo_t* cr, double lw) {
    Color paper = Hex(0xf5deb0);
    const double xs[] = {0.14, 0.38, 0.62, 0.86};
    // Neighbouring panels meet because the right edge of one equals the left edge of the next:
    // panel 0 ends at 0.24 to 0.86 and panel 1 starts there. Change the pairs together or the
    // folds gape.
    for (int i = 0; i < 3; ++i) {
        double top = i % 2 ? 0.24 : 0.18, bottom = i % 2 ? 0.86 : 0.8;
        double top2 = i % 2 ? 0.18 : 0.24, bottom2 = i % 2 ? 0.8 : 0.86;
        cairo_move_to(cr, xs[i], top);
        cairo_line_to(cr, xs[i + 1], top2);
        cairo_line_to(cr, xs[i + 1], bottom2);
        cairo_line_to(cr, xs[i], bottom);
        cairo_close_path(cr);
        FillSolidStroke(cr, i % 2 ? Darker(paper, 0.1) : paper, Edge(paper), lw);
    }
    // Dash lengths are in the same units as the path, 0.04 drawn and 0.03 skipped, so they scale
    // with the icon.
    double dashes[] = {0.04, 0.03};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_move_to(cr, 0.22, 0.7);
    cairo_curve_to(cr, 0.35, 0.4, 0.55, 0.75, 0.68, 0.42);
    SetColor(cr, Hex(0xc0392b));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // The dash pattern outlives the stroke; without this reset the cross below and later outlines
    // on this context would come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Only the width changes for the cross, which keeps the red set for the route.
    cairo_set_line_width(cr, lw * 1.6);
    cairo_move_to(cr, 0.64, 0.32);
    cairo_line_to(cr, 0.76, 0.44);
    cairo_move_to(cr, 0.76, 0.32);
    cairo_line_to(cr, 0.64, 0.44);
    cairo_stroke(cr);
}

void Worm(cairo_t* cr, double lw) {
    // Stroking empties the path, so the curve is laid anew for each of the two passes.
    auto path = [&]() {
        cairo_move_to(cr, 0.24, 0.72);
        cairo_curve_to(cr, 0.24, 0.3, 0.7, 0.3, 0.66, 0.55);
        cairo_curve_to(cr, 0.62, 0.78, 0.4, 0.7, 0.48, 0.52);
    };
    path();
    SetColor(cr, Hex(0x8a3a4a));
    cairo_set_line_width(cr, 0.16);
    cairo_stroke(cr);
    path();
    SetColor(cr, Hex(0xff8fa3));
    // The narrower second pass leaves a rim of lw on each side: with lw 0.02 it is 0.12 wide over
    // 0.16. From lw 0.08 up nothing would be left of the pink.
    cairo_set_line_width(cr, 0.16 - 2 * lw);
    cairo_stroke(cr);
    cairo_arc(cr, 0.24, 0.74, 0.02, 0, 2 * kPi);
    SetColor(cr, Hex(0x2b1a2a));
    cairo_fill(cr);
}

void Bag(cairo_t* cr, double lw) {
    Color sack = Hex(0xc98f5a);
    // The blue triangle goes first so that the sack, painted next, covers whatever part of it lies
    // inside.
    cairo_move_to(cr, 0.74, 0.3);
    cairo_line_to(cr, 0.9, 0.18);
    cairo_line_to(cr, 0.88, 0.36);
    cairo_close_path(cr);
    FillSolidStroke(cr, Hex(0x5fc3ff), Edge(Hex(0x5fc3ff)), lw);
    cairo_move_to(cr, 0.3, 0.3);
    cairo_curve_to(cr, 0.1, 0.5, 0.14, 0.86, 0.5, 0.86);
    cairo_curve_to(cr, 0.86, 0.86, 0.9, 0.5, 0.7, 0.3);
    cairo_close_path(cr);
    // The two numbers after the colour match the top and bottom of the outline, 0.3 and 0.86; move
    // them along with the path.
    FillBody(cr, sack, 0.3, 0.86, lw);
    RoundedRect(cr, 0.26, 0.22, 0.48, 0.1, 0.04);
    FillBody(cr, Darker(sack, 0.2), 0.22, 0.32, lw);
    EllipsePath(cr, 0.5, 0.6, 0.14, 0.08);
    FillSolidStroke(cr, Hex(0x5fc3ff), Edge(Hex(0x5fc3ff)), lw * 0.7);
}

void Meat(cairo_t* cr, double lw) {
    Color flesh = Hex(0xff8a65);
    cairo_move_to(cr, 0.12, 0.5);
    cairo_curve_to(cr, 0.14, 0.2, 0.62, 0.16, 0.84, 0.34);
    cairo_curve_to(cr, 0.96, 0.5, 0.88, 0.76, 0.62, 0.82);
    cairo_curve_to(cr, 0.4, 0.88, 0.1, 0.8, 0.12, 0.5);
    cairo_close_path(cr);
    FillBody(cr, flesh, 0.2, 0.85, lw);
    cairo_set_line_width(cr, lw * 1.2);
    SetColor(cr, Color{1, 0.95, 0.9, 0.9});
    // Each line begins with its own move_to, so the three stay separate although a single stroke
    // paints them.
    for (double x : {0.32, 0.5, 0.68}) {
        cairo_move_to(cr, x, 0.26);
        cairo_curve_to(cr, x + 0.08, 0.45, x - 0.06, 0.6, x + 0.04, 0.8);
    }
    cairo_stroke(cr);
}

void Shop(cairo_t* cr, double lw) {
    RoundedRect(cr, 0.18, 0.42, 0.64, 0.42, 0.04);
    FillBody(cr, Hex(0xfff4e0), 0.42, 0.84, lw);
    RoundedRect(cr, 0.42, 0.56, 0.16, 0.28, 0.03);
    FillBody(cr, Hex(0x3fa8e0), 0.56, 0.84, lw);
    for (int i = 0; i < 5; ++i) {
        // Five stripes of 0.152 cover 0.76, from 0.12 to 0.88, which leaves equal margins left and
        // right.
        double x = 0.12 + i * 0.152;
        cairo_move_to(cr, x, 0.24);
        cairo_line_to(cr, x + 0.152, 0.24);
        cairo_line_to(cr, x + 0.152, 0.42);
        // The half circle runs from the lower right corner through the bottom to the left side.
        // Its radius is half a stripe, so it starts exactly where the last line ended.
        cairo_arc(cr, x + 0.076, 0.42, 0.076, 0, kPi);
        cairo_close_path(cr);
        FillSolidStroke(cr, i % 2 ? Hex(0xffffff) : Hex(0xff5a4f), Hex(0x7a1f1a), lw);
    }
}

void Album(cairo_t* cr, double lw) {
    Color cover = Hex(0x7b5be0);
    RoundedRect(cr, 0.2, 0.14, 0.62, 0.74, 0.06);
    FillBody(cr, cover, 0.14, 0.88, lw);
    RoundedRect(cr, 0.16, 0.14, 0.12, 0.74, 0.04);
    FillBody(cr, Darker(cover, 0.2), 0.14, 0.88, lw);
    cairo_move_to(cr, 0.36, 0.5);
    cairo_curve_to(cr, 0.44, 0.38, 0.62, 0.38, 0.7, 0.5);
    cairo_curve_to(cr, 0.62, 0.62, 0.44, 0.62, 0.36, 0.5);
    cairo_close_path(cr);
    FillSolidStroke(cr, Hex(0xffc531), Edge(Hex(0xffc531)), lw * 0.8);
    // The triangle's tip lies on the right end of the oval at 0.7, 0.5, which joins the two
    // shapes.
    cairo_move_to(cr, 0.7, 0.5);
    cairo_line_to(cr, 0.78, 0.42);
    cairo_line_to(cr, 0.78, 0.58);
    cairo_close_path(cr);
    FillSolidStroke(cr, Hex(0xffc531), Edge(Hex(0xffc531)), lw * 0.8);
}

void Skin(cairo_t* cr, double lw) {
    // The outline is symmetric: matching x values add up to 1, such as 0.36 and 0.64 or 0.1 and
    // 0.9. Move points in pairs.
    cairo_move_to(cr, 0.36, 0.16);
    cairo_curve_to(cr, 0.42, 0.24, 0.58, 0.24, 0.64, 0.16);
    cairo_line_to(cr, 0.9, 0.3);
    cairo_line_to(cr, 0.8, 0.48);
    cairo_line_to(cr, 0.72, 0.44);
    cairo_line_to(cr, 0.72, 0.86);
    cairo_line_to(cr, 0.28, 0.86);
    cairo_line_to(cr, 0.28, 0.44);
    cairo_line_to(cr, 0.2, 0.48);
    cairo_line_to(cr, 0.1, 0.3);
    cairo_close_path(cr);
    FillBody(cr, Hex(0x34c3a0), 0.16, 0.86, lw);
    StarPath(cr, 0.5, 0.52, 0.1, 0.045, 5);
    FillSolidStroke(cr, Hex(0xffe27a), Edge(Hex(0xffc531)), lw * 0.7);
}

void Settings(cairo_t* cr, double lw) {
    Color metal = Hex(0x9aa8bb);
    // An arc is joined by a line to any current point, so a leftover one would add a stray spoke.
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        double a0 = 2 * kPi * i / 16, a1 = 2 * kPi * (i + 1) / 16;
        // Even steps give teeth at 0.38 and odd ones gaps at 0.3, eight of each and 22.5 degrees
        // wide. The sides of the teeth are the lines cairo adds between one arc's end and the next
        // one's start.
        double r = i % 2 ? 0.3 : 0.38;
        cairo_arc(cr, 0.5, 0.5, r, a0, a1);
    }
    cairo_close_path(cr);
    FillBody(cr, metal, 0.12, 0.88, lw);
    cairo_arc(cr, 0.5, 0.5, 0.12, 0, 2 * kPi);
    FillSolidStroke(cr, Hex(0xf4f6fa), Edge(metal), lw);
}

void Close(cairo_t* cr, double lw) {
    cairo_arc(cr, 0.5, 0.5, 0.38, 0, 2 * kPi);
    FillBody(cr, Hex(0xff5a4f), 0.12, 0.88, lw);
    cairo_move_to(cr, 0.36, 0.36);
    cairo_line_to(cr, 0.64, 0.64);
    cairo_move_to(cr, 0.64, 0.36);
    cairo_line_to(cr, 0.36, 0.64);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 0.09);
    cairo_stroke(cr);
}

void Arrow(cairo_t* cr, double lw, bool left) {
    cairo_save(cr);
    if (left) {
        // Together these two calls map x to 1 - x, so the tip at 0.84 lands at 0.16. In the other
        // order the arrow would fall outside the box.
        cairo_translate(cr, 1, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 0.2, 0.4);
    cairo_line_to(cr, 0.5, 0.4);
    cairo_line_to(cr, 0.5, 0.2);
    cairo_line_to(cr, 0.84, 0.5);
    cairo_line_to(cr, 0.5, 0.8);
    cairo_line_to(cr, 0.5, 0.6);
    cairo_line_to(cr, 0.2, 0.6);
    cairo_close_path(cr);
    FillBody(cr, Hex(0xffb52e), 0.2, 0.8, lw);
    // Ends the mirroring, which would otherwise flip whatever the caller draws next.
    cairo_restore(cr);
}

void Star(cairo_t* cr, double lw, bool full) {
    StarPath(cr, 0.5, 0.53, 0.4, 0.19, 5);
    if (full) {
        FillBody(cr, Hex(0xffc531), 0.13, 0.9, lw);
        Gloss(cr, 0.46, 0.38, 0.14, 0.08, 0.7);
    } else {
        FillSolidStroke(cr, Hex(0x5a6b8a, 0.45), Hex(0x3a4560), lw);
    }
}

void Lock(cairo_t* cr, double lw) {
    cairo_arc(cr, 0.5, 0.4, 0.16, kPi, 2 * kPi);
    cairo_line_to(cr, 0.66, 0.5);
    SetColor(cr, Hex(0x5a6470));
    cairo_set_line_width(cr, 0.09);
    cairo_stroke(cr);
    cairo_arc(cr, 0.5, 0.4, 0.16, kPi, 2 * kPi);
    cairo_line_to(cr, 0.66, 0.5);
    cairo_move_to(cr, 0.34, 0.4);
    cairo_line_to(cr, 0.34, 0.5);
    SetColor(cr, Hex(0xc9d2da));
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    // The body comes after the shackle and starts at 0.46, hiding the leg ends at 0.5.
    RoundedRect(cr, 0.24, 0.46, 0.52, 0.4, 0.08);
    FillBody(cr, Hex(0xffc531), 0.46, 0.86, lw);
    cairo_arc(cr, 0.5, 0.62, 0.05, 0, 2 * kPi);
    SetColor(cr, Hex(0x7a4a00));
    cairo_fill(cr);
    // The slot starts at 0.64, inside the circle that reaches down to 0.67, so both read as one
    // keyhole. The colour carries over from the fill before.
    cairo_rectangle(cr, 0.48, 0.64, 0.04, 0.1);
    cairo_fill(cr);
}

void Advert(cairo_t* cr, double lw) {
    RoundedRect(cr, 0.12, 0.22, 0.76, 0.56, 0.1);
    FillBody(cr, Hex(0x4cd37a), 0.22, 0.78, lw);
    // The corners average to about 0.49 in x, so the triangle looks centred although it spans 0.42
    // to 0.64.
    cairo_move_to(cr, 0.42, 0.36);
    cairo_line_to(cr, 0.64, 0.5);
    cairo_line_to(cr, 0.42, 0.64);
    cairo_close_path(cr);
    FillSolidStroke(cr, Hex(0xffffff), Hex(0x1f7a40), lw * 0.8);
}

}  // namespace

// The match is exact and case-sensitive, and the names differ, so at most one branch draws. An
// unknown name leaves the picture untouched without an error; name must not be null. lw is in unit
// box lengths.
void DrawIcon(cairo_t* cr, const char* name, double lw) {
    auto is = [&](const char* n) { return std::strcmp(name, n) == 0; };
    if (is("map")) Map(cr, lw);
    if (is("bait")) Worm(cr, lw);
    if (is("bag")) Bag(cr, lw);
    if (is("meat")) Meat(cr, lw);
    if (is("shop")) Shop(cr, lw);
    if (is("album")) Album(cr, lw);
    if (is("skin")) Skin(cr, lw);
    if (is("settings")) Settings(cr, lw);
    if (is("close")) Close(cr, lw);
    if (is("arrow_left")) Arrow(cr, lw, true);
    if (is("arrow_right")) Arrow(cr, lw, false);
    if (is("star_full")) Star(cr, lw, true);
    if (is("star_empty")) Star(cr, lw, false);
    if (is("lock")) Lock(cr, lw);
    if (is("advert")) Advert(cr, lw);
}

}  // namespace cg
