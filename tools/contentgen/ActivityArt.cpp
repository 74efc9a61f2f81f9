/*
 * Draws the seasonal activities' pictures with cairo and registers them in a Catalog.
 * AddActivityPictures is the way in: for each picture it hands over a name, a pixel size and a
 * callback that leads to one picture function. That function first calls Unit, so that the rest
 * works in a box one unit wide, with line widths in the same units. Carp and Gate draw where their
 * caller places them and are shared by GateIcon and Stage. Parts are painted back to front, so the
 * order of calls decides what covers what.
 */
#include "ActivityArt.h"

#include <cmath>

#include "Paint.h"

namespace cg {

namespace {

// Draw in a 1 × (h/w) box whatever the pixel size; returns the outline width in that box.
double Unit(cairo_t* cr, PictureSize size) {
    // Both axes scale by the width, so circles stay round and only the height varies: a 240 × 300
    // card becomes 1 wide and 1.25 high. The scale multiplies the current matrix, so this must run
    // once per picture, before any drawing.
    cairo_scale(cr, size.width, size.width);
    return Line(size.width) / size.width;
}

const Color kRed = Hex(0xd8312b);
const Color kGold = Hex(0xffcf3a);
const Color kInk = Hex(0x6e1a16);

// A character centred on (cx, cy), `size` tall: a gold fill with a dark red outline. The font is
// the one the game shows its texts in.
void Character(cairo_t* cr, const std::string& text, double cx, double cy, double size, double lw, Color top,
               Color bottom, Color outline) {
    cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The bearings lead from the text origin to the corner of the inked box. Taking them off
    // together with half the extents centres the visible ink on (cx, cy).
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    // cairo_stroke clears the current path, so a copy is kept for the fill. The copy belongs to
    // this function and has to be destroyed at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke is centred on the glyph edge and the fill painted next covers its inner half,
    // which leaves a rim 1.5 lw wide outside the letter.
    cairo_set_line_width(cr, lw * 3);
    SetColor(cr, outline);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    SetLinear(cr, 0, cy - size / 2, 0, cy + size / 2, {{0, top}, {1, bottom}});
    cairo_fill(cr);
    cairo_path_destroy(path);
}

// The character on an activity fish: a red seal with a gold rim and the gold character.
void FishText(cairo_t* cr, PictureSize s, const std::string& text) {
    const double lw = Unit(cr, s);
    WithDropShadow(
        cr,
        [&](cairo_t* c) {
            cairo_arc(c, 0.5, 0.5, 0.44, 0, 2 * kPi);
            FillStroke(c, Hex(0xf0483c), Hex(0xb8221d), 0.06, 0.94, Hex(0xffd75e), lw * 2.2);
            cairo_arc(c, 0.5, 0.5, 0.37, 0, 2 * kPi);
            cairo_set_line_width(c, lw * 0.8);
            SetColor(c, WithAlpha(kGold, 0.7));
            cairo_stroke(c);
        },
        0, 0.02, 0.03, Color{0.2, 0.05, 0.05, 0.35});
    Character(cr, text, 0.5, 0.5, 0.5, lw, Hex(0xfff3b0), Hex(0xffb51a), kInk);
    Gloss(cr, 0.4, 0.28, 0.2, 0.07, 0.35);
}

// The word card: a cream paper card with a red frame, cloud corners and a gold tassel at the top.
void Card(cairo_t* cr, PictureSize s) {
    const double lw = Unit(cr, s);
    const double h = static_cast<double>(s.height) / s.width;
    WithDropShadow(
        cr,
        [&](cairo_t* c) {
            // With h = 1.25 the card spans y 0.1 to 1.19 and the red frame 0.17 to 1.12.
            RoundedRect(c, 0.06, 0.1, 0.88, h - 0.16, 0.08);
            FillStroke(c, Hex(0xfff8e6), Hex(0xffe6b8), 0.1, h - 0.06, Hex(0xb07a45), lw);
            RoundedRect(c, 0.13, 0.17, 0.74, h - 0.3, 0.05);
            cairo_set_line_width(c, lw * 1.6);
            SetColor(c, kRed);
            cairo_stroke(c);
        },
        0, 0.02, 0.03, Color{0.05, 0.1, 0.25, 0.3});
    for (double x : {0.2, 0.8})
        for (double y : {0.24, h - 0.2}) {
            cairo_arc(cr, x, y, 0.035, 0, 2 * kPi);
            FillSolidStroke(cr, kGold, Darker(kGold, 0.4), lw * 0.6);
        }
    // The cord ends at y 0.12, inside the knob drawn after it, which spans 0.055 to 0.145 and
    // hides that end.
    cairo_move_to(cr, 0.5, 0.0);
    cairo_line_to(cr, 0.5, 0.12);
    cairo_set_line_width(cr, lw * 1.5);
    SetColor(cr, kRed);
    cairo_stroke(cr);
    cairo_arc(cr, 0.5, 0.1, 0.045, 0, 2 * kPi);
    FillSolidStroke(cr, kGold, Darker(kGold, 0.4), lw * 0.7);
}

// A zongzi wrapped in leaves and tied with red string: the Dragon Boat button.
void ZongziIcon(cairo_t* cr, PictureSize s) {
    const double lw = Unit(cr, s);
    WithDropShadow(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, 0.5, 0.16);
            cairo_curve_to(c, 0.62, 0.3, 0.86, 0.62, 0.84, 0.76);
            cairo_curve_to(c, 0.7, 0.86, 0.3, 0.86, 0.16, 0.76);
            cairo_curve_to(c, 0.14, 0.62, 0.38, 0.3, 0.5, 0.16);
            cairo_close_path(c);
            FillStroke(c, Hex(0x8fdc5a), Hex(0x3a9a3a), 0.16, 0.86, Hex(0x23602a), lw);
            cairo_move_to(c, 0.5, 0.18);
            cairo_curve_to(c, 0.46, 0.45, 0.4, 0.65, 0.3, 0.82);
            cairo_set_line_width(c, lw * 0.8);
            SetColor(c, Hex(0x2c7a30));
            cairo_stroke(c);
            cairo_move_to(c, 0.22, 0.58);
            cairo_curve_to(c, 0.4, 0.64, 0.6, 0.64, 0.78, 0.58);
            cairo_set_line_width(c, lw * 1.6);
            SetColor(c, kRed);
            cairo_stroke(c);
        },
        0, 0.02, 0.03, Color{0.05, 0.1, 0.25, 0.35});
    Gloss(cr, 0.42, 0.4, 0.1, 0.06, 0.4);
}

