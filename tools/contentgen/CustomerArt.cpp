/*
 * Draws each shop customer as a cairo picture chosen by the creature word in its name.
 * AddCustomerPictures walks the areas, gets names from the area's CustomerConfig table or a
 * built-in list, picks a recipe (body, colours, extra) for each name and registers a drawing
 * callback with the catalog. When the callback runs, Draw scales the context so that one unit is
 * the picture width, paints a ground shadow and hands a Pen to the function for that body. Shapes
 * are painted back to front, so the order of calls inside a body decides what covers what.
 * CustomerLookOf uses the same name lookup without drawing.
 */
#include "CustomerArt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <fstream>
#include <sstream>
#include <string>

#include "FishTable.h"
#include "Paint.h"
#include "Palette.h"

namespace cg {

namespace {

constexpr PictureSize kCustomerSize{440, 520};
constexpr double kGround = 1.1;  // feet line, in picture widths

// What each creature word draws: body shape, colours and the extras its name asks for.
enum class Extra { None, OldFace, Hat, Crown, Helmet, Plume, Bow, Pouch, Tux, PirateHat, Lightning, Tusks,
                   // An extra is more than an ornament: several bodies use it to choose between
                   // two animals. Hat turns the mammal into a cat, Tusks the seal into a walrus,
                   // Patches the whale into an orca and Trident the person into a yaksha.
                   Lantern, Trident, Pearl, Patches, Wrinkles };

// One row of the lookup table. The rows are constant and live for the whole program, so RecipeOf
// can hand out plain pointers to them.
struct Recipe {
    // Searched for anywhere inside the customer name and case-sensitive, so "customer_seaotter"
    // matches "otter".
    const char* word;
    CustomerBody body;
    // 0xRRGGBB values whose role depends on the body. Main is usually the fur or skin, but Person
    // uses belly for the coat, Mermaid uses belly for the tail and accent for the hair, and Turtle
    // uses accent for the shell.
    uint32_t main, belly, accent;
    // Crab, Lobster, Shrimp, Mermaid, Ghost and Kraken ignore this and draw their ornaments
    // regardless, so changing it in those rows has no effect on the picture.
    Extra extra;
};

// Checked in order: longer words first where one holds another ("princess" before "prince").
const Recipe kRecipes[] = {
    {"seagull", CustomerBody::Bird, 0xf4f6fa, 0xffffff, 0xffc233, Extra::None},
    {"gull", CustomerBody::Bird, 0xf4f6fa, 0xffffff, 0xffc233, Extra::None},
    {"pelican", CustomerBody::Bird, 0xf7f3ea, 0xffffff, 0xffa726, Extra::Pouch},
    {"penguin", CustomerBody::Bird, 0x2f3a52, 0xffffff, 0xffa726, Extra::Tux},
    {"parrot", CustomerBody::Bird, 0xe8453c, 0xffd35a, 0x2fa84f, Extra::PirateHat},
    {"thunderbird", CustomerBody::Bird, 0x3a4fa8, 0xffe066, 0xffd21f, Extra::Lightning},
    {"otter", CustomerBody::Mammal, 0xa86f45, 0xf0d2b0, 0x6b4226, Extra::None},
    {"cat", CustomerBody::Mammal, 0xffa94d, 0xfff1dc, 0x3d6fb0, Extra::Hat},
    {"sealion", CustomerBody::Seal, 0x9a7b5f, 0xd8c2a8, 0x5e4532, Extra::None},
    {"walrus", CustomerBody::Seal, 0xb07d5a, 0xecd2b8, 0xfffbef, Extra::Tusks},
    {"turtleminister", CustomerBody::Turtle, 0x8bd06b, 0xf4f0c0, 0x2f7f4f, Extra::Hat},
    {"turtle", CustomerBody::Turtle, 0x9fcf7a, 0xf4f0c0, 0x3f8f5a, Extra::OldFace},
    {"crab", CustomerBody::Crab, 0xff5a45, 0xffb3a1, 0x8e99a6, Extra::Helmet},
    {"lobster", CustomerBody::Lobster, 0xd9412b, 0xffa48a, 0xffc531, Extra::Plume},
    {"shrimp", CustomerBody::Shrimp, 0xff8f8f, 0xffd2c8, 0xff4f8b, Extra::Bow},
    {"dragonking", CustomerBody::Dragon, 0xf2b630, 0xfff0b8, 0xffffff, Extra::OldFace},
    {"dragonprincess", CustomerBody::Dragon, 0xff8fb8, 0xffe4ef, 0xffffff, Extra::Pearl},
    {"dragonprince", CustomerBody::Dragon, 0x3fcf9f, 0xfff0b8, 0xffc531, Extra::Crown},
    {"dragon", CustomerBody::Dragon, 0x3fcf9f, 0xfff0b8, 0xffc531, Extra::None},
    {"yaksha", CustomerBody::Person, 0x4f7fd9, 0x2b3a6b, 0xffc531, Extra::Trident},
    {"keeper", CustomerBody::Person, 0xf2c9a0, 0xffd21f, 0x2b4a7a, Extra::Lantern},
    {"siren", CustomerBody::Mermaid, 0xf2c9a0, 0x3fc7c7, 0x8a4fd9, Extra::None},
    {"ghost", CustomerBody::Ghost, 0xeef4ff, 0xffffff, 0x2b3550, Extra::Hat},
    {"orca", CustomerBody::Whale, 0x23263a, 0xffffff, 0xffffff, Extra::Patches},
    {"whale", CustomerBody::Whale, 0x7d8fa8, 0xc9d4e2, 0x5a6a80, Extra::Wrinkles},
    {"kraken", CustomerBody::Kraken, 0xb0487a, 0xffc2d9, 0x7a2350, Extra::None},
};

// The first row whose word occurs in the name wins, so a new word must stand before any shorter
// word it contains. "customer_olddragonking" stops at "dragonking"; were "dragon" higher up, the
// king would lose his crown and beard.
const Recipe* RecipeOf(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (name.find(r.word) != std::string_view::npos) return &r;
    // Null means no word matched; both callers then fall back to kDefault.
    return nullptr;
}

// Stands apart from kRecipes because an empty word is found in any string and would match every
// name. With Extra::None the mammal gets the otter's ears and tail in these colours.
const Recipe kDefault{"", CustomerBody::Mammal, 0xc9a27a, 0xf4e4cf, 0x6b4a2b, Extra::None};

// The names the game ships with, for an area without a table.
const char* const kShippedNames[kAreaCount][8] = {
    {"customer_seagull", "customer_seaotter", "customer_penguin", "customer_oldturtle", "customer_pelican",
     "customer_sealion", "customer_walrus", "customer_fishercat"},
    {"customer_crabsoldier", "customer_shrimpmaid", "customer_lobstergeneral", "customer_olddragonking",
     "customer_turtleminister", "customer_yaksha", "customer_dragonprince", "customer_dragonprincess"},
    {"customer_pirateparrot", "customer_lighthousekeeper", "customer_ghostcaptain", "customer_oldwhale",
     "customer_siren", "customer_orca", "customer_thunderbird", "customer_kraken"},
};

// Brush passed to all body functions: the context, which it does not own, the outline width and
// the three recipe colours. Coordinates and widths are in picture widths, with y growing
// downwards.
struct Pen {
    cairo_t* cr;
    // Already divided by the picture width, so it can be used as a line width under the scale set
    // in Draw.
    double lw;
    Color main, belly, accent;

