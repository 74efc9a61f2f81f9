/*
 * Draws the interface pictures with cairo and registers them under "Image/ui/". AddUiPictures
 * pairs a name and a canvas size with a drawing function, which gets the width and height when the
 * picture is made. The drawing functions work from back to front: shadow, body, then highlights or
 * marks on top. Shapes scale with the canvas, while outlines and many margins are fixed in user
 * units, so a changed size needs a look at both. Cairo keeps the current path until a fill or
 * stroke consumes it, so each shape has to use up its path before the next one starts.
 */
#include "UiArt.h"

#include <cmath>
#include <string>

#include "Paint.h"

namespace cg {

namespace {

// Shared outline width in user units. A stroke is centred on its path, so half of it lies outside
// the shape, and the margins must leave room for that.
constexpr double kLine = 4.0;

// The two ends of a face gradient. Raised and Tab derive the outline from bottom, so a new look
// needs no colour for it.
struct ButtonLook {
    Color top, bottom;
};

const ButtonLook kMain{Hex(0xffc54a), Hex(0xff7a1a)};
const ButtonLook kSecondary{Hex(0x5fd0ff), Hex(0x1e88e5)};
const ButtonLook kDisabled{Hex(0xd5dae1), Hex(0x9aa3ad)};

// A raised rounded shape: soft shadow, darker lip below, gradient face, gloss on the top half.
void Raised(cairo_t* cr, double x, double y, double w, double h, double r, const ButtonLook& look) {
    // Face and lip have the same height, h - lip, with the lip drawn this much lower, so only a
    // rim shows under the face. A button 174 high gets a rim of about 12.
    double lip = h * 0.07;
    SoftShadow(
        cr, [&](cairo_t* c) { RoundedRect(c, x, y + lip, w, h - lip, r); }, 0, lip, lip * 2,
        Color{0.05, 0.1, 0.25, 0.35});
    Color edge = Darker(look.bottom, 0.55);
    RoundedRect(cr, x, y + lip, w, h - lip, r);
    FillSolidStroke(cr, Darker(look.bottom, 0.25), edge, kLine);
    RoundedRect(cr, x, y, w, h - lip, r);
    FillStroke(cr, look.top, look.bottom, y, y + h - lip, edge, kLine);
    RoundedRect(cr, x + r * 0.35, y + (h - lip) * 0.1, w - r * 0.7, (h - lip) * 0.38, r * 0.6);
    SetLinear(cr, 0, y, 0, y + (h - lip) * 0.5, {{0, Color{1, 1, 1, 0.55}}, {1, Color{1, 1, 1, 0.05}}});
    cairo_fill(cr);
}

void Panel(cairo_t* cr, double w, double h, double margin, double r, Color top, Color bottom, Color edge) {
    // Sits 0.3 margins above the centre to leave room for the shadow below: with a margin of 24 on
    // a 480 canvas there are 16.8 units above and 31.2 below.
    auto shape = [&](cairo_t* c) { RoundedRect(c, margin, margin * 0.7, w - 2 * margin, h - 2 * margin, r); };
    SoftShadow(cr, shape, 0, margin * 0.4, margin * 0.8, Color{0.05, 0.1, 0.25, 0.35});
    shape(cr);
    FillStroke(cr, top, bottom, margin, h - margin, edge, kLine);
    // The radius shrinks by the same 7 units as the inset, which keeps the inner line parallel
    // round the corners.
    RoundedRect(cr, margin + 7, margin * 0.7 + 7, w - 2 * margin - 14, h - 2 * margin - 14, r - 7);
    SetColor(cr, Color{1, 1, 1, 0.7});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The path must be empty on entry, since cairo_arc draws a line from any current point to its
// start.
void Coin(cairo_t* cr, double cx, double cy, double r) {
    Color gold = Hex(0xffc531);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    FillStroke(cr, Lighter(gold, 0.35), Darker(gold, 0.15), cy - r, cy + r, Hex(0x9a5f00), kLine);
    cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * kPi);
    SetColor(cr, Hex(0xe0a020));
    cairo_set_line_width(cr, kLine * 0.8);
    cairo_stroke(cr);
    StarPath(cr, cx, cy, r * 0.4, r * 0.18, 5);
    SetColor(cr, Lighter(gold, 0.5));
    cairo_fill(cr);
}

// The top-of-screen counters; coins and bait carry a "+" to get more.
void Counter(cairo_t* cr, double w, double h, const char* icon, bool plus) {
    // The icon disc is 6 units short of the canvas edge. It covers the left end of the plate,
    // which starts at 0.35 h, inside the disc.
    double r = h / 2 - 6;
    RoundedRect(cr, h * 0.35, 10, w - h * 0.35 - 6, h - 20, (h - 20) / 2);
    // Opaque: the sky's birds and clouds passing behind would show through the number.
    FillSolidStroke(cr, Hex(0x16243f, 1.0), Hex(0xffffff, 0.85), kLine);
    if (plus) {
        RoundedRect(cr, w - h * 0.72, 18, h * 0.56, h - 36, (h - 36) / 2);
        FillBody(cr, Hex(0x4cd37a), 18, h - 18, kLine * 0.8);
        // Both strokes cross at w - 0.44 h, the middle of the green button, which spans w - 0.72 h
        // to w - 0.16 h.
        cairo_move_to(cr, w - h * 0.44, h * 0.34);
        cairo_line_to(cr, w - h * 0.44, h * 0.66);
        cairo_move_to(cr, w - h * 0.6, h * 0.5);
        cairo_line_to(cr, w - h * 0.28, h * 0.5);
        SetColor(cr, Hex(0xffffff));
        cairo_set_line_width(cr, kLine * 1.6);
        cairo_stroke(cr);
    }
    // Compared as a std::string because == on two char pointers would compare addresses. The coin
    // brings its own disc, so the white one is skipped.
    if (std::string(icon) == "coin") {
        Coin(cr, h / 2, h / 2, r);
        return;
    }
    cairo_arc(cr, h / 2, h / 2, r, 0, 2 * kPi);
    FillBody(cr, Hex(0xffffff), 6, h - 6, kLine);
    cairo_save(cr);
    cairo_translate(cr, h / 2 - r * 0.8, h / 2 - r * 0.8);
    cairo_scale(cr, r * 1.6, r * 1.6);
    // The scale turns a 1 × 1 icon box into a square of 1.6 r, and would widen the line as well;
    // dividing by the same factor keeps it at kLine.
    DrawIcon(cr, icon, kLine / (r * 1.6));
    cairo_restore(cr);
}

void Banner(cairo_t* cr, double w, double h) {
    Color red = Hex(0xff5a4f), gold = Hex(0xffc531);
    // One outline serves both tails: s flips the direction so that each runs inwards from its own
    // edge. They reach 0.16 w while the ribbon starts at 0.1 w, so the ribbon, drawn later, hides
    // their inner ends.
    for (double s : {-1.0, 1.0}) {
        double x = s < 0 ? 0 : w;
        cairo_move_to(cr, x, h * 0.3);
        cairo_line_to(cr, x - s * w * 0.16, h * 0.3);
        cairo_line_to(cr, x - s * w * 0.16, h * 0.86);
        cairo_line_to(cr, x, h * 0.86);
        cairo_line_to(cr, x - s * w * 0.05, h * 0.58);
        cairo_close_path(cr);
        FillBody(cr, Darker(red, 0.2), h * 0.3, h * 0.86, kLine);
    }
    cairo_move_to(cr, w * 0.1, h * 0.14);
    // The curve goes only three quarters of the way to its control points, so the middle of the
    // top edge lies at 0.065 h, just inside the gradient's start.
    cairo_curve_to(cr, w * 0.35, h * 0.04, w * 0.65, h * 0.04, w * 0.9, h * 0.14);
    cairo_line_to(cr, w * 0.9, h * 0.72);
    cairo_curve_to(cr, w * 0.65, h * 0.62, w * 0.35, h * 0.62, w * 0.1, h * 0.72);
    cairo_close_path(cr);
    FillBody(cr, red, h * 0.06, h * 0.72, kLine);
    cairo_move_to(cr, w * 0.12, h * 0.2);
    cairo_curve_to(cr, w * 0.35, h * 0.11, w * 0.65, h * 0.11, w * 0.88, h * 0.2);
    SetColor(cr, gold);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
}

void Gauge(cairo_t* cr, double w, double h) {
    RoundedRect(cr, w * 0.3, 10, w * 0.4, h - 20, w * 0.2);
    SetLinear(cr, 0, 10, 0, h - 10, {{0, Hex(0x3fe0d0)}, {0.5, Hex(0x1f8fc4)}, {1, Hex(0x0c2458)}});
    // The path is kept for two more strokes. The dark line of 3.2 lies on the white one of 8,
    // which leaves 2.4 of white on either side.
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, kLine * 2);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0x16243f));
    cairo_set_line_width(cr, kLine * 0.8);
    cairo_stroke(cr);
    cairo_set_line_width(cr, kLine);
    SetColor(cr, Hex(0xffffff, 0.9));
    for (int i = 1; i < 10; ++i) {
        // Nine ticks split the tube into tenths; only the fifth, at half height, is long. At a
        // height of 800 they are 78 units apart.
        double y = 10 + (h - 20) * i / 10.0, len = i % 5 == 0 ? w * 0.26 : w * 0.14;
        cairo_move_to(cr, w * 0.3, y);
        cairo_line_to(cr, w * 0.3 + len, y);
    }
    cairo_stroke(cr);
}