// A carp leaping: body, tail and fins along the x axis, the head to the right, in a unit box
// centred on the origin.
void Carp(cairo_t* cr, double lw, Color body) {
    // The tail goes first: its root at x = -0.34 lies inside the body ellipse, which reaches
    // -0.38, so the body covers the joint.
    cairo_move_to(cr, -0.34, 0);
    cairo_line_to(cr, -0.52, -0.16);
    cairo_curve_to(cr, -0.48, -0.04, -0.48, 0.04, -0.52, 0.16);
    cairo_close_path(cr);
    FillBody(cr, Darker(body, 0.1), -0.16, 0.16, lw);
    EllipsePath(cr, 0, 0, 0.38, 0.17);
    FillBody(cr, body, -0.17, 0.17, lw);
    for (int i = 0; i < 4; ++i) {
        // With y pointing down, 0.2π to 0.8π is the lower part of the circle, so the scale marks
        // sag.
        cairo_arc(cr, -0.18 + i * 0.1, -0.02, 0.06, 0.2 * kPi, 0.8 * kPi);
        cairo_set_line_width(cr, lw * 0.5);
        SetColor(cr, WithAlpha(Darker(body, 0.35), 0.7));
        cairo_stroke(cr);
    }
    cairo_arc(cr, 0.24, -0.05, 0.035, 0, 2 * kPi);
    FillSolidStroke(cr, Hex(0xffffff), Hex(0x222222), lw * 0.4);
    cairo_arc(cr, 0.25, -0.05, 0.015, 0, 2 * kPi);
    SetColor(cr, Hex(0x111111));
    cairo_fill(cr);
    cairo_move_to(cr, 0.34, 0.02);
    cairo_curve_to(cr, 0.44, 0.06, 0.46, 0.14, 0.42, 0.2);
    cairo_set_line_width(cr, lw * 0.6);
    SetColor(cr, Darker(body, 0.4));
    cairo_stroke(cr);
    Gloss(cr, 0.02, -0.08, 0.16, 0.04, 0.45);
}