    // Paints the current path in the body style. y0 and y1 are the shape's top and bottom in the
    // coordinates active at the call, so they must move along when a shape moves. For curves they
    // are rounded estimates: the turtle's shell peaks at about 0.615 and is passed as 0.6.
    void Fill(Color c, double y0, double y1) const { FillBody(cr, c, y0, y1, lw); }
    void Ellipse(double x, double y, double rx, double ry, Color c) const {
        EllipsePath(cr, x, y, rx, ry);
        Fill(c, y - ry, y + ry);
    }
    // One plain colour without outline, for details lying on a body such as eyes, bellies and
    // noses. cairo_fill consumes the path, so the next shape starts from an empty one.
    void Flat(double x, double y, double rx, double ry, Color c) const {
        EllipsePath(cr, x, y, rx, ry);
        SetColor(cr, c);
        cairo_fill(cr);
    }
    // Strokes and then clears the current path. A curve that needs a second, narrower pass must
    // therefore be built again, which is why several bodies repeat the same curve.
    void Stroke(Color c, double width) const {
        SetColor(cr, c);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // A closed outline through the points (x, y pairs), filled.
    void Poly(std::initializer_list<double> xy, Color c) const {
        // At least one point is required, because the first pair is read before any size check.
        const double* v = xy.begin();
        double top = v[1], bottom = v[1];
        cairo_move_to(cr, v[0], v[1]);
        // The bound i + 1 < size reads whole pairs, so a stray last number is ignored. Top and
        // bottom are gathered along the way: the thunderbird's crest gives 0.02 and 0.27, the span
        // passed to Fill.
        for (size_t i = 2; i + 1 < xy.size(); i += 2) {
            cairo_line_to(cr, v[i], v[i + 1]);
            top = std::min(top, v[i + 1]);
            bottom = std::max(bottom, v[i + 1]);
        }
        cairo_close_path(cr);
        Fill(c, top, bottom);
    }
    void Triangle(double x0, double y0, double x1, double y1, double x2, double y2, Color c) const {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_close_path(cr);
        // The span comes from the corners themselves, so they may be given in any order, and
        // mirrored triangles with s = -1 work as well.
        Fill(c, std::min({y0, y1, y2}), std::max({y0, y1, y2}));
    }
};

const Color kInk = Hex(0x2b2233);

// Gap is the distance from the middle to each eye, so the eyes stand 2 * gap apart. Size scales
// the eyes but not the gap.
void Eyes(const Pen& p, double x, double y, double gap, double size) {
    for (double s : {-1.0, 1.0}) {
        p.Flat(x + s * gap, y, 0.03 * size, 0.04 * size, kInk);
        // The highlight goes up and to the left on both eyes instead of being mirrored, so the
        // light seems to come from one side.
        p.Flat(x + s * gap - 0.01 * size, y - 0.014 * size, 0.011 * size, 0.011 * size, Hex(0xffffff));
    }
}

void Cheeks(const Pen& p, double x, double y, double gap) {
    for (double s : {-1.0, 1.0}) p.Flat(x + s * gap, y, 0.035, 0.02, Hex(0xff7a8a, 0.45));
}

void Smile(const Pen& p, double x, double y, double w) {
    // With y pointing down, the angles from 0.2 to 0.8 pi trace the lower part of the circle,
    // which curves like a smile. The centre is raised by half the radius, so the lowest point lies
    // w / 2 below y. The path must be empty here, or cairo_arc would join its start to the old
    // point with a line.
    cairo_arc(p.cr, x, y - w * 0.5, w, 0.2 * kPi, 0.8 * kPi);
    p.Stroke(kInk, p.lw);
}

// A flat-topped hat on the head at (x, y) of width w: a fisher's cap, a minister's winged hat
// or a captain's hat, by colour.
void Hat(const Pen& p, double x, double y, double w, Color c, bool wings) {
    // Y is the brim line. The upper part ends at y - 0.02 * w, and the brim drawn next reaches
    // 0.09 * w above y, so it hides that lower edge.
    RoundedRect(p.cr, x - w * 0.35, y - w * 0.42, w * 0.7, w * 0.4, w * 0.08);
    p.Fill(c, y - w * 0.42, y);
    EllipsePath(p.cr, x, y, w * 0.55, w * 0.09);
    p.Fill(Darker(c, 0.15), y - w * 0.09, y + w * 0.09);
    if (wings)
        for (double s : {-1.0, 1.0}) {
            // RoundedRect takes the left edge, so the two sides cannot be mirrored by a sign
            // alone: the left wing starts a full wing length (0.5 * w) further out to end at x -
            // 0.35 * w, flush with the hat.
            RoundedRect(p.cr, s > 0 ? x + w * 0.35 : x - w * 0.85, y - w * 0.3, w * 0.5, w * 0.1, w * 0.04);
            p.Fill(c, y - w * 0.3, y - w * 0.2);
        }
}

void Crown(const Pen& p, double x, double y, double w) {
    cairo_move_to(p.cr, x - w / 2, y);
    // Five points a quarter of w apart: even ones rise to 0.6 * w and odd ones drop to 0.3 * w,
    // giving three peaks. Both ends are peaks, so the sides run straight up from the base.
    for (int i = 0; i <= 4; ++i) {
        cairo_line_to(p.cr, x - w / 2 + i * w / 4, y - (i % 2 == 0 ? w * 0.6 : w * 0.3));
    }
    cairo_line_to(p.cr, x + w / 2, y);
    cairo_close_path(p.cr);
    p.Fill(Hex(0xffc531), y - w * 0.6, y);
    p.Flat(x, y - w * 0.2, w * 0.08, w * 0.08, Hex(0xe8453c));
}

// ---- the bodies ----

void Bird(const Pen& p, Extra extra) {
    // Paints wings, feet, body, belly, eyes, beak and then the extras. The wings and the tops of
    // the feet come first so that the body covers where they join.
    cairo_t* cr = p.cr;
    const bool spread = extra == Extra::Lightning;
    // Wings behind: folded at the sides, or raised wide for the thunderbird.
    for (double s : {-1.0, 1.0}) {
        // Lightning selects the raised wings; any other extra gets the folded ones.
        if (spread) {
            // Raised wide, feathered at the tips.
            cairo_move_to(cr, 0.5 + s * 0.16, 0.62);
            cairo_curve_to(cr, 0.5 + s * 0.3, 0.4, 0.5 + s * 0.42, 0.26, 0.5 + s * 0.48, 0.14);
            // Steps down the feathered edge. The 0.05 taken off for odd i makes it uneven: the
            // points are (0.44, 0.23), (0.40, 0.42) and (0.36, 0.51) for the right wing.
            for (int i = 1; i <= 3; ++i)
                cairo_line_to(cr, 0.5 + s * (0.48 - i * 0.04), 0.14 + i * 0.14 - (i % 2) * 0.05);
            cairo_curve_to(cr, 0.5 + s * 0.34, 0.66, 0.5 + s * 0.26, 0.72, 0.5 + s * 0.2, 0.74);
            cairo_close_path(cr);
            p.Fill(p.main, 0.14, 0.74);
            continue;
        }
        cairo_save(cr);
        // Moves the origin to the wing's place so that the tilt turns around it and mirrors with
        // s. The ellipse and the span given to Fill are local from here on, and the restore is
        // needed so the next wing and the body are not drawn tilted.
        cairo_translate(cr, 0.5 + s * 0.22, 0.72);
        cairo_rotate(cr, s * -0.25);
        EllipsePath(cr, 0, 0.02, 0.08, 0.17);
        p.Fill(Darker(p.main, 0.12), -0.3, 0.2);
        cairo_restore(cr);
    }
    for (double s : {-1.0, 1.0}) p.Ellipse(0.5 + s * 0.08, kGround - 0.02, 0.07, 0.03, Hex(0xffa726));
    // A pear: round belly low, narrow at the head.
    cairo_move_to(cr, 0.5, 0.26);
    // The control points bulge further out below than above, so one closed path gives both the
    // narrow head and the wide belly.
    cairo_curve_to(cr, 0.72, 0.26, 0.76, 0.5, 0.74, 0.72);
    cairo_curve_to(cr, 0.72, 1.02, 0.28, 1.02, 0.26, 0.72);
    cairo_curve_to(cr, 0.24, 0.5, 0.28, 0.26, 0.5, 0.26);
    cairo_close_path(cr);
    p.Fill(p.main, 0.26, 1.0);
    p.Flat(0.5, 0.76, extra == Extra::Tux ? 0.17 : 0.13, extra == Extra::Tux ? 0.22 : 0.17, p.belly);
    Eyes(p, 0.5, 0.4, 0.07, 1.0);
    // The beak; a pelican's hangs in a big pouch.
    if (extra == Extra::Pouch) {
        cairo_move_to(cr, 0.46, 0.45);
        cairo_line_to(cr, 0.7, 0.5);
        cairo_curve_to(cr, 0.66, 0.66, 0.5, 0.66, 0.46, 0.52);
        cairo_close_path(cr);
        p.Fill(p.accent, 0.45, 0.66);
    } else if (extra == Extra::PirateHat) {
        // The hooked beak has its own dark colour instead of the accent that the other birds'
        // beaks use.
        cairo_move_to(cr, 0.45, 0.45);
        cairo_curve_to(cr, 0.56, 0.42, 0.6, 0.5, 0.54, 0.58);
        cairo_line_to(cr, 0.5, 0.5);
        cairo_close_path(cr);
        p.Fill(Hex(0x3a3a3a), 0.42, 0.58);
    } else {
        p.Triangle(0.45, 0.45, 0.55, 0.45, 0.5, 0.53, p.accent);
    }
    if (extra == Extra::PirateHat) {
        // Eye patch and a black tricorn with a skull.
        p.Flat(0.57, 0.4, 0.04, 0.04, kInk);
        cairo_move_to(cr, 0.5 + 0.04, 0.38);
        cairo_line_to(cr, 0.72, 0.3);
        // The patch above sits exactly on the right eye (0.5 + 0.07) and must come after Eyes to
        // cover it. This stroke is its strap, running up to the hat's edge.
        p.Stroke(kInk, p.lw);
        cairo_move_to(cr, 0.28, 0.3);
        cairo_curve_to(cr, 0.36, 0.12, 0.64, 0.12, 0.72, 0.3);
        cairo_curve_to(cr, 0.6, 0.24, 0.4, 0.24, 0.28, 0.3);
        cairo_close_path(cr);
        p.Fill(Hex(0x2b2b36), 0.14, 0.3);
        p.Flat(0.5, 0.22, 0.03, 0.025, Hex(0xffffff));
    }
    if (extra == Extra::Lightning) {
        // A crest of lightning on the head and a bolt on the chest.
        p.Poly({0.5, 0.27, 0.44, 0.1, 0.51, 0.16, 0.56, 0.02, 0.56, 0.2}, p.accent);
        p.Poly({0.52, 0.62, 0.45, 0.78, 0.51, 0.77, 0.47, 0.92, 0.57, 0.73, 0.51, 0.74}, p.accent);
    }
}

// Extra::Hat is what makes this a cat, with pointed ears, a thin curled tail and a cap. Everything
// else, the default customer included, gets round ears and a broad tail.
void Mammal(const Pen& p, Extra extra) {
    cairo_t* cr = p.cr;
    const bool cat = extra == Extra::Hat;
    for (double s : {-1.0, 1.0}) p.Ellipse(0.5 + s * 0.14, kGround - 0.03, 0.09, 0.05, Darker(p.main, 0.1));
    // The tail: a cat's curls up, an otter's is broad and flat.
    cairo_move_to(cr, 0.7, 0.95);
    cairo_curve_to(cr, 0.9, 0.95, 0.92, 0.75, cat ? 0.86 : 0.9, cat ? 0.6 : 0.7);
    p.Stroke(Darker(p.main, 0.5), cat ? 0.07 : 0.1);
    cairo_move_to(cr, 0.7, 0.95);
    cairo_curve_to(cr, 0.9, 0.95, 0.92, 0.75, cat ? 0.86 : 0.9, cat ? 0.6 : 0.7);
    p.Stroke(p.main, cat ? 0.05 : 0.08);
    p.Ellipse(0.5, 0.82, 0.25, 0.24, p.main);
    p.Flat(0.5, 0.86, 0.16, 0.17, p.belly);
    for (double s : {-1.0, 1.0}) {
        if (cat)
            p.Triangle(0.5 + s * 0.08, 0.26, 0.5 + s * 0.2, 0.12, 0.5 + s * 0.22, 0.32, p.main);
        else
            p.Ellipse(0.5 + s * 0.18, 0.3, 0.06, 0.06, Darker(p.main, 0.15));
    }
    p.Ellipse(0.5, 0.42, 0.23, 0.2, p.main);
    p.Flat(0.5, 0.5, 0.1, 0.07, p.belly);
    p.Flat(0.5, 0.47, 0.03, 0.02, kInk);
    Eyes(p, 0.5, 0.4, 0.09, 1.0);
    Cheeks(p, 0.5, 0.49, 0.15);
    cairo_set_line_width(cr, p.lw * 0.6);
    for (double s : {-1.0, 1.0})
        for (double d : {-0.015, 0.02}) {
            // All four whiskers are collected in one path and stroked once after the loops.
            // Doubling d at the outer end fans each pair out: the upper one runs from 0.485 to
            // 0.46, the lower from 0.52 to 0.53.
            cairo_move_to(cr, 0.5 + s * 0.08, 0.5 + d);
            cairo_line_to(cr, 0.5 + s * 0.22, 0.49 + d * 2);
        }
    p.Stroke(Darker(p.main, 0.6), p.lw * 0.6);
    // Paws holding a fish before the belly.
    p.Ellipse(0.5, 0.78, 0.12, 0.04, Hex(0x7fb8e6));
    // The paws come after the fish, so they lie over its two ends and seem to hold it.
    for (double s : {-1.0, 1.0}) p.Ellipse(0.5 + s * 0.12, 0.78, 0.05, 0.045, p.main);
    if (cat) Hat(p, 0.5, 0.25, 0.3, p.accent, false);
}

// A long body lying low, head raised at the left and flippers under it.
void Seal(const Pen& p, Extra extra) {
    // Extra::Tusks gives the walrus with tusks and whiskers; any other extra gives the ball on the
    // nose. The head is a separate ellipse over the raised end of the body.
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 0.22, 0.62);
    cairo_curve_to(cr, 0.26, 0.92, 0.56, 1.06, 0.86, 1.02);
    cairo_curve_to(cr, 0.98, 1.0, 0.98, 0.9, 0.88, 0.9);
    cairo_curve_to(cr, 0.66, 0.86, 0.5, 0.7, 0.46, 0.5);
    cairo_curve_to(cr, 0.42, 0.34, 0.2, 0.36, 0.22, 0.62);
    cairo_close_path(cr);
    p.Fill(p.main, 0.36, 1.06);
    for (double x : {0.34, 0.6}) p.Ellipse(x, kGround - 0.03, 0.09, 0.035, Darker(p.main, 0.2));
    p.Ellipse(0.33, 0.4, 0.17, 0.15, p.main);
    p.Flat(0.28, 0.47, 0.1, 0.06, p.belly);
    p.Flat(0.26, 0.44, 0.03, 0.02, kInk);
    Eyes(p, 0.34, 0.36, 0.065, 0.9);
    if (extra == Extra::Tusks) {
        for (double s : {-1.0, 1.0}) p.Triangle(0.28 + s * 0.04, 0.5, 0.28 + s * 0.05, 0.66, 0.28 + s * 0.01, 0.5, p.accent);
        cairo_set_line_width(cr, p.lw);
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, 0.28 + s * 0.03, 0.48);
            cairo_line_to(cr, 0.28 + s * 0.14, 0.5);
        }
        p.Stroke(Darker(p.main, 0.6), p.lw * 0.8);
    } else {
        // A sea lion balances a ball.
        p.Ellipse(0.28, 0.16, 0.07, 0.07, Hex(0xe8453c));
        // These angles cover the upper left of the ball, since y points down, and form its white
        // highlight stripe.
        cairo_arc(cr, 0.28, 0.16, 0.07, 1.1 * kPi, 1.6 * kPi);
        p.Stroke(Hex(0xffffff), p.lw * 1.5);
    }
}