// A block with its point at the left edge, halfway down.
void Marker(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 6, h / 2);
    cairo_line_to(cr, w * 0.45, 6);
    cairo_line_to(cr, w - 6, 6);
    cairo_line_to(cr, w - 6, h - 6);
    cairo_line_to(cr, w * 0.45, h - 6);
    cairo_close_path(cr);
    FillBody(cr, Hex(0xffb52e), 6, h - 6, kLine);
}

// Frame and fill share a canvas size so they can be laid over each other. The frame's stroke
// reaches 7 units in and the fill's outline starts at 8.8, so they do not touch. Each radius is
// half the height of its shape, which gives round ends.
void Progress(cairo_t* cr, double w, double h, bool fill) {
    double r = h / 2 - 4;
    if (!fill) {
        RoundedRect(cr, 4, 4, w - 8, h - 8, r);
        FillSolidStroke(cr, Hex(0x16243f, 0.55), Hex(0xffffff), kLine * 1.5);
        return;
    }
    RoundedRect(cr, 10, 10, w - 20, h - 20, r - 6);
    FillStroke(cr, Hex(0x9af06a), Hex(0x3fbf4a), 10, h - 10, Hex(0x2a7f32), kLine * 0.6);
    RoundedRect(cr, 20, 14, w - 40, (h - 28) * 0.4, (h - 28) * 0.2);
    SetColor(cr, Color{1, 1, 1, 0.45});
    cairo_fill(cr);
}