// The Dragon Gate: two red pillars under a tiled roof with gold ends, in a unit box; `w` wide.
void Gate(cairo_t* cr, double lw, double cx, double top, double w, double h) {
    const double pillar = w * 0.12;
    // The offsets differ because x is a rectangle's left edge: 0.6 and 1.6 pillar widths leave
    // equal gaps on both sides. With cx 0.5 and w 0.66 the pillars cover 0.2175 to 0.2967 and
    // 0.7033 to 0.7825.
    for (double x : {cx - w / 2 + pillar * 0.6, cx + w / 2 - pillar * 1.6}) {
        cairo_rectangle(cr, x, top + h * 0.18, pillar, h * 0.82);
        FillStroke(cr, Hex(0xe8473b), Hex(0xa8211b), top, top + h, kInk, lw);
    }
    cairo_rectangle(cr, cx - w / 2 + pillar * 0.3, top + h * 0.3, w - pillar * 0.6, h * 0.08);
    FillStroke(cr, Hex(0xffd75e), Hex(0xd89a1e), top + h * 0.3, top + h * 0.38, Hex(0x8a5a00), lw);
    // The eaves reach 0.62 w from the centre, beyond the pillars, and the roof's lower edge at 0.2
    // h covers the pillar tops, which start at 0.18 h.
    cairo_move_to(cr, cx - w * 0.62, top + h * 0.2);
    cairo_curve_to(cr, cx - w * 0.4, top + h * 0.14, cx - w * 0.2, top + h * 0.02, cx, top);
    cairo_curve_to(cr, cx + w * 0.2, top + h * 0.02, cx + w * 0.4, top + h * 0.14, cx + w * 0.62, top + h * 0.2);
    cairo_line_to(cr, cx + w * 0.5, top + h * 0.2);
    cairo_line_to(cr, cx - w * 0.5, top + h * 0.2);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x3bbf8a), Hex(0x1d7a58), top, top + h * 0.2, Hex(0x0f4a35), lw);
    cairo_arc(cr, cx, top - h * 0.02, w * 0.05, 0, 2 * kPi);
    FillSolidStroke(cr, kGold, Darker(kGold, 0.4), lw * 0.7);
}

// Puts a leaping carp in front of the gate. Translating, rotating and scaling in this order turns
// the carp about its own centre, and the negative angle lifts its head, since y points down.
void GateIcon(cairo_t* cr, PictureSize s) {
    const double lw = Unit(cr, s);
    WithDropShadow(
        cr, [&](cairo_t* c) { Gate(c, lw, 0.5, 0.14, 0.66, 0.6); }, 0, 0.02, 0.03, Color{0.05, 0.1, 0.25, 0.35});
    cairo_save(cr);
    cairo_translate(cr, 0.52, 0.62);
    cairo_rotate(cr, -0.7);
    cairo_scale(cr, 0.62, 0.62);
    // Strokes shrink with the 0.62 scale, so the line width is divided by it and comes out as lw
    // again.
    Carp(cr, lw / 0.62, Hex(0xffa23a));
    cairo_restore(cr);
}

// A dragon scale: a rounded shield of jade edged in gold, with a sheen.
void ScalePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 1.2, cy - r, cx + r * 1.1, cy + r * 0.4, cx, cy + r);
    cairo_curve_to(cr, cx - r * 1.1, cy + r * 0.4, cx - r * 1.2, cy - r, cx, cy - r);
    cairo_close_path(cr);
}

// Lays a smaller translucent scale over the large one, its centre 0.04 lower, so the band of jade
// around it is wider at the top (0.20) than at the bottom (0.12).
void DragonScale(cairo_t* cr, PictureSize s) {
    const double lw = Unit(cr, s);
    WithDropShadow(
        cr,
        [&](cairo_t* c) {
            ScalePath(c, 0.5, 0.52, 0.4);
            FillStroke(c, Hex(0x7ff0c0), Hex(0x1f9a6e), 0.12, 0.92, Hex(0xd89a1e), lw * 1.6);
            ScalePath(c, 0.5, 0.56, 0.24);
            FillSolidStroke(c, WithAlpha(Hex(0xbff8e0), 0.6), WithAlpha(Hex(0xffe27a), 0.9), lw * 0.8);
        },
        0, 0.02, 0.03, Color{0.05, 0.1, 0.25, 0.35});
    Gloss(cr, 0.4, 0.3, 0.13, 0.06, 0.6);
    Sparkle(cr, 0.7, 0.26, 0.06, Color{1, 1, 1, 0.9});
}