// A domed shell on four legs, the head out to the left on a neck.
void Turtle(const Pen& p, Extra extra) {
    // The neck and legs are painted before the shell, which covers their ends so that they seem to
    // come out from under it. OldFace picks the brows, beard and stick; any other extra gets the
    // winged hat.
    cairo_t* cr = p.cr;
    for (double x : {0.36, 0.74}) p.Ellipse(x, kGround - 0.04, 0.07, 0.06, p.main);
    cairo_move_to(cr, 0.4, 0.82);
    cairo_curve_to(cr, 0.3, 0.72, 0.2, 0.6, 0.22, 0.5);
    p.Stroke(Darker(p.main, 0.5), 0.12);
    cairo_move_to(cr, 0.4, 0.82);
    cairo_curve_to(cr, 0.3, 0.72, 0.2, 0.6, 0.22, 0.5);
    p.Stroke(p.main, 0.1);
    p.Ellipse(0.22, 0.44, 0.13, 0.11, p.main);
    Eyes(p, 0.22, 0.42, 0.055, 0.9);
    Smile(p, 0.22, 0.5, 0.04);
    // The shell: a dome with plates.
    cairo_move_to(cr, 0.3, 0.96);
    cairo_curve_to(cr, 0.3, 0.5, 0.92, 0.5, 0.92, 0.96);
    cairo_close_path(cr);
    p.Fill(p.accent, 0.6, 0.96);
    for (int i = 0; i < 3; ++i) {
        // Three six-sided plates at x = 0.44, 0.61 and 0.78. The middle one is lifted by 0.06 to
        // follow the dome.
        PolygonPath(cr, 0.44 + i * 0.17, 0.84 - (i == 1 ? 0.06 : 0), 0.07, 6, 0);
        FillSolidStroke(cr, Lighter(p.accent, 0.25), Darker(p.accent, 0.5), p.lw * 0.7);
    }
    RoundedRect(cr, 0.28, 0.94, 0.66, 0.06, 0.03);
    p.Fill(p.belly, 0.94, 1.0);
    if (extra == Extra::OldFace) {
        // White brows and a long beard.
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, 0.22 + s * 0.03, 0.37);
            cairo_line_to(cr, 0.22 + s * 0.1, 0.35);
        }
        p.Stroke(Hex(0xffffff), p.lw * 2.2);
        p.Triangle(0.17, 0.52, 0.27, 0.52, 0.2, 0.68, Hex(0xf4f4f4));
        // A walking stick.
        cairo_move_to(cr, 0.1, kGround);
        cairo_line_to(cr, 0.12, 0.6);
        p.Stroke(Hex(0x8a5a2b), 0.03);
    } else {
        // The hat has a fixed dark colour, because the accent is already used for the shell.
        Hat(p, 0.22, 0.35, 0.22, Hex(0x2b2b36), true);
    }
}

