/*
 * Draws a ship in side view, bow to the right, scaled to a given width and height. DrawBoat looks
 * up the ship's colours and fittings with BoatOf, then paints back to front: sails, funnel and
 * cabin, the hull over their lower ends, the deck plank, and last the dragon's head and tail.
 * Unlike a unit box, coordinates here are fractions multiplied by w or h, so the shape stretches
 * with the two sizes.
 */
#include "BoatArt.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"

namespace cg {

namespace {

// One ship's look: five colours and four switches for optional parts. hull and stripe do double
// duty, since DragonHead takes its red and gold from them. The switches are independent, so a ship
// can have both a cabin and a dragon head.
struct Boat {
    Color hull, stripe, deck, cabin, roof;
    bool cabinOn, sail, funnel, dragon;
};

// By ship id, after the ships' names: wooden dinghy, white sailboat, speedboat, jade pleasure
// boat, dragon boat, Dragon King ship, storm breaker.
Boat BoatOf(int ship) {
    static const Boat boats[kShipCount] = {
        {Hex(0xb5773f), Hex(0xfff4e0), Hex(0xe0b07a), Hex(0xffffff), Hex(0xb5773f), false, false, false,
         false},
        {Hex(0xf7f9fc), Hex(0x2a7fd6), Hex(0xe0c898), Hex(0xffffff), Hex(0x2a7fd6), false, true, false,
         false},
        {Hex(0xe8453c), Hex(0xffffff), Hex(0xd9c4a0), Hex(0xffffff), Hex(0x2a7fd6), true, false, false,
         false},
        {Hex(0x3fae6a), Hex(0xffd84a), Hex(0xe0c898), Hex(0xfff4e0), Hex(0xd8322c), true, false, false,
         false},
        {Hex(0xd8322c), Hex(0xffc93c), Hex(0xb5773f), Hex(0xffc93c), Hex(0xd8322c), false, false, false,
         true},
        {Hex(0xe0a81e), Hex(0xd8322c), Hex(0xb5773f), Hex(0xfff0b8), Hex(0xd8322c), true, false, false, true},
        {Hex(0x1b2a4a), Hex(0xffd84a), Hex(0x9aa8b8), Hex(0xd0d8e0), Hex(0xe8453c), true, false, true, false},
    };
    // An id outside the table falls back to the nearest end: -1 draws ship 0, and anything too
    // large draws the last ship.
    return boats[std::clamp(ship, 0, kShipCount - 1)];
}

// Builds the closed hull outline without painting it, since DrawBoat needs the same shape three
// times: to fill, to clip and to outline. The deck height of 0.62 h is repeated in DragonHead and
// DrawBoat, and the three must agree or the parts no longer meet.
void HullPath(cairo_t* cr, double w, double h) {
    double deck = h * 0.62, keel = h * 0.92;
    cairo_move_to(cr, w * 0.04, deck - h * 0.04);
    cairo_line_to(cr, w * 0.9, deck);
    cairo_curve_to(cr, w * 0.94, deck - h * 0.02, w * 0.97, deck - h * 0.08, w * 0.985, deck - h * 0.12);
    cairo_curve_to(cr, w * 0.95, keel - h * 0.05, w * 0.88, keel, w * 0.78, keel);
    cairo_line_to(cr, w * 0.18, keel);
    cairo_curve_to(cr, w * 0.1, keel, w * 0.05, deck + h * 0.12, w * 0.04, deck - h * 0.04);
    cairo_close_path(cr);
}

// Paints mane, horn, neck with head, eye and whisker at the bow, then the tail at the stern. The
// neck comes after the mane and horn so that it covers their roots.
void DragonHead(cairo_t* cr, double w, double h, double lw, const Boat& b) {
    Color gold = b.stripe, red = Darker(b.hull, 0.1);
    double deck = h * 0.62;
    // mane along the back of the neck
    for (int i = 0; i < 5; ++i) {
        // t runs from 0 to 1, so the spikes climb the neck from (0.855 w, 0.52 h) to (0.895 w,
        // 0.26 h).
        double t = i / 4.0, x = w * (0.855 + 0.04 * t), y = h * (0.52 - 0.26 * t);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - w * 0.04, y - h * 0.02);
        cairo_line_to(cr, x + w * 0.005, y - h * 0.07);
        cairo_close_path(cr);
        FillBody(cr, red, y - h * 0.07, y, lw);
    }
    cairo_move_to(cr, w * 0.925, h * 0.17);
    cairo_curve_to(cr, w * 0.9, h * 0.12, w * 0.88, h * 0.08, w * 0.86, h * 0.06);
    cairo_curve_to(cr, w * 0.9, h * 0.07, w * 0.93, h * 0.11, w * 0.94, h * 0.16);
    cairo_close_path(cr);
    FillBody(cr, Lighter(gold, 0.3), h * 0.06, h * 0.17, lw);
    cairo_move_to(cr, w * 0.84, deck);
    cairo_curve_to(cr, w * 0.86, h * 0.42, w * 0.89, h * 0.36, w * 0.9, h * 0.26);
    cairo_curve_to(cr, w * 0.91, h * 0.18, w * 0.93, h * 0.15, w * 0.96, h * 0.16);
    cairo_line_to(cr, w * 0.995, h * 0.2);
    cairo_curve_to(cr, w * 1.0, h * 0.25, w * 0.99, h * 0.29, w * 0.975, h * 0.3);
    cairo_line_to(cr, w * 0.945, h * 0.31);
    cairo_curve_to(cr, w * 0.93, h * 0.42, w * 0.95, h * 0.5, w * 0.965, deck - h * 0.05);
    cairo_close_path(cr);
    FillBody(cr, gold, h * 0.15, deck, lw);
    cairo_arc(cr, w * 0.952, h * 0.21, h * 0.025, 0, 2 * kPi);
    FillSolidStroke(cr, Hex(0xffffff), Hex(0x2b2233), lw * 0.6);
    cairo_arc(cr, w * 0.955, h * 0.21, h * 0.011, 0, 2 * kPi);
    SetColor(cr, Hex(0x2b2233));
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.985, h * 0.27);
    cairo_curve_to(cr, w * 1.0, h * 0.34, w * 0.97, h * 0.38, w * 0.985, h * 0.44);
    SetColor(cr, red);
    cairo_set_line_width(cr, lw * 1.2);
    cairo_stroke(cr);
    // curled tail at the stern
    cairo_move_to(cr, w * 0.05, deck - h * 0.04);
    cairo_curve_to(cr, w * 0.02, h * 0.42, w * 0.03, h * 0.26, w * 0.08, h * 0.24);
    cairo_curve_to(cr, w * 0.11, h * 0.23, w * 0.12, h * 0.3, w * 0.09, h * 0.32);
    cairo_curve_to(cr, w * 0.07, h * 0.36, w * 0.07, h * 0.48, w * 0.11, deck - h * 0.05);
    cairo_close_path(cr);
    FillBody(cr, gold, h * 0.23, deck, lw);
    for (int i = 0; i < 3; ++i) {
        double y = h * (0.3 + 0.08 * i);
        cairo_move_to(cr, w * 0.035, y);
        cairo_line_to(cr, w * 0.005, y - h * 0.02);
        cairo_line_to(cr, w * 0.03, y + h * 0.04);
        cairo_close_path(cr);
        FillBody(cr, red, y - h * 0.02, y + h * 0.04, lw);
    }
}

}  // namespace