// A stage picture: a carp leaping at the Dragon Gate over waves, in each stage's own light
// (dawn gold, jade day, crimson sunset, violet night with the dragon the carp becomes).
struct StageLook {
    Color skyTop, skyBottom, sea, carp;
    int carps;
};
// Indexed by stage number, so a stage added to kDragonGateStages needs a row here and in kRibbons.
const StageLook kStages[kDragonGateStages] = {
    {Hex(0xffe9a8), Hex(0xffb86b), Hex(0x2aa8c8), Hex(0xffa23a), 1},
    {Hex(0xbff2dc), Hex(0x6fd2b4), Hex(0x1f8a9a), Hex(0xff7a3a), 2},
    {Hex(0xffb08a), Hex(0xd8486a), Hex(0x5a3a8a), Hex(0xffd24a), 3},
    {Hex(0x4a3a8a), Hex(0x1c1a4a), Hex(0x16306a), Hex(0xffe27a), 3},
};

// Fills the sea below a waterline of six crests. A curve with both control points 0.06 above y
// rises three quarters of that, so a crest tops out 0.045 above the line.
void Waves(cairo_t* cr, double lw, double y, double w, Color sea) {
    cairo_move_to(cr, 0, y);
    for (int i = 0; i < 6; ++i) {
        const double x0 = i * w / 6, x1 = x0 + w / 6;
        cairo_curve_to(cr, x0 + w / 24, y - 0.06, x1 - w / 24, y - 0.06, x1, y);
    }
    // The shape closes at 1.2, below the stage picture's height of 0.76, so its bottom outline is
    // not seen.
    cairo_line_to(cr, w, 1.2);
    cairo_line_to(cr, 0, 1.2);
    cairo_close_path(cr);
    FillStroke(cr, Lighter(sea, 0.2), Darker(sea, 0.3), y - 0.06, 1.0, Darker(sea, 0.5), lw);
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, (i + 0.5) * w / 6, y + 0.005, 0.03, kPi, 2 * kPi);
        cairo_set_line_width(cr, lw * 0.8);
        SetColor(cr, Color{1, 1, 1, 0.8});
        cairo_stroke(cr);
    }
}

// Builds a cloud from three discs, the middle one larger and raised. They form one path with one
// fill, so a translucent colour does not build up where the discs overlap.
void Cloud(cairo_t* cr, double lw, double x, double y, double r, Color c) {
    for (int i = -1; i <= 1; ++i) cairo_arc(cr, x + i * r * 0.9, y + (i == 0 ? -r * 0.35 : 0), r * (i == 0 ? 0.8 : 0.6), 0, 2 * kPi);
    SetColor(cr, c);
    cairo_fill(cr);
    (void)lw;
}

// Draws the dragon as one thick open curve with a disc for its head. The round line cap set here
// stays on the context, so Stage wraps the call in save and restore.
void Dragon(cairo_t* cr, double lw) {
    cairo_move_to(cr, 0.1, 0.3);
    cairo_curve_to(cr, 0.3, 0.1, 0.5, 0.45, 0.7, 0.22);
    cairo_curve_to(cr, 0.8, 0.12, 0.9, 0.16, 0.92, 0.22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 0.07);
    SetColor(cr, Hex(0xb8860b));
    // The path is kept so the same curve can be stroked again. The gold stroke is 2 lw narrower,
    // which leaves a dark rim lw wide on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.07 - 2 * lw);
    SetColor(cr, Hex(0xffd75e));
    cairo_stroke(cr);
    cairo_arc(cr, 0.92, 0.22, 0.05, 0, 2 * kPi);
    FillSolidStroke(cr, Hex(0xffd75e), Hex(0xb8860b), lw);
}