// A wide flat body with eye stalks, raised claws and legs at the sides.
void Crab(const Pen& p, Extra) {
    // Legs, arms and eye stalks come before the body, whose ellipse hides their inner ends. The
    // helmet and spear belong to the body itself, so any name that matches "crab" gets them.
    cairo_t* cr = p.cr;
    for (double s : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 0.5 + s * 0.2, 0.86 + i * 0.04);
            // The row index spreads the legs: each further leg starts lower and bends further out,
            // while all end at the same height near the ground.
            cairo_line_to(cr, 0.5 + s * (0.36 + i * 0.03), 0.92 + i * 0.05);
            cairo_line_to(cr, 0.5 + s * (0.4 + i * 0.02), kGround - 0.02);
            p.Stroke(Darker(p.main, 0.35), 0.03);
        }
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 0.5 + s * 0.26, 0.78);
        cairo_line_to(cr, 0.5 + s * 0.38, 0.56);
        p.Stroke(Darker(p.main, 0.35), 0.05);
        // An open pincer.
        cairo_move_to(cr, 0.5 + s * 0.38, 0.56);
        // cairo_arc runs from the smaller angle to the larger, so the left claw needs its angles
        // mirrored (a becomes pi - a) and swapped: 0.6 pi to 1.8 pi turns into -0.8 pi to 0.4 pi.
        // Both sweep 1.2 pi, and the gap faces outwards.
        cairo_arc(cr, 0.5 + s * 0.38, 0.48, 0.1, s > 0 ? 0.6 * kPi : -0.8 * kPi, s > 0 ? 1.8 * kPi : 0.4 * kPi);
        cairo_close_path(cr);
        p.Fill(p.main, 0.38, 0.58);
        // Two lines from one base to either side of the eye make a V-shaped stalk, with the
        // eyeball painted over its top.
        for (double d : {-0.05, 0.05}) {
            cairo_move_to(cr, 0.5 + s * 0.1, 0.66);
            cairo_line_to(cr, 0.5 + s * 0.1 + d, 0.48);
        }
        p.Stroke(Darker(p.main, 0.4), p.lw * 1.2);
        p.Ellipse(0.5 + s * 0.1, 0.46, 0.045, 0.045, Hex(0xffffff));
        p.Flat(0.5 + s * 0.1, 0.46, 0.02, 0.025, kInk);
    }
    p.Ellipse(0.5, 0.82, 0.3, 0.16, p.main);
    p.Flat(0.5, 0.88, 0.18, 0.06, p.belly);
    Smile(p, 0.5, 0.8, 0.05);
    // A soldier's helmet with a spear beside.
    cairo_move_to(cr, 0.34, 0.7);
    cairo_curve_to(cr, 0.36, 0.56, 0.64, 0.56, 0.66, 0.7);
    cairo_close_path(cr);
    p.Fill(p.accent, 0.56, 0.7);
    cairo_move_to(cr, 0.92, kGround);
    cairo_line_to(cr, 0.92, 0.3);
    p.Stroke(Hex(0x8a5a2b), 0.025);
    p.Triangle(0.89, 0.32, 0.95, 0.32, 0.92, 0.2, p.accent);
}