// One pip of the shop's level row: an empty socket, or a filled gold gem.
void Pip(cairo_t* cr, double w, double h, bool full) {
    // Taken from the width, so the canvas must be at least as high as it is wide.
    double r = w / 2 - 6;
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
    if (!full) {
        FillSolidStroke(cr, Hex(0x16243f, 0.22), Hex(0x8fb3cf), kLine);
        return;
    }
    FillStroke(cr, Hex(0xffe27a), Hex(0xff9d1a), h / 2 - r, h / 2 + r, Hex(0x9a5f00), kLine);
    cairo_arc(cr, w / 2 - r * 0.3, h / 2 - r * 0.35, r * 0.32, 0, 2 * kPi);
    SetColor(cr, Color{1, 1, 1, 0.6});
    cairo_fill(cr);
}

void Tab(cairo_t* cr, double w, double h, bool selected) {
    ButtonLook look = selected ? kMain : ButtonLook{Hex(0xf0f4f8), Hex(0xc8d2de)};
    // The sides run down to the canvas edge with square corners, so the tab can stand flush on
    // what lies below.
    cairo_move_to(cr, 6, h);
    cairo_line_to(cr, 6, 30);
    cairo_arc(cr, 30, 30, 24, kPi, 1.5 * kPi);
    // cairo_arc joins the end of the first arc to the start of this one, which draws the top edge.
    cairo_arc(cr, w - 30, 30, 24, 1.5 * kPi, 2 * kPi);
    cairo_line_to(cr, w - 6, h);
    cairo_close_path(cr);
    FillStroke(cr, look.top, look.bottom, 6, h, Darker(look.bottom, 0.55), kLine);
}

}  // namespace