// Paints one stage from back to front: sky, sun or moon, clouds, gate, sea, carps. index selects
// the row of kStages directly and must lie between 0 and kDragonGateStages - 1; the value 3 also
// brings the stars, the dragon and fainter clouds.
void Stage(cairo_t* cr, PictureSize s, int index) {
    const double lw = Unit(cr, s);
    const double h = static_cast<double>(s.height) / s.width;
    const StageLook& look = kStages[index];
    cairo_rectangle(cr, 0, 0, 1, h);
    SetLinear(cr, 0, 0, 0, h, {{0, look.skyTop}, {1, look.skyBottom}});
    cairo_fill(cr);
    // (i * 7) % 5 runs 0, 2, 4, 1, 3 and repeats, so neighbouring stars fall at different heights
    // while the layout stays fixed.
    if (index == 3)
        for (int i = 0; i < 14; ++i) Sparkle(cr, 0.05 + 0.067 * i, 0.05 + 0.13 * ((i * 7) % 5) / 4.0 * h * 0.5, 0.012, Color{1, 1, 1, 0.85});
    cairo_arc(cr, 0.78, 0.18 * h, 0.09, 0, 2 * kPi);
    SetColor(cr, index == 3 ? Hex(0xfff6d0) : WithAlpha(Hex(0xfff3c0), 0.9));
    cairo_fill(cr);
    Cloud(cr, lw, 0.2, 0.2 * h, 0.07, Color{1, 1, 1, index == 3 ? 0.25 : 0.75});
    Cloud(cr, lw, 0.62, 0.34 * h, 0.05, Color{1, 1, 1, index == 3 ? 0.2 : 0.6});
    if (index == 3) {
        cairo_save(cr);
        cairo_translate(cr, 0.02, 0.1 * h);
        Dragon(cr, lw);
        cairo_restore(cr);
    }
    Gate(cr, lw, 0.5, 0.22 * h, 0.5, 0.5 * h);
    Waves(cr, lw, 0.74 * h, 1, look.sea);
    for (int i = 0; i < look.carps; ++i) {
        cairo_save(cr);
        // A single carp goes in the middle, which also keeps carps - 1 from being a zero divisor.
        // Two land at 0.3 and 0.7, three at 0.3, 0.5 and 0.7.
        const double x = look.carps == 1 ? 0.5 : 0.3 + 0.4 * i / (look.carps - 1);
        cairo_translate(cr, x, (0.62 - 0.06 * (i % 2)) * h);
        cairo_rotate(cr, -1.0 + 0.25 * i);
        // Sizes fall 0.34, 0.30, 0.26; dividing lw by k below keeps the outlines equally thick on
        // all of them.
        const double k = 0.34 - 0.04 * i;
        cairo_scale(cr, k, k);
        Carp(cr, lw / k, i == 0 ? look.carp : ShiftHue(look.carp, 0.05 * i));
        cairo_restore(cr);
    }
}

// A title ribbon without text: the stage's name goes on it as a label.
void Ribbon(cairo_t* cr, PictureSize s, Color base) {
    const double lw = Unit(cr, s);
    const double h = static_cast<double>(s.height) / s.width;
    // side mirrors the tail: the left one runs from 0.02 to 0.14 with its notch at 0.07, the right
    // one from 0.98 to 0.86 with its notch at 0.93. The band painted afterwards covers x 0.1 to
    // 0.9 and hides the inner ends.
    for (double side : {-1.0, 1.0}) {
        const double x = side < 0 ? 0.02 : 0.98;
        cairo_move_to(cr, x, h * 0.3);
        cairo_line_to(cr, 0.5 + side * 0.36, h * 0.3);
        cairo_line_to(cr, 0.5 + side * 0.36, h * 0.86);
        cairo_line_to(cr, x, h * 0.86);
        cairo_line_to(cr, x + side * -0.05, h * 0.58);
        cairo_close_path(cr);
        FillBody(cr, Darker(base, 0.25), h * 0.3, h * 0.86, lw);
    }
    RoundedRect(cr, 0.1, h * 0.12, 0.8, h * 0.62, h * 0.12);
    FillStroke(cr, Lighter(base, 0.15), base, h * 0.12, h * 0.74, Darker(base, 0.5), lw);
    cairo_move_to(cr, 0.13, h * 0.2);
    cairo_line_to(cr, 0.87, h * 0.2);
    cairo_set_line_width(cr, lw * 0.6);
    SetColor(cr, WithAlpha(kGold, 0.8));
    cairo_stroke(cr);
    // This line reuses the width and colour set above, since cairo_stroke clears only the path.
    cairo_move_to(cr, 0.13, h * 0.66);
    cairo_line_to(cr, 0.87, h * 0.66);
    cairo_stroke(cr);
}