// Standing tall on a fanned tail: a segmented body, long feelers and two big claws.
void Lobster(const Pen& p, Extra) {
    cairo_t* cr = p.cr;
    p.Triangle(0.38, kGround, 0.62, kGround, 0.5, 0.94, Darker(p.main, 0.1));
    for (int i = 0; i < 4; ++i) {
        // Segments rise from y = 0.9 to 0.6 and widen from 0.11 to 0.155 half width. Each is 0.1
        // high and they are 0.1 apart, so they meet without a gap; keep the step and the height
        // equal.
        const double y = 0.9 - i * 0.1, w = 0.11 + i * 0.015;
        RoundedRect(cr, 0.5 - w, y - 0.06, 2 * w, 0.1, 0.04);
        p.Fill(i % 2 ? p.main : Darker(p.main, 0.08), y - 0.06, y + 0.04);
    }
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 0.5 + s * 0.12, 0.62);
        cairo_line_to(cr, 0.5 + s * 0.3, 0.56);
        p.Stroke(Darker(p.main, 0.4), 0.04);
        // The claw follows its arm and covers the arm's end. The lighter triangle on top forms the
        // upper tip.
        p.Ellipse(0.5 + s * 0.33, 0.48, 0.1, 0.14, p.main);
        p.Triangle(0.5 + s * 0.3, 0.36, 0.5 + s * 0.4, 0.32, 0.5 + s * 0.36, 0.44, Lighter(p.main, 0.2));
        cairo_move_to(cr, 0.5 + s * 0.05, 0.3);
        cairo_curve_to(cr, 0.5 + s * 0.15, 0.1, 0.5 + s * 0.35, 0.08, 0.5 + s * 0.45, 0.14);
        p.Stroke(Darker(p.main, 0.3), p.lw * 1.4);
    }
    p.Ellipse(0.5, 0.38, 0.14, 0.12, p.main);
    Eyes(p, 0.5, 0.36, 0.06, 0.9);
    // The general's plumed helmet.
    cairo_move_to(cr, 0.37, 0.32);
    cairo_curve_to(cr, 0.38, 0.2, 0.62, 0.2, 0.63, 0.32);
    cairo_close_path(cr);
    p.Fill(p.accent, 0.2, 0.32);
    cairo_move_to(cr, 0.5, 0.22);
    cairo_curve_to(cr, 0.5, 0.08, 0.62, 0.04, 0.7, 0.1);
    p.Stroke(Hex(0x3a8fd9), 0.05);
}

// A curled body, many little legs underneath and long feelers.
void Shrimp(const Pen& p, Extra) {
    cairo_t* cr = p.cr;
    for (int i = 0; i < 5; ++i) {
        // Leg roots lie on an arc under the body from 0.15 to 0.83 pi, and the segments painted
        // next cover the parts that overlap them.
        const double a = kPi * (0.15 + i * 0.17);
        const double x = 0.5 + 0.22 * std::cos(a), y = 0.7 + 0.26 * std::sin(a) * -1 + 0.14;
        cairo_move_to(cr, x, y);
        // Feet may not go below the ground line. With the present numbers the lowest foot is at
        // about 0.88, so the limit matters once the arc or leg length is changed.
        cairo_line_to(cr, x - 0.02, std::min(kGround, y + 0.16));
        p.Stroke(Darker(p.main, 0.3), 0.02);
    }
    // Segments along a C from the tail (right, low) over the top to the head (left).
    for (int i = 0; i < 6; ++i) {
        const double a = kPi * (-0.25 + i * 0.22);
        // The sine is subtracted because y points down. The first segment lies low at the right,
        // about (0.68, 0.92), and the sixth at about (0.32, 0.59), where the head ellipse then
        // covers it.
        const double x = 0.52 + 0.22 * std::cos(a), y = 0.72 - 0.28 * std::sin(a);
        p.Ellipse(x, y, 0.11 - i * 0.004, 0.1, i % 2 ? p.main : Lighter(p.main, 0.08));
    }
    p.Triangle(0.7, 0.98, 0.86, kGround, 0.82, 0.9, Darker(p.main, 0.1));
    p.Ellipse(0.3, 0.62, 0.13, 0.12, p.main);
    Eyes(p, 0.3, 0.6, 0.055, 0.9);
    Cheeks(p, 0.3, 0.67, 0.08);
    // Two feelers from one root; d pushes the second one's curve higher and its tip further right
    // so that they part.
    for (double d : {0.0, 0.05}) {
        cairo_move_to(cr, 0.22, 0.54);
        cairo_curve_to(cr, 0.1, 0.4 - d, 0.12, 0.2, 0.3 + d, 0.12);
        p.Stroke(Darker(p.main, 0.3), p.lw * 1.2);
    }
    // A bow on the head.
    for (double s : {-1.0, 1.0}) p.Triangle(0.36, 0.5, 0.36 + s * 0.09, 0.44, 0.36 + s * 0.09, 0.56, p.accent);
    p.Ellipse(0.36, 0.5, 0.025, 0.025, p.accent);
}