void DrawBoat(cairo_t* cr, int ship, double w, double h) {
    Boat b = BoatOf(ship);
    // Below a width of 375 the fraction would give less than 3, so the floor keeps small boats
    // clearly outlined.
    double lw = std::max(3.0, w * 0.008), deck = h * 0.62;
    // The mast goes first, and each sail starts 0.02 w to its side.
    if (b.sail) {
        cairo_move_to(cr, w * 0.5, h * 0.04);
        cairo_line_to(cr, w * 0.5, deck);
        SetColor(cr, Hex(0x6b4a2b));
        cairo_set_line_width(cr, lw * 2.5);
        cairo_stroke(cr);
        cairo_move_to(cr, w * 0.52, h * 0.06);
        cairo_curve_to(cr, w * 0.7, h * 0.2, w * 0.76, h * 0.4, w * 0.78, deck - h * 0.06);
        cairo_line_to(cr, w * 0.52, deck - h * 0.06);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xffffff), Hex(0xe4ecf5), h * 0.06, deck, Hex(0x6a7a90), lw);
        cairo_move_to(cr, w * 0.48, h * 0.12);
        cairo_curve_to(cr, w * 0.36, h * 0.26, w * 0.32, h * 0.42, w * 0.3, deck - h * 0.06);
        cairo_line_to(cr, w * 0.48, deck - h * 0.06);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xffe9a8), Hex(0xf5cf6a), h * 0.12, deck, Hex(0x9a7a30), lw);
    }
    if (b.funnel) {
        RoundedRect(cr, w * 0.3, h * 0.14, w * 0.07, h * 0.32, lw);
        FillBody(cr, b.roof, h * 0.14, h * 0.46, lw);
        cairo_rectangle(cr, w * 0.3, h * 0.2, w * 0.07, h * 0.05);
        SetColor(cr, Hex(0x2b2233));
        cairo_fill(cr);
    }
    if (b.cabinOn) {
        // The cabin runs from 0.28 h to 0.64 h, a little below the deck line at 0.62 h, so the
        // hull and the deck plank painted later hide its lower edge.
        RoundedRect(cr, w * 0.42, h * 0.28, w * 0.3, deck - h * 0.26, lw * 2);
        FillBody(cr, b.cabin, h * 0.28, deck, lw);
        for (int i = 0; i < 3; ++i) {
            RoundedRect(cr, w * (0.45 + i * 0.09), h * 0.34, w * 0.065, h * 0.1, lw);
            FillStroke(cr, Hex(0xbfeaff), Hex(0x7fc8ef), h * 0.34, h * 0.44, Hex(0x2b4a6b), lw * 0.8);
        }
        RoundedRect(cr, w * 0.4, h * 0.24, w * 0.34, h * 0.06, lw);
        FillBody(cr, b.roof, h * 0.24, h * 0.3, lw);
    }
    HullPath(cr, w, h);
    FillBody(cr, b.hull, deck, h * 0.92, lw);
    // The clip confines the stripe and the portholes or scales to the hull; the stripe is drawn
    // across the full width and relies on it. Restoring afterwards lifts the clip, without which
    // the outer half of the final outline would be cut away.
    cairo_save(cr);
    HullPath(cr, w, h);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, deck + h * 0.08);
    cairo_line_to(cr, w, deck + h * 0.1);
    SetColor(cr, b.stripe);
    cairo_set_line_width(cr, h * 0.06);
    cairo_stroke(cr);
    if (b.dragon) {
        // Upper half circles, as y points down, set from 0.12 w to 0.835 w like a row of scales.
        for (int i = 0; i < 14; ++i) {
            double x = w * (0.12 + i * 0.055);
            cairo_arc(cr, x, deck + h * 0.22, h * 0.035, kPi, 2 * kPi);
            SetColor(cr, WithAlpha(b.stripe, 0.9));
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, w * (0.3 + i * 0.15), deck + h * 0.2, h * 0.035, 0, 2 * kPi);
            FillSolidStroke(cr, Hex(0xbfeaff), Darker(b.hull, 0.6), lw * 0.8);
        }
    }
    cairo_restore(cr);
    // Outlined again because the stripe has painted over the inner half of the first outline.
    HullPath(cr, w, h);
    SetColor(cr, Darker(b.hull, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    RoundedRect(cr, w * 0.05, deck - h * 0.07, w * 0.86, h * 0.04, lw);
    FillBody(cr, b.deck, deck - h * 0.07, deck - h * 0.03, lw);
    // Comes last so the neck and the tail stand in front of the deck plank.
    if (b.dragon) DragonHead(cr, w, h, lw, b);
}

}  // namespace cg