// A gloved hand pointing down-left, for "tap here".
void Hand(cairo_t* cr, PictureSize s) {
    const double lw = Unit(cr, s);
    WithDropShadow(
        cr,
        [&](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, 0.5, 0.5);
            // The hand is laid out upright about the origin and then turned; the fingertip at (0,
            // -0.46) ends up near (0.24, 0.12) in the picture.
            cairo_rotate(c, -0.6);
            RoundedRect(c, -0.07, -0.46, 0.14, 0.42, 0.07);
            FillStroke(c, Hex(0xffffff), Hex(0xdce6f0), -0.46, 0, Hex(0x5a6a80), lw);
            // The palm starts at y -0.1 and the finger ends at -0.04, so painting the palm second
            // hides the finger's base; the cuff overlaps the palm in the same way.
            RoundedRect(c, -0.22, -0.1, 0.44, 0.4, 0.14);
            FillStroke(c, Hex(0xffffff), Hex(0xdce6f0), -0.1, 0.3, Hex(0x5a6a80), lw);
            for (int i = 0; i < 2; ++i) {
                cairo_move_to(c, 0.02 + i * 0.09, -0.06);
                cairo_line_to(c, 0.02 + i * 0.09, 0.06);
                cairo_set_line_width(c, lw * 0.6);
                SetColor(c, Hex(0x9aa8ba));
                cairo_stroke(c);
            }
            RoundedRect(c, -0.24, 0.26, 0.48, 0.12, 0.04);
            FillSolidStroke(c, Hex(0xffb51a), Hex(0x9a5f00), lw);
            cairo_restore(c);
        },
        0.02, 0.03, 0.03, Color{0.05, 0.1, 0.25, 0.35});
}

const Color kRibbons[kDragonGateStages] = {Hex(0xffb51a), Hex(0x2fbf8a), Hex(0xe8473b), Hex(0x8a5ad8)};

}  // namespace

// The list is built on the first call and kept as a static, so callers may hold the reference.
// Position matters: it is also the number in the fishText_ picture name, so reordering changes
// which character a picture shows.
const std::vector<std::string>& WordCards() {
    static const std::vector<std::string> cards = {"欢", "度", "端", "午", "佳", "节"};
    return cards;
}

void AddActivityPictures(Catalog& catalog) {
    const std::string duanwu = "Image/activity/duanwu/";
    const std::string longmen = "Image/activity/longmen/";
    for (size_t i = 0; i < WordCards().size(); ++i) {
        const std::string text = WordCards()[i];
        // The callback captures its own copy of the text, so it does not depend on the loop's
        // local variable whenever it is run.
        catalog.Picture(duanwu + "fishText_" + std::to_string(i), {200, 200},
                        [text](cairo_t* cr, PictureSize s, Rng&) { FishText(cr, s, text); });
    }
    catalog.Picture(duanwu + "card", {240, 300}, [](cairo_t* cr, PictureSize s, Rng&) { Card(cr, s); });
    catalog.Picture(duanwu + "icon", {176, 176}, [](cairo_t* cr, PictureSize s, Rng&) { ZongziIcon(cr, s); });
    catalog.Picture(longmen + "icon", {176, 176}, [](cairo_t* cr, PictureSize s, Rng&) { GateIcon(cr, s); });
    catalog.Picture(longmen + "lin", {96, 96}, [](cairo_t* cr, PictureSize s, Rng&) { DragonScale(cr, s); });
    for (int i = 0; i < kDragonGateStages; ++i) {
        catalog.Picture(longmen + "stage_" + std::to_string(i), {1000, 760},
                        [i](cairo_t* cr, PictureSize s, Rng&) { Stage(cr, s, i); });
        const Color base = kRibbons[i];
        catalog.Picture(longmen + "title_" + std::to_string(i), {640, 160},
                        [base](cairo_t* cr, PictureSize s, Rng&) { Ribbon(cr, s, base); });
    }
    catalog.Picture("Image/ui/hand", {128, 128}, [](cairo_t* cr, PictureSize s, Rng&) { Hand(cr, s); });
}

}  // namespace cg