// A serpent coiled in an S with its head up: horns, whiskers, a mane down the back.
void Dragon(const Pen& p, Extra extra) {
    // One curve is stroked three times: a dark rim, the body and a thin belly stripe. The widths
    // 0.19 and 0.16 leave a rim of 0.015 per side. All three copies of the path must be changed
    // together, or the stripe and rim drift off the body.
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 0.82, 1.04);
    cairo_curve_to(cr, 0.2, 1.08, 0.1, 0.84, 0.4, 0.78);
    cairo_curve_to(cr, 0.8, 0.7, 0.82, 0.5, 0.52, 0.44);
    p.Stroke(Darker(p.main, 0.45), 0.19);
    cairo_move_to(cr, 0.82, 1.04);
    cairo_curve_to(cr, 0.2, 1.08, 0.1, 0.84, 0.4, 0.78);
    cairo_curve_to(cr, 0.8, 0.7, 0.82, 0.5, 0.52, 0.44);
    p.Stroke(p.main, 0.16);
    cairo_move_to(cr, 0.82, 1.04);
    cairo_curve_to(cr, 0.2, 1.08, 0.1, 0.84, 0.4, 0.78);
    cairo_curve_to(cr, 0.8, 0.7, 0.82, 0.5, 0.52, 0.44);
    p.Stroke(p.belly, 0.05);
    // Four spikes down the right side, each 0.05 further right and 0.08 lower than the one before.
    for (int i = 0; i < 4; ++i) p.Triangle(0.62 + i * 0.05, 0.5 + i * 0.08, 0.72 + i * 0.05, 0.52 + i * 0.08, 0.7 + i * 0.05, 0.46 + i * 0.08, Hex(0xe8453c));
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 0.48 + s * 0.07, 0.28);
        cairo_curve_to(cr, 0.48 + s * 0.1, 0.16, 0.48 + s * 0.18, 0.14, 0.48 + s * 0.2, 0.1);
        p.Stroke(Hex(0x8a5a1e), p.lw * 3.5);
    }
    p.Ellipse(0.48, 0.36, 0.16, 0.13, p.main);
    // The snout is a second ellipse overlapping the head at the left, with the nostril and
    // whiskers placed on it.
    p.Ellipse(0.34, 0.42, 0.09, 0.065, p.main);
    p.Flat(0.29, 0.4, 0.015, 0.015, kInk);
    Eyes(p, 0.5, 0.33, 0.07, 1.0);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 0.3, 0.44);
        cairo_curve_to(cr, 0.2, 0.46 + s * 0.02, 0.18, 0.56 + s * 0.04, 0.08, 0.56 + s * 0.06);
        p.Stroke(p.accent, p.lw * 1.4);
    }
    // The three variants exclude each other, and a plain dragon with Extra::None matches none of
    // them. They come last so that crown, beard and bow lie over the head.
    if (extra == Extra::OldFace) {
        // The old king: a big crown and a long white beard.
        Crown(p, 0.48, 0.24, 0.2);
        p.Triangle(0.38, 0.46, 0.56, 0.46, 0.46, 0.66, Hex(0xf4f4f4));
    } else if (extra == Extra::Crown) {
        Crown(p, 0.48, 0.24, 0.13);
    } else if (extra == Extra::Pearl) {
        p.Ellipse(0.6, 0.24, 0.05, 0.05, Hex(0xfff0f6));
        for (double s : {-1.0, 1.0}) p.Ellipse(0.6 + s * 0.05, 0.24, 0.035, 0.025, Hex(0xff5f9a));
        p.Ellipse(0.2, 0.86, 0.06, 0.06, Hex(0xf4f8ff));
    }
}

// Someone standing: head, body in a coat or armour, arms and legs.
void Person(const Pen& p, Extra extra) {
    cairo_t* cr = p.cr;
    // The trident marks the yaksha; any other extra gives the lighthouse keeper, with beard, cap
    // and lantern.
    const bool yaksha = extra == Extra::Trident;
    // The recipe's colours change meaning here: main is the skin and belly the coat or armour.
    const Color skin = p.main, coat = p.belly;
    for (double s : {-1.0, 1.0}) {
        RoundedRect(cr, 0.5 + s * 0.08 - 0.05, 0.86, 0.1, 0.22, 0.04);
        p.Fill(yaksha ? skin : Hex(0x2b3550), 0.86, 1.08);
    }
    cairo_move_to(cr, 0.36, 0.56);
    cairo_line_to(cr, 0.64, 0.56);
    cairo_line_to(cr, 0.7, 0.92);
    cairo_line_to(cr, 0.3, 0.92);
    cairo_close_path(cr);
    p.Fill(coat, 0.56, 0.92);
    for (double s : {-1.0, 1.0}) {
        // Each arm is stroked twice, like the mammal's tail, to get an outline of 0.01; the hand
        // then covers its lower end.
        cairo_move_to(cr, 0.5 + s * 0.15, 0.6);
        cairo_line_to(cr, 0.5 + s * 0.24, 0.78);
        p.Stroke(Darker(coat, 0.4), 0.09);
        cairo_move_to(cr, 0.5 + s * 0.15, 0.6);
        cairo_line_to(cr, 0.5 + s * 0.24, 0.78);
        p.Stroke(coat, 0.07);
        p.Ellipse(0.5 + s * 0.25, 0.8, 0.035, 0.035, skin);
    }
    p.Ellipse(0.5, 0.4, 0.16, 0.16, skin);
    Eyes(p, 0.5, 0.39, 0.06, 0.9);
    if (yaksha) {
        for (double s : {-1.0, 1.0}) p.Triangle(0.5 + s * 0.06, 0.27, 0.5 + s * 0.14, 0.12, 0.5 + s * 0.13, 0.29, Hex(0xf4f0e0));
        for (double s : {-1.0, 1.0}) p.Triangle(0.5 + s * 0.04, 0.46, 0.5 + s * 0.055, 0.51, 0.5 + s * 0.02, 0.46, Hex(0xffffff));
        cairo_move_to(cr, 0.36, 0.48);
        cairo_curve_to(cr, 0.3, 0.3, 0.5, 0.2, 0.66, 0.3);
        p.Stroke(Hex(0xe8453c), 0.05);
        cairo_move_to(cr, 0.8, kGround);
        cairo_line_to(cr, 0.78, 0.2);
        p.Stroke(Hex(0x6b6b6b), 0.025);
        // Three prongs and a crossbar go into one path and a single stroke. The bar runs from 0.72
        // to 0.84, exactly the outer prongs, so changing the 0.06 spacing means changing the bar
        // too.
        for (double d : {-0.06, 0.0, 0.06}) {
            cairo_move_to(cr, 0.78 + d, 0.3);
            cairo_line_to(cr, 0.78 + d, 0.16);
        }
        cairo_move_to(cr, 0.72, 0.3);
        cairo_line_to(cr, 0.84, 0.3);
        p.Stroke(p.accent, 0.025);
    } else {
        // Grey beard, a sailor's cap, and the lantern held out.
        cairo_move_to(cr, 0.36, 0.42);
        cairo_curve_to(cr, 0.38, 0.64, 0.62, 0.64, 0.64, 0.42);
        cairo_curve_to(cr, 0.56, 0.5, 0.44, 0.5, 0.36, 0.42);
        cairo_close_path(cr);
        p.Fill(Hex(0xd8d8d8), 0.42, 0.62);
        Hat(p, 0.5, 0.3, 0.3, p.accent, false);
        // The handle runs from the right hand at (0.75, 0.8) to the top of the lantern at (0.82,
        // 0.66), so moving the arm means moving these points as well.
        cairo_move_to(cr, 0.75, 0.8);
        cairo_line_to(cr, 0.82, 0.66);
        p.Stroke(Hex(0x3a3a3a), p.lw);
        cairo_arc(cr, 0.82, 0.72, 0.12, 0, 2 * kPi);
        // The glow fades out towards radius 0.12, the same radius as the circle, so no edge shows.
        // It is painted before the lamp so that the lamp stays crisp on top.
        SetRadial(cr, 0.82, 0.72, 0, 0.12, {{0, Hex(0xfff3a0, 0.8)}, {1, Hex(0xffd75a, 0)}});
        cairo_fill(cr);
        RoundedRect(cr, 0.78, 0.66, 0.08, 0.12, 0.02);
        p.Fill(Hex(0xffd75a), 0.66, 0.78);
    }
}

