/*
 * Draws a gift box in two states and registers both pictures in a Catalog. AddAlbumPictures wraps
 * each drawing function in a callback that first scales the context to a unit box and works out
 * the line width, so Closed and Opened use unit coordinates only. Both are put together from Body
 * and Lid, and the order of those two calls decides which part lies in front.
 */
#include "AlbumArt.h"

#include "Paint.h"

namespace cg {

namespace {

constexpr PictureSize kBoxSize{200, 200};

const Color kBody = Hex(0xe2483d);
const Color kRibbon = Hex(0xffcf3a);

// The box's front: a red body with a gold ribbon down the middle, in a unit box.
void Body(cairo_t* cr, double lw) {
    RoundedRect(cr, 0.14, 0.46, 0.72, 0.44, 0.06);
    FillBody(cr, kBody, 0.46, 0.9, lw);
    cairo_rectangle(cr, 0.44, 0.46, 0.12, 0.44);
    FillSolidStroke(cr, kRibbon, Darker(kRibbon, 0.4), lw * 0.7);
}

// The lid with its bow; `tilt` turns it back about its left hinge (radians).
void Lid(cairo_t* cr, double lw, double tilt) {
    cairo_save(cr);
    // Moving the hinge to the origin, turning, and moving back leaves (0.1, 0.46) fixed. A tilt of
    // -0.45 raises the lid's right end by about 0.35.
    cairo_translate(cr, 0.1, 0.46);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, -0.1, -0.46);
    RoundedRect(cr, 0.1, 0.34, 0.8, 0.14, 0.05);
    FillBody(cr, Hex(0xf05a4c), 0.34, 0.48, lw);
    cairo_rectangle(cr, 0.43, 0.34, 0.14, 0.14);
    FillSolidStroke(cr, kRibbon, Darker(kRibbon, 0.4), lw * 0.7);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0.5, 0.33);
        cairo_curve_to(cr, 0.5 + side * 0.06, 0.16, 0.5 + side * 0.22, 0.18, 0.5 + side * 0.16, 0.31);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xffe27a), kRibbon, 0.16, 0.33, Darker(kRibbon, 0.45), lw * 0.8);
    }
    cairo_restore(cr);
}

// The lid comes second because it overlaps the body, covering y 0.46 to 0.48.
void Closed(cairo_t* cr, double lw) {
    WithDropShadow(
        cr,
        [&](cairo_t* c) {
            Body(c, lw);
            Lid(c, lw, 0);
        },
        0, 0.02, 0.03, Color{0.05, 0.1, 0.25, 0.35});
    Gloss(cr, 0.3, 0.55, 0.1, 0.05, 0.45);
}

// The glow is painted over the whole surface, so it has to come first; the lid precedes the body
// here to end up behind it.
void Opened(cairo_t* cr, double lw) {
    SetRadial(
        cr, 0.5, 0.42, 0.02, 0.48,
        {{0, Color{1, 0.95, 0.6, 0.95}}, {0.55, Color{1, 0.85, 0.3, 0.4}}, {1, Color{1, 0.85, 0.3, 0}}});
    cairo_paint(cr);
    WithDropShadow(
        cr,
        [&](cairo_t* c) {
            // The lid thrown back behind the box, the empty inside showing at the top.
            Lid(c, lw, -0.45);
            Body(c, lw);
            RoundedRect(c, 0.18, 0.47, 0.64, 0.07, 0.03);
            FillSolidStroke(c, Hex(0x6e1a16), Hex(0x4a0f0c), lw * 0.6);
        },
        0, 0.02, 0.03, Color{0.05, 0.1, 0.25, 0.35});
    StarPath(cr, 0.6, 0.36, 0.14, 0.065, 5);
    FillStroke(cr, Hex(0xfff1a8), Hex(0xffb51a), 0.22, 0.5, Hex(0xa86800), lw * 0.8);
    Sparkle(cr, 0.2, 0.28, 0.05, Color{1, 1, 1, 0.9});
    Sparkle(cr, 0.86, 0.2, 0.04, Color{1, 1, 1, 0.9});
    Sparkle(cr, 0.84, 0.44, 0.03, Color{1, 1, 1, 0.8});
}

}  // namespace

void AddAlbumPictures(Catalog& catalog) {
    auto add = [&](const char* name, void (*draw)(cairo_t*, double)) {
        // draw is captured by value because it is a parameter of add and is gone once add returns.
        catalog.Picture(std::string("Image/ui/") + name, kBoxSize, [draw](cairo_t* cr, PictureSize s, Rng&) {
            cairo_scale(cr, s.width, s.width);
            draw(cr, Line(s.width) / s.width);
        });
    };
    add("box_closed", Closed);
    add("box_open", Opened);
}

}  // namespace cg