void AddUiPictures(Catalog& catalog) {
    // Adapts a function of context, width and height to what the catalog takes. The Rng goes
    // unused, so these pictures do not depend on it. fn is captured by value because the parameter
    // is gone once add returns.
    auto add = [&](const std::string& name, PictureSize size, auto fn) {
        catalog.Picture("Image/ui/" + name, size,
                        [fn](cairo_t* cr, PictureSize s, Rng&) { fn(cr, s.width, s.height); });
    };
    add("panel", {480, 480}, [](cairo_t* cr, double w, double h) {
        Panel(cr, w, h, 24, 48, Hex(0xfffbf2), Hex(0xffedc8), Hex(0xb07a45));
    });
    add("panel_inner", {240, 240}, [](cairo_t* cr, double w, double h) {
        RoundedRect(cr, 6, 6, w - 12, h - 12, 32);
        FillStroke(cr, Hex(0xe6f4ff), Hex(0xcfe6f7), 6, h - 6, Hex(0x8fb3cf), kLine);
    });
    add("button_main", {560, 200},
        [](cairo_t* cr, double w, double h) { Raised(cr, 10, 10, w - 20, h - 26, (h - 26) / 2.4, kMain); });
    add("button_secondary", {560, 200}, [](cairo_t* cr, double w, double h) {
        Raised(cr, 10, 10, w - 20, h - 26, (h - 26) / 2.4, kSecondary);
    });
    add("button_disabled", {560, 200}, [](cairo_t* cr, double w, double h) {
        Raised(cr, 10, 10, w - 20, h - 26, (h - 26) / 2.4, kDisabled);
    });
    add("button_round", {176, 176}, [](cairo_t* cr, double w, double h) {
        Raised(cr, 16, 10, w - 32, h - 36, (w - 32) / 2, ButtonLook{Hex(0xffffff), Hex(0xdce6f0)});
    });
    add("tab", {320, 120}, [](cairo_t* cr, double w, double h) { Tab(cr, w, h, false); });
    add("tab_selected", {320, 120}, [](cairo_t* cr, double w, double h) { Tab(cr, w, h, true); });
    add("progress_frame", {800, 80}, [](cairo_t* cr, double w, double h) { Progress(cr, w, h, false); });
    add("progress_fill", {800, 80}, [](cairo_t* cr, double w, double h) { Progress(cr, w, h, true); });
    add("pip", {64, 64}, [](cairo_t* cr, double w, double h) { Pip(cr, w, h, false); });
    add("pip_full", {64, 64}, [](cairo_t* cr, double w, double h) { Pip(cr, w, h, true); });
    add("depth_gauge", {240, 800}, Gauge);
    add("depth_marker", {96, 64}, Marker);
    add("counter_coin", {440, 128}, [](cairo_t* cr, double w, double h) { Counter(cr, w, h, "coin", true); });
    add("counter_bait", {440, 128}, [](cairo_t* cr, double w, double h) { Counter(cr, w, h, "bait", true); });
    add("counter_fish", {440, 128}, [](cairo_t* cr, double w, double h) { Counter(cr, w, h, "bag", false); });
    add("counter_meat", {440, 128},
        [](cairo_t* cr, double w, double h) { Counter(cr, w, h, "meat", false); });
    add("banner", {640, 200}, Banner);
    add("coin", {96, 96}, [](cairo_t* cr, double w, double h) { Coin(cr, w / 2, h / 2, w / 2 - 6); });
    for (const char* icon : kIconNames) {
        // The icon pointer is captured by value, since the loop variable changes with each round.
        add(std::string("icon_") + icon, {176, 176}, [icon](cairo_t* cr, double w, double) {
            cairo_scale(cr, w, w);
            // Drawing happens in a 1 × 1 box, so lengths are fractions of the width: 4 / 176 gives
            // a line of 4 units, and the 0.03 in the shadow comes to about 5.
            double lw = kLine / w;
            WithDropShadow(
                cr, [&](cairo_t* c) { DrawIcon(c, icon, lw); }, 0, 0.03, 0.04, Color{0.05, 0.1, 0.25, 0.35});
        });
    }
}

}  // namespace cg