// A mermaid: a person's head and arms over a fish tail curled on a rock.
void Mermaid(const Pen& p, Extra) {
    // Here main is the skin, belly the fish tail and accent the hair. The rock comes first so that
    // the tail rests on it.
    cairo_t* cr = p.cr;
    p.Ellipse(0.5, 1.02, 0.26, 0.08, Hex(0x8e99a6));
    cairo_move_to(cr, 0.4, 0.6);
    cairo_curve_to(cr, 0.3, 0.86, 0.5, 1.0, 0.74, 0.96);
    cairo_curve_to(cr, 0.6, 0.88, 0.64, 0.72, 0.6, 0.6);
    cairo_close_path(cr);
    p.Fill(p.belly, 0.6, 1.0);
    p.Triangle(0.72, 0.96, 0.92, 0.84, 0.9, 1.04, Darker(p.belly, 0.1));
    // Long hair behind the head, then the face, shell top and arms.
    cairo_move_to(cr, 0.34, 0.36);
    cairo_curve_to(cr, 0.28, 0.6, 0.3, 0.74, 0.36, 0.8);
    cairo_line_to(cr, 0.64, 0.8);
    cairo_curve_to(cr, 0.7, 0.74, 0.72, 0.6, 0.66, 0.36);
    cairo_close_path(cr);
    p.Fill(p.accent, 0.3, 0.8);
    p.Ellipse(0.5, 0.62, 0.1, 0.06, p.main);
    p.Ellipse(0.5, 0.38, 0.15, 0.15, p.main);
    // A second piece of hair in front of the face. It has to follow the head ellipse, while the
    // long hair behind had to precede it.
    cairo_move_to(cr, 0.35, 0.36);
    cairo_curve_to(cr, 0.36, 0.18, 0.64, 0.18, 0.65, 0.36);
    cairo_curve_to(cr, 0.56, 0.28, 0.44, 0.28, 0.35, 0.36);
    cairo_close_path(cr);
    p.Fill(p.accent, 0.2, 0.36);
    Eyes(p, 0.5, 0.39, 0.055, 0.9);
    Smile(p, 0.5, 0.46, 0.03);
    for (double s : {-1.0, 1.0}) p.Ellipse(0.5 + s * 0.05, 0.62, 0.04, 0.03, Hex(0xff9ab8));
}

void Ghost(const Pen& p, Extra) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 0.24, 0.46);
    cairo_curve_to(cr, 0.24, 0.14, 0.76, 0.14, 0.76, 0.46);
    cairo_line_to(cr, 0.8, 1.0);
    for (int i = 0; i < 4; ++i) {
        // The hem runs right to left in four scallops of 0.14 each: 0.8 - 4 * 0.14 = 0.24, the x
        // where the outline began, so closing the path gives a straight left side. A different
        // count needs a different width.
        const double x = 0.8 - (i + 0.5) * 0.14;
        cairo_curve_to(cr, x + 0.04, 0.94, x - 0.04, 0.94, x - 0.07, 1.0);
    }
    cairo_close_path(cr);
    p.Fill(p.main, 0.2, 1.0);
    Eyes(p, 0.5, 0.44, 0.08, 1.4);
    p.Flat(0.5, 0.56, 0.05, 0.04, kInk);
    // The captain's hat and a ship's wheel held before the body.
    Hat(p, 0.5, 0.22, 0.42, p.accent, false);
    p.Flat(0.5, 0.1, 0.035, 0.03, Hex(0xffc531));
    cairo_arc(cr, 0.66, 0.78, 0.1, 0, 2 * kPi);
    p.Stroke(Hex(0x8a5a2b), 0.025);
    // Each line goes right through the hub, so four of them 45 degrees apart make eight spokes. At
    // 0.13 they reach past the rim of radius 0.1 and form the handles.
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 4;
        cairo_move_to(cr, 0.66 - 0.13 * std::cos(a), 0.78 - 0.13 * std::sin(a));
        cairo_line_to(cr, 0.66 + 0.13 * std::cos(a), 0.78 + 0.13 * std::sin(a));
    }
    p.Stroke(Hex(0x8a5a2b), 0.018);
}

// A huge body resting on the sea with the tail flukes up at the right.
void Whale(const Pen& p, Extra extra) {
    // The tail is painted first so that the body covers its root. Patches selects the orca with
    // its back fin and eye patch; any other extra gets the square-headed whale with wrinkles and a
    // spout. Eyes and mouth are shared, so both shapes must leave room for them at the same place.
    cairo_t* cr = p.cr;
    const bool orca = extra == Extra::Patches;
    cairo_move_to(cr, 0.76, 0.86);
    cairo_curve_to(cr, 0.84, 0.7, 0.88, 0.6, 0.9, 0.44);
    p.Stroke(Darker(p.main, 0.4), 0.09);
    cairo_move_to(cr, 0.76, 0.86);
    cairo_curve_to(cr, 0.84, 0.7, 0.88, 0.6, 0.9, 0.44);
    p.Stroke(p.main, 0.07);
    for (double s : {-1.0, 1.0}) p.Triangle(0.9, 0.46, 0.9 + s * 0.1, 0.34, 0.9 + s * 0.02, 0.42, p.main);
    if (orca) {
        p.Ellipse(0.46, 0.8, 0.36, 0.26, p.main);
        p.Triangle(0.44, 0.56, 0.56, 0.56, 0.46, 0.32, p.main);
        p.Flat(0.4, 0.94, 0.24, 0.08, p.belly);
        p.Flat(0.28, 0.68, 0.07, 0.04, p.accent);
    } else {
        // A sperm whale's square head.
        RoundedRect(cr, 0.08, 0.5, 0.78, 0.54, 0.2);
        p.Fill(p.main, 0.5, 1.04);
        p.Flat(0.42, 0.98, 0.3, 0.05, p.belly);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 0.5 + i * 0.08, 0.6);
            cairo_curve_to(cr, 0.52 + i * 0.08, 0.7, 0.52 + i * 0.08, 0.8, 0.5 + i * 0.08, 0.9);
        }
        p.Stroke(Darker(p.main, 0.25), p.lw);
        cairo_move_to(cr, 0.3, 0.5);
        cairo_curve_to(cr, 0.26, 0.38, 0.36, 0.32, 0.32, 0.22);
        p.Stroke(Hex(0x9fdcff, 0.9), 0.03);
    }
    Eyes(p, 0.26, 0.76, 0.06, 0.9);
    Smile(p, 0.24, 0.88, 0.07);
}

