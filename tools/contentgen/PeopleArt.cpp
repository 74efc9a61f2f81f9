/*
 * Draws the game's people as full figures and round portraits, and registers them with the
 * catalog. A role number selects a row of colours and features, the drawing functions scale the
 * context so that one unit is the picture's width, and the body and head are then painted from
 * back to front. Both kinds of picture share the same head code, which measures everything in head
 * radii and so fits either size. Later shapes cover earlier ones, so the order of the calls is
 * part of the design.
 */
#include "PeopleArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Paint.h"

namespace cg {

namespace {

constexpr PictureSize kRoleSize{400, 600};
// Same 2:3 proportion as kRoleSize, which lets one drawing routine serve both.
constexpr PictureSize kPlayerSize{200, 300};
constexpr PictureSize kHeadSize{256, 256};

enum class Hat { Hood, Captain, Bandana, Straw, Headband, Beanie };

// The hair colour also paints the beard, and trim colours the trousers as well as the front seam
// and buttons.
struct Role {
    Color skin, hair, outfit, trim, hat;
    Hat hatKind;
    bool beard, ponytail, glasses;
};

// By role id, after the roles' names: little angler, surfer girl, scuba diver, navy captain,
// zongzi hero, Dragon Gate youth, storm hunter.
Role RoleOf(int n) {
    static const Role roles[kRoleCount] = {
        {Hex(0xc98e62), Hex(0x2b1d14), Hex(0x5fb85a), Hex(0x37803a), Hex(0xe8c27a), Hat::Straw, false, false,
         false},
        {Hex(0xffe0c7), Hex(0xa0522d), Hex(0x2fb5a8), Hex(0x1d7f76), Hex(0xe8453c), Hat::Bandana, false, true,
         false},
        {Hex(0xe8b48f), Hex(0x3a2a1a), Hex(0x2b3a5a), Hex(0x1fb5c4), Hex(0x1fb5c4), Hat::Beanie, false, false,
         true},
        {Hex(0xf7c9a2), Hex(0xe8e8ee), Hex(0xffffff), Hex(0x2a3f7a), Hex(0x2a3f7a), Hat::Captain, true, false,
         false},
        {Hex(0xffd2b0), Hex(0x1e1a2e), Hex(0x4f9e3f), Hex(0x2f6b2a), Hex(0x8bc34a), Hat::Headband, false,
         false, false},
        {Hex(0xffd2b0), Hex(0x1e1a2e), Hex(0xff8a3d), Hex(0xc0392b), Hex(0xe02f2f), Hat::Headband, false,
         false, false},
        {Hex(0xffd9b8), Hex(0x6b3f22), Hex(0xffcf2e), Hex(0xe09a00), Hex(0xffcf2e), Hat::Hood, false, false,
         false},
    };
    // Numbers outside the table are clamped: -1 gives the first role and too large a number gives
    // the last.
    return roles[std::clamp(n, 0, kRoleCount - 1)];
}

void Face(cairo_t* cr, double cx, double cy, double r, double lw) {
    for (double s : {-1.0, 1.0}) {
        EllipsePath(cr, cx + s * r * 0.36, cy + r * 0.05, r * 0.11, r * 0.15);
        SetColor(cr, Hex(0x2b2233));
        cairo_fill(cr);
        // The highlight is shifted left in both eyes rather than mirrored, as if one light shone
        // on the face.
        cairo_arc(cr, cx + s * r * 0.36 - r * 0.03, cy - r * 0.03, r * 0.045, 0, 2 * kPi);
        SetColor(cr, Hex(0xffffff));
        cairo_fill(cr);
        EllipsePath(cr, cx + s * r * 0.58, cy + r * 0.3, r * 0.13, r * 0.08);
        SetColor(cr, Hex(0xff8a8a, 0.55));
        cairo_fill(cr);
    }
    // With y running down, the arc from 27 to 153 degrees is the lower part of the circle, which
    // makes a smile.
    cairo_arc(cr, cx, cy + r * 0.25, r * 0.17, 0.15 * kPi, 0.85 * kPi);
    SetColor(cr, Hex(0x6b2b2b));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// Must run before the head is painted, so that the skull hides the root of the ponytail.
void HairBack(cairo_t* cr, const Role& role, double cx, double cy, double r, double lw) {
    if (!role.ponytail) return;
    cairo_move_to(cr, cx + r * 0.7, cy - r * 0.3);
    cairo_curve_to(cr, cx + r * 1.5, cy - r * 0.2, cx + r * 1.4, cy + r * 0.9, cx + r * 1.05, cy + r * 1.1);
    cairo_curve_to(cr, cx + r * 1.1, cy + r * 0.6, cx + r * 0.9, cy + r * 0.2, cx + r * 0.6, cy + r * 0.1);
    cairo_close_path(cr);
    FillBody(cr, role.hair, cy - r, cy + r, lw);
}

// Goes on top of the finished face: first the fringe, then one hat, then the beard and glasses
// where the role has them.
void HatAndHair(cairo_t* cr, const Role& role, double cx, double cy, double r, double lw) {
    Color h = role.hat;
    // fringe
    cairo_move_to(cr, cx - r * 0.95, cy - r * 0.05);
    cairo_curve_to(cr, cx - r * 0.9, cy - r * 0.9, cx + r * 0.9, cy - r * 0.9, cx + r * 0.95, cy - r * 0.05);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.45, cx - r * 0.2, cy - r * 0.3, cx - r * 0.95, cy - r * 0.05);
    cairo_close_path(cr);
    FillBody(cr, role.hair, cy - r, cy, lw);
    switch (role.hatKind) {
        case Hat::Hood:
            // The hood is a disc with an oval hole for the face. Both outlines run in the same
            // direction, so the winding rule would fill the hole and hide the face; even-odd
            // leaves it open. The rule stays set on the context, so it is put back for the shapes
            // that follow.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_arc(cr, cx, cy + r * 0.05, r * 1.18, 0, 2 * kPi);
            EllipsePath(cr, cx, cy + r * 0.12, r * 0.92, r * 0.88);
            FillBody(cr, h, cy - r * 1.2, cy + r * 1.2, lw);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Hat::Captain:
            cairo_move_to(cr, cx - r * 0.95, cy - r * 0.45);
            // A symmetric cubic rises only three quarters of the way to its control points: from
            // 0.45r towards 1.25r the cap tops out at 1.05r, just above the skull.
            cairo_curve_to(cr, cx - r, cy - r * 1.25, cx + r, cy - r * 1.25, cx + r * 0.95, cy - r * 0.45);
            cairo_close_path(cr);
            // The crown stays white for any role; the hat colour appears in its outline, the band
            // and the peak.
            FillStroke(cr, Hex(0xffffff), Hex(0xe6e9f0), cy - r * 1.2, cy - r * 0.45, Darker(h, 0.4), lw);
            RoundedRect(cr, cx - r * 0.98, cy - r * 0.6, r * 1.96, r * 0.22, r * 0.08);
            FillBody(cr, h, cy - r * 0.6, cy - r * 0.38, lw);
            EllipsePath(cr, cx - r * 0.1, cy - r * 0.35, r * 0.75, r * 0.12);
            FillBody(cr, Darker(h, 0.3), cy - r * 0.45, cy - r * 0.25, lw);
            StarPath(cr, cx, cy - r * 0.85, r * 0.14, r * 0.06, 5);
            FillSolidStroke(cr, Hex(0xffcf3f), Hex(0x9a5f00), lw * 0.5);
            break;
        case Hat::Bandana:
            cairo_move_to(cr, cx - r * 0.98, cy - r * 0.3);
            cairo_curve_to(cr, cx - r * 0.9, cy - r * 1.15, cx + r * 0.9, cy - r * 1.15, cx + r * 0.98,
                           cy - r * 0.3);
            cairo_curve_to(cr, cx + r * 0.4, cy - r * 0.55, cx - r * 0.4, cy - r * 0.55, cx - r * 0.98,
                           cy - r * 0.3);
            cairo_close_path(cr);
            FillBody(cr, h, cy - r * 1.1, cy - r * 0.3, lw);
            for (int i = 0; i < 5; ++i) {
                cairo_arc(cr, cx - r * 0.55 + i * r * 0.28, cy - r * 0.72 + (i % 2) * r * 0.12, r * 0.05, 0,
                          2 * kPi);
            }
            SetColor(cr, Hex(0xffffff));
            cairo_fill(cr);
            break;
        case Hat::Straw:
            cairo_move_to(cr, cx - r * 1.45, cy - r * 0.35);
            cairo_line_to(cr, cx, cy - r * 1.35);
            cairo_line_to(cr, cx + r * 1.45, cy - r * 0.35);
            cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.2, cx - r * 0.5, cy - r * 0.2, cx - r * 1.45,
                           cy - r * 0.35);
            cairo_close_path(cr);
            FillBody(cr, h, cy - r * 1.35, cy - r * 0.25, lw);
            cairo_set_line_width(cr, lw * 0.6);
            SetColor(cr, Darker(h, 0.35));
            // Weave lines that end exactly on the sloping edges, since width and depth both grow
            // with t. At t = 0.5 the line lies 0.85r above the centre and reaches 0.725r to each
            // side, halfway down the cone's edge.
            for (int i = 1; i < 4; ++i) {
                double t = i / 4.0;
                cairo_move_to(cr, cx - r * 1.45 * t, cy - r * 1.35 + r * t);
                cairo_line_to(cr, cx + r * 1.45 * t, cy - r * 1.35 + r * t);
            }
            cairo_stroke(cr);
            break;
        case Hat::Headband:
            // spiky festival hair with a red band
            cairo_move_to(cr, cx - r * 0.9, cy - r * 0.4);
            // Seven corners, 30 degrees apart, run over the top of the head from left to right.
            // Odd ones reach 1.3r and even ones 1.05r, which gives three spikes; the middle tip
            // ends 1.45r above the head's centre.
            for (int i = 0; i <= 6; ++i) {
                double a = kPi + kPi * i / 6.0;
                double rr = (i % 2 == 0) ? r * 1.05 : r * 1.3;
                cairo_line_to(cr, cx + rr * std::cos(a), cy - r * 0.15 + rr * std::sin(a));
            }
            cairo_close_path(cr);
            FillBody(cr, role.hair, cy - r * 1.4, cy - r * 0.2, lw);
            RoundedRect(cr, cx - r * 0.98, cy - r * 0.62, r * 1.96, r * 0.22, r * 0.1);
            FillBody(cr, h, cy - r * 0.62, cy - r * 0.4, lw);
            cairo_move_to(cr, cx + r * 0.9, cy - r * 0.5);
            cairo_curve_to(cr, cx + r * 1.3, cy - r * 0.6, cx + r * 1.4, cy - r * 0.2, cx + r * 1.5,
                           cy - r * 0.1);
            cairo_curve_to(cr, cx + r * 1.2, cy - r * 0.25, cx + r * 1.1, cy - r * 0.35, cx + r * 0.92,
                           cy - r * 0.4);
            // The path is left open on purpose of shape: filling closes it implicitly, but the
            // outline has no stroke across the short end at the band.
            FillBody(cr, h, cy - r * 0.6, cy, lw);
            break;
        case Hat::Beanie:
            cairo_move_to(cr, cx - r * 0.98, cy - r * 0.4);
            cairo_curve_to(cr, cx - r, cy - r * 1.35, cx + r, cy - r * 1.35, cx + r * 0.98, cy - r * 0.4);
            cairo_close_path(cr);
            FillBody(cr, h, cy - r * 1.2, cy - r * 0.4, lw);
            // The cuff spans 0.6r to 0.32r above the centre and so hides the cap's lower edge at
            // 0.4r.
            RoundedRect(cr, cx - r, cy - r * 0.6, r * 2, r * 0.28, r * 0.12);
            FillBody(cr, Lighter(h, 0.2), cy - r * 0.6, cy - r * 0.32, lw);
            cairo_arc(cr, cx, cy - r * 1.18, r * 0.17, 0, 2 * kPi);
            FillBody(cr, Hex(0xffffff), cy - r * 1.35, cy - r, lw);
            break;
    }
    // The beard's upper edge dips to about 0.46r below the centre in the middle, just under the
    // lowest point of the smile at 0.42r, so the mouth stays visible.
    if (role.beard) {
        cairo_move_to(cr, cx - r * 0.8, cy + r * 0.2);
        cairo_curve_to(cr, cx - r * 0.7, cy + r * 1.1, cx + r * 0.7, cy + r * 1.1, cx + r * 0.8,
                       cy + r * 0.2);
        cairo_curve_to(cr, cx + r * 0.4, cy + r * 0.55, cx - r * 0.4, cy + r * 0.55, cx - r * 0.8,
                       cy + r * 0.2);
        cairo_close_path(cr);
        FillBody(cr, role.hair, cy, cy + r, lw);
    }
    if (role.glasses) {
        for (double s : {-1.0, 1.0}) {
            // Without a new sub-path cairo would draw a line from one lens to the next. The lenses
            // are centred on the eyes, and their inner edges at 0.36r - 0.22r = 0.14r are where
            // the bridge starts and ends.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * r * 0.36, cy + r * 0.05, r * 0.22, 0, 2 * kPi);
        }
        cairo_move_to(cr, cx - r * 0.14, cy + r * 0.02);
        cairo_line_to(cr, cx + r * 0.14, cy + r * 0.02);
        SetColor(cr, Hex(0x2b2233));
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    }
}

// The ears come before the skull, which covers their inner halves, and the face comes before the
// hair and hat that overlap it.
void DrawHead(cairo_t* cr, const Role& role, double cx, double cy, double r, double lw) {
    HairBack(cr, role, cx, cy, r, lw);
    for (double s : {-1.0, 1.0}) {
        cairo_arc(cr, cx + s * r * 0.98, cy + r * 0.1, r * 0.18, 0, 2 * kPi);
        FillBody(cr, role.skin, cy - r * 0.1, cy + r * 0.3, lw);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    FillBody(cr, role.skin, cy - r, cy + r, lw);
    Face(cr, cx, cy, r, lw);
    HatAndHair(cr, role, cx, cy, r, lw);
}

// Coordinates are in picture widths. The legs start at 1.1 and the torso's hem hangs to about
// 1.145, so painting the torso later hides their tops; the boots likewise overlap the trouser
// ends.
void DrawBody(cairo_t* cr, const Role& role, double lw) {
    // legs and boots
    for (double x : {0.4, 0.6}) {
        RoundedRect(cr, x - 0.07, 1.1, 0.14, 0.22, 0.05);
        FillBody(cr, Darker(role.trim, 0.15), 1.1, 1.32, lw);
        RoundedRect(cr, x - 0.09, 1.27, 0.18, 0.1, 0.05);
        FillBody(cr, Hex(0x4a3b32), 1.27, 1.37, lw);
    }
    // arms
    for (double s : {-1.0, 1.0}) {
        // Each arm gets its own shift and turn; without the restore the second would add to the
        // first.
        cairo_save(cr);
        cairo_translate(cr, 0.5 + s * 0.24, 0.8);
        cairo_rotate(cr, s * 0.35);
        RoundedRect(cr, -0.06, -0.04, 0.12, 0.3, 0.06);
        FillBody(cr, role.outfit, -0.04, 0.26, lw);
        cairo_arc(cr, 0, 0.28, 0.065, 0, 2 * kPi);
        FillBody(cr, role.skin, 0.22, 0.34, lw);
        cairo_restore(cr);
    }
    cairo_move_to(cr, 0.32, 0.7);
    cairo_curve_to(cr, 0.4, 0.64, 0.6, 0.64, 0.68, 0.7);
    cairo_line_to(cr, 0.72, 1.1);
    cairo_curve_to(cr, 0.6, 1.16, 0.4, 1.16, 0.28, 1.1);
    cairo_close_path(cr);
    FillBody(cr, role.outfit, 0.64, 1.14, lw);
    cairo_move_to(cr, 0.5, 0.68);
    cairo_line_to(cr, 0.5, 1.12);
    SetColor(cr, role.trim);
    cairo_set_line_width(cr, lw * 1.6);
    cairo_stroke(cr);
    for (double y : {0.8, 0.92, 1.04}) {
        cairo_arc(cr, 0.53, y, 0.017, 0, 2 * kPi);
        SetColor(cr, role.trim);
        cairo_fill(cr);
    }
}

// Both axes scale by the width, so circles stay round and a 2:3 picture is 1.5 units high. The
// line width is divided by the width because the matrix multiplies it again: 8.8 pixels at 400
// become 0.022 units. With the shift of 0.08, the ground shadow ends at 1.37 + 0.05 + 0.08 = 1.5,
// exactly the lower edge.
void DrawFigure(cairo_t* cr, int n, PictureSize size) {
    Role role = RoleOf(n);
    cairo_scale(cr, size.width / 1.0, size.width / 1.0);
    cairo_translate(cr, 0, 0.08);
    double lw = Line(size.width) / size.width;
    EllipsePath(cr, 0.5, 1.37, 0.3, 0.05);
    SetColor(cr, Color{0.05, 0.1, 0.25, 0.25});
    cairo_fill(cr);
    DrawBody(cr, role, lw);
    // Painted last so that the chin, at 0.69, covers the top of the torso.
    DrawHead(cr, role, 0.5, 0.42, 0.27, lw);
}

// Works in a unit square with separate scales for width and height, so the picture must be square
// for the disc to be round.
void DrawAvatar(cairo_t* cr, int n, PictureSize size) {
    Role role = RoleOf(n);
    cairo_scale(cr, size.width, size.height);
    double lw = Line(size.width) / size.width;
    static const uint32_t backs[kRoleCount] = {0xc6f0b0, 0xffd0a8, 0x8fd8ff, 0xb5c8ff,
                                               0xd8f5a0, 0xffb3a8, 0xd9c2ff};
    // Clamped in the same way as RoleOf, so the backdrop and the person belong to the same number.
    Color back = Hex(backs[std::clamp(n, 0, kRoleCount - 1)]);
    cairo_arc(cr, 0.5, 0.5, 0.47, 0, 2 * kPi);
    SetRadial(cr, 0.5, 0.4, 0.05, 0.5, {{0, Lighter(back, 0.5)}, {1, back}});
    cairo_fill(cr);
    // The clip trims the shoulders, which run down to 1.0, to the disc that ends at 0.97. Clipping
    // uses up the path, so the ring needs its own circle later.
    cairo_save(cr);
    cairo_arc(cr, 0.5, 0.5, 0.47, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_move_to(cr, 0.16, 1.0);
    cairo_curve_to(cr, 0.18, 0.78, 0.3, 0.74, 0.5, 0.74);
    cairo_curve_to(cr, 0.7, 0.74, 0.82, 0.78, 0.84, 1.0);
    cairo_close_path(cr);
    FillBody(cr, role.outfit, 0.74, 1.0, lw);
    DrawHead(cr, role, 0.5, 0.5, 0.25, lw);
    cairo_restore(cr);
    // Drawn after the clip is lifted, which would otherwise cut off the ring's outer half. The
    // white stroke is 2.5 line widths and the dark one on the same path is 1, leaving 0.75 of
    // white on either side.
    cairo_arc(cr, 0.5, 0.5, 0.47, 0, 2 * kPi);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, lw * 2.5);
    cairo_stroke_preserve(cr);
    SetColor(cr, Darker(back, 0.5));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

}  // namespace

void AddPeoplePictures(Catalog& catalog) {
    for (int n = 0; n < kRoleCount; ++n) {
        std::string id = std::to_string(n);
        // The number is captured by value, so each callback keeps its own role after the loop
        // moves on. The random source goes unused, so a role's picture depends only on its number
        // and size.
        auto figure = [n](cairo_t* cr, PictureSize size, Rng&) { DrawFigure(cr, n, size); };
        catalog.Picture("Image/role/role_" + id, kRoleSize, figure);
        catalog.Picture("Image/scene/player_" + id, kPlayerSize, figure);
        catalog.Picture("Image/head/head_" + id, kHeadSize,
                        [n](cairo_t* cr, PictureSize size, Rng&) { DrawAvatar(cr, n, size); });
    }
}

}  // namespace cg