// A round head over eight waving arms.
void Kraken(const Pen& p, Extra) {
    cairo_t* cr = p.cr;
    for (int i = 0; i < 8; ++i) {
        // The arms start side by side along the lower edge of the head; the first four bend left
        // and the last four right.
        const double x0 = 0.3 + i * 0.057, side = i < 4 ? -1.0 : 1.0;
        // The outer and inner arm of each group of four reach 0.34, the two between them 0.2.
        // Together with the tip height, which alternates between 0.7 and 1.0, this keeps the arms
        // from looking alike.
        const double reach = 0.12 + (i % 4 == 0 || i % 4 == 3 ? 0.22 : 0.08);
        cairo_move_to(cr, x0, 0.62);
        cairo_curve_to(cr, x0 + side * 0.05, 0.86, x0 + side * reach, 0.9, x0 + side * reach * 1.3, 0.7 + (i % 2) * 0.3);
        p.Stroke(Darker(p.main, 0.4), 0.09);
        cairo_move_to(cr, x0, 0.62);
        cairo_curve_to(cr, x0 + side * 0.05, 0.86, x0 + side * reach, 0.9, x0 + side * reach * 1.3, 0.7 + (i % 2) * 0.3);
        p.Stroke(p.main, 0.07);
    }
    // The head follows all eight arms so that it covers their roots at y = 0.62.
    cairo_move_to(cr, 0.22, 0.6);
    cairo_curve_to(cr, 0.18, 0.1, 0.82, 0.1, 0.78, 0.6);
    cairo_curve_to(cr, 0.7, 0.7, 0.3, 0.7, 0.22, 0.6);
    cairo_close_path(cr);
    p.Fill(p.main, 0.2, 0.68);
    // Comparing doubles for equality works here because x is the same literal 0.5; it lifts the
    // middle spot to 0.24 while the others sit at 0.3.
    for (double x : {0.36, 0.62, 0.5}) p.Flat(x, 0.28 + (x == 0.5 ? -0.04 : 0.02), 0.03, 0.025, p.belly);
    Eyes(p, 0.5, 0.48, 0.1, 1.5);
    Smile(p, 0.5, 0.6, 0.05);
}

// Changes the scale and origin of cr without restoring them, so whatever draws on the same context
// afterwards has to allow for that.
void Draw(cairo_t* cr, const Recipe& r, PictureSize size) {
    // Both axes use the width, so circles stay round and heights may exceed 1.
    cairo_scale(cr, size.width, size.width);
    cairo_translate(cr, 0, 0.02);
    // Line works from the picture width; dividing by it cancels the scale, so strokes come out at
    // that width on the picture.
    const Pen p{cr, Line(size.width) / size.width, Hex(r.main), Hex(r.belly), Hex(r.accent)};
    // The shadow goes down before the body so that the feet stand on it.
    EllipsePath(cr, 0.5, kGround, 0.36, 0.04);
    SetColor(cr, Color{0.05, 0.1, 0.25, 0.22});
    cairo_fill(cr);
    // There is no default case: a CustomerBody value without a case here would leave just the
    // shadow.
    switch (r.body) {
        case CustomerBody::Bird: Bird(p, r.extra); break;
        case CustomerBody::Mammal: Mammal(p, r.extra); break;
        case CustomerBody::Seal: Seal(p, r.extra); break;
        case CustomerBody::Turtle: Turtle(p, r.extra); break;
        case CustomerBody::Crab: Crab(p, r.extra); break;
        case CustomerBody::Lobster: Lobster(p, r.extra); break;
        case CustomerBody::Shrimp: Shrimp(p, r.extra); break;
        case CustomerBody::Dragon: Dragon(p, r.extra); break;
        case CustomerBody::Person: Person(p, r.extra); break;
        case CustomerBody::Mermaid: Mermaid(p, r.extra); break;
        case CustomerBody::Ghost: Ghost(p, r.extra); break;
        case CustomerBody::Whale: Whale(p, r.extra); break;
        case CustomerBody::Kraken: Kraken(p, r.extra); break;
    }
}

// Tries the .csv table before the .txt one and uses the first that opens, even if it yields no
// names. The shipped list is for an area where neither opens, and area must be a valid index into
// it.
std::vector<std::string> LoadNames(const std::filesystem::path& tables, int area, std::vector<std::string>& notes) {
    for (const char* ext : {".csv", ".txt"}) {
        // Binary mode keeps the \r\n pairs that ParseCustomerNames splits on; text mode on Windows
        // would turn them into a single \n.
        std::ifstream in(tables / std::to_string(area) / (std::string("CustomerConfig") + ext), std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        return ParseCustomerNames(text.str());
    }
    notes.push_back("area " + std::to_string(area) + ": no CustomerConfig table, drawing the shipped customers");
    return {std::begin(kShippedNames[area]), std::end(kShippedNames[area])};
}

}  // namespace

// Goes through RecipeOf just as the drawing does, so the reported body is the one that gets
// painted, including the mammal for unknown names.
CustomerLook CustomerLookOf(std::string_view name) {
    const Recipe* r = RecipeOf(name);
    return r ? CustomerLook{r->word, r->body} : CustomerLook{"", kDefault.body};
}

// Reads comma-separated rows and returns the name column in file order, duplicates included. The
// first non-empty line is taken as the header and never as data. Quotes have no special meaning,
// so a comma inside quotes still splits the cell.
std::vector<std::string> ParseCustomerNames(std::string_view text) {
    std::vector<std::string> names;
    // Used when the header has no cell equal to "name": the fourth column. With a header
    // "id,name,price" it becomes 1.
    size_t column = 3;
    bool header = true;
    size_t start = 0;
    while (start < text.size()) {
        // Rows end at \r\n; a lone \n stays part of the line. The last row may lack an ending: for
        // "a\r\nb" the second search fails, the rest "b" is taken and start jumps to the end,
        // which stops the loop.
        size_t end = text.find("\r\n", start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 2;
        if (line.empty()) continue;
        std::vector<std::string> cells;
        // The braces matter: with parentheses this would declare a function instead of a stream.
        std::stringstream cs{std::string(line)};
        // getline yields no cell after a trailing comma, so "a,b," gives two cells and rows can be
        // shorter than the header.
        for (std::string cell; std::getline(cs, cell, ',');) cells.push_back(cell);
        if (header) {
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == "name") column = i;
            header = false;
            continue;
        }
        // The size check must come first, since a short row has no such cell. The name becomes
        // part of an output path, so rows whose name fails IsSafeFileName are dropped without a
        // note.
        if (cells.size() > column && IsSafeFileName(cells[column]) && !cells[column].empty())
            names.push_back(cells[column]);
    }
    return names;
}

// Registers one picture per name and area, appending to notes for each fallback taken. The same
// creature in two areas gets two separate pictures.
void AddCustomerPictures(Catalog& catalog, const std::filesystem::path& tables, std::vector<std::string>& notes) {
    for (int area = 0; area < kAreaCount; ++area) {
        for (const std::string& name : LoadNames(tables, area, notes)) {
            const Recipe* found = RecipeOf(name);
            if (!found) notes.push_back("customer " + name + ": no creature in its name, drawing a round mammal");
            // A copy, which the callback then captures by value, so it does not depend on this
            // loop's variables when it is run later. The callback ignores the random generator, so
            // a given name and size yield the same picture.
            const Recipe recipe = found ? *found : kDefault;
            catalog.Picture("Image/customer/" + std::to_string(area) + "/" + name, kCustomerSize,
                            [recipe](cairo_t* cr, PictureSize size, Rng&) { Draw(cr, recipe, size); });
        }
    }
}

}  // namespace cg
