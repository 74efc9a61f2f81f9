/*
 * Registers the pictures of catches that aren't fish, of the shop props and of the food, and draws
 * all but the debris. AddItemPicture settles the kind and style from the row at once, then stores
 * a job holding just those values; AddPropPictures adds a fixed set. When a job runs, Unit scales
 * the context once and returns the line width in the new units, and the drawing works from back to
 * front. Shapes such as Leaf, DragonScale and DrawSteak are shared by several pictures, so a
 * change to one shows in all of them.
 */
#include "ItemArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "DebrisArt.h"
#include "Paint.h"
#include "Palette.h"

namespace cg {

namespace {

constexpr PictureSize kItemSize{240, 240};
// DrawChest has this ratio built in as h = 240 / 280, so the two must change together.
constexpr PictureSize kChestSize{280, 240};
constexpr PictureSize kPropSize{256, 256};
constexpr PictureSize kFoodSize{160, 160};

// Draw in a 1 × (h/w) box whatever the pixel size.
double Unit(cairo_t* cr, PictureSize size) {
    // Both axes scale by the width, so circles stay round; a chest's y then runs from 0 to about
    // 0.857. The scale multiplies what is there, so call this once per picture.
    cairo_scale(cr, size.width, size.width);
    return Line(size.width) / size.width;
}

void DrawRope(cairo_t* cr, double lw, Rng&) {
    // Builds and strokes the whole coil in one go, because a stroke clears the path. The three
    // calls below stack a dark outline, the rope colour and dark dashes of the same width, whose
    // gaps show the colour beneath as twisted strands.
    auto spiral = [&](double width, Color c, bool dash) {
        cairo_set_line_width(cr, width);
        SetColor(cr, c);
        // Dash and gap follow the rope width, so the twist keeps its look at other line widths.
        double dashes[] = {width * 0.35, width * 0.45};
        cairo_set_dash(cr, dash ? dashes : nullptr, dash ? 2 : 0, 0);
        for (int i = 0; i <= 200; ++i) {
            // 2.6 turns while the radius grows from 0.07 to 0.34; the 0.86 on y flattens the coil
            // as if seen at an angle.
            double t = i / 200.0, a = t * 2.6 * 2 * kPi, r = 0.07 + 0.27 * t;
            double x = 0.5 + r * std::cos(a), y = 0.52 + r * 0.86 * std::sin(a);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        // The loose end carries on from the coil's last point, about (0.22, 0.35), and crosses
        // over the coil to the lower right.
        cairo_curve_to(cr, 0.9, 0.55, 0.92, 0.75, 0.8, 0.88);
        cairo_stroke(cr);
        // Dashes belong to the context, so they are switched off here or later strokes would be
        // dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
    };
    spiral(lw * 5.5, Hex(0x6b4a22), false);
    spiral(lw * 3.8, Hex(0xd9a95b), false);
    spiral(lw * 3.8, Hex(0xa8793c), true);
}

void Leaf(cairo_t* cr, double angle, double len, double width, double lw, Color green) {
    cairo_save(cr);
    // The centre is fixed for all leaves; callers vary angle and size. The leaf is drawn along the
    // x axis around 0, and a positive angle turns it clockwise on screen.
    cairo_translate(cr, 0.5, 0.55);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -len / 2, 0);
    // Out along the upper side to the tip and back along the lower one; the 0.8 makes the tip half
    // slimmer than the stem half.
    cairo_curve_to(cr, -len / 4, -width, len / 4, -width * 0.8, len / 2, 0);
    cairo_curve_to(cr, len / 4, width * 0.8, -len / 4, width, -len / 2, 0);
    cairo_close_path(cr);
    FillStroke(cr, Lighter(green, 0.25), Darker(green, 0.15), -width, width, Darker(green, 0.55), lw);
    cairo_move_to(cr, -len / 2, 0);
    cairo_line_to(cr, len / 2, 0);
    SetColor(cr, Darker(green, 0.35));
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawLeaves(cairo_t* cr, double lw, Rng&) {
    Leaf(cr, -0.6, 0.8, 0.14, lw, Hex(0x49b04f));
    Leaf(cr, 0.5, 0.75, 0.13, lw, Hex(0x3c9c52));
    Leaf(cr, -0.05, 0.6, 0.1, lw, Hex(0x6cc05a));
}

void DrawRice(cairo_t* cr, double lw, Rng& rng) {
    Color bowl = Hex(0x4d8fd6);
    // The upper half disc is the heap of rice; its flat side at y = 0.5 is where the bowl's rim
    // goes.
    cairo_arc(cr, 0.5, 0.5, 0.22, kPi, 2 * kPi);
    FillSolidStroke(cr, Hex(0xffffff), Hex(0x9a9a9a), lw);
    for (int i = 0; i < 26; ++i) {
        // Angles in the upper half and a radius up to 0.2 keep the grains on the heap, whose
        // radius is 0.22.
        double a = rng.Range(kPi, 2 * kPi), r = rng.Range(0.0, 0.2);
        EllipsePath(cr, 0.5 + r * std::cos(a), 0.5 + r * std::sin(a), 0.022, 0.012);
        SetColor(cr, Hex(0xe7e2d2));
        cairo_fill(cr);
    }
    // The bowl comes after the rice, so it hides the halves of grains that hang below the rim.
    cairo_move_to(cr, 0.18, 0.5);
    cairo_line_to(cr, 0.82, 0.5);
    cairo_curve_to(cr, 0.8, 0.72, 0.66, 0.8, 0.5, 0.8);
    cairo_curve_to(cr, 0.34, 0.8, 0.2, 0.72, 0.18, 0.5);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xf2f7ff), Hex(0xc9dcf0), 0.5, 0.8, Darker(bowl, 0.5), lw);
    // The stripe is about as wide as the bowl at this height, so it needs no clip.
    cairo_rectangle(cr, 0.2, 0.56, 0.6, 0.05);
    SetColor(cr, bowl);
    cairo_fill(cr);
    RoundedRect(cr, 0.38, 0.79, 0.24, 0.06, 0.02);
    FillSolidStroke(cr, Hex(0xdbe7f5), Darker(bowl, 0.5), lw);
}

void ScalePath(cairo_t* cr, double cx, double cy, double r) {
    // The first control point is level with the top, which makes the top round, while both sides
    // meet at an angle below and form the point. The second curve mirrors the first about cx.
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 1.1, cy - r, cx + r * 0.9, cy + r * 0.4, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.9, cy + r * 0.4, cx - r * 1.1, cy - r, cx, cy - r);
    cairo_close_path(cr);
}

void DragonScale(cairo_t* cr, double cx, double cy, double r, double lw) {
    ScalePath(cr, cx, cy, r);
    FillStroke(cr, Hex(0x9ff5d8), Hex(0x1fa88a), cy - r, cy + r, Hex(0x0d5a4c), lw);
    // With y downwards this arc is the lower part of the circle, a pale curve inside the scale.
    cairo_arc(cr, cx, cy - r * 0.1, r * 0.45, 0.15 * kPi, 0.85 * kPi);
    SetColor(cr, Color{1, 1, 1, 0.6});
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
}

// Chest looks: each area's own (driftwood with jade bands, red lacquer with gold, dark wood with
// silver), then jade and gold chests. Five stars always get gold bands.
void DrawChest(cairo_t* cr, double lw, int star, int style, Rng& rng) {
    // Both tables are indexed by style: 0 to 2 are the areas, 3 is jade, 4 is gold.
    static const uint32_t woods[] = {0xa8663a, 0xc0392b, 0x5a4036, 0x2f9f7a, 0xe0a020};
    static const uint32_t bands[] = {0x2fbf98, 0xf5c542, 0xc9d6e8, 0xf5c542, 0xfff0a0};
    int a = std::clamp(style, 0, 4);
    // Five stars change the bands, lock and edges but leave the wood of the style.
    Color wood = Hex(woods[a]), band = star >= 5 ? Hex(0xffcf3f) : Hex(bands[a]);
    Color bandEdge = Darker(band, 0.55);
    double h = 240.0 / 280.0;
    // glow from the open lid
    SetRadial(cr, 0.5, h * 0.42, 0, 0.4, {{0, Hex(0xa8ffe6, 0.9)}, {1, Hex(0xa8ffe6, 0)}});
    cairo_paint(cr);
    for (int i = 0; i < 3; ++i) DragonScale(cr, 0.36 + 0.14 * i, h * 0.4 - (i == 1 ? 0.04 : 0), 0.07, lw);
    RoundedRect(cr, 0.14, h * 0.45, 0.72, h * 0.42, 0.04);
    FillStroke(cr, Lighter(wood, 0.15), Darker(wood, 0.2), h * 0.45, h * 0.87, Darker(wood, 0.6), lw);
    cairo_move_to(cr, 0.12, h * 0.33);
    cairo_curve_to(cr, 0.12, h * 0.12, 0.88, h * 0.12, 0.88, h * 0.33);
    cairo_line_to(cr, 0.86, h * 0.43);
    cairo_line_to(cr, 0.14, h * 0.43);
    cairo_close_path(cr);
    FillStroke(cr, Lighter(wood, 0.25), wood, h * 0.15, h * 0.43, Darker(wood, 0.6), lw);
    // Each band is one strip from h * 0.2 to h * 0.87, so it must follow both box and lid to run
    // across them.
    for (double x : {0.24, 0.72}) {
        cairo_rectangle(cr, x, h * 0.2, 0.06, h * 0.67);
        FillStroke(cr, Lighter(band, 0.3), band, h * 0.2, h * 0.87, bandEdge, lw * 0.8);
    }
    RoundedRect(cr, 0.4, h * 0.5, 0.2, h * 0.24, 0.04);
    FillStroke(cr, Lighter(band, 0.35), band, h * 0.5, h * 0.74, bandEdge, lw);
    DragonScale(cr, 0.5, h * 0.62, 0.06, lw * 0.8);
    for (int i = 0; i < 3; ++i)
        Sparkle(cr, rng.Range(0.15, 0.85), rng.Range(0.03, h * 0.25), 0.045, Hex(0xffffff));
}

enum class Ingredient { Rope, Leaf, Rice };

// Looks for known words in the lower-case icon name and takes the first list that matches, so a
// name holding both "ye" and "mi" becomes a leaf. Short words also match inside longer ones; mind
// this when adding a word or moving a line.
Ingredient PickIngredient(const FishRow& row, int index) {
    std::string name = row.icon;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    auto has = [&](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(),
                           [&](const char* w) { return name.find(w) != std::string::npos; });
    };
    if (has({"rope", "sheng", "sz"})) return Ingredient::Rope;
    if (has({"leaf", "leaves", "ye", "yz"})) return Ingredient::Leaf;
    if (has({"rice", "mi"})) return Ingredient::Rice;
    static const Ingredient order[] = {Ingredient::Rope, Ingredient::Leaf, Ingredient::Rice};
    // Unknown names take turns by `index`, which must not be negative: 4 % 3 = 1 gives the leaf.
    return order[index % 3];
}

void DrawIngredient(cairo_t* cr, Ingredient kind, double lw, Rng& rng) {
    switch (kind) {
        case Ingredient::Rope:
            DrawRope(cr, lw, rng);
            break;
        case Ingredient::Leaf:
            DrawLeaves(cr, lw, rng);
            break;
        case Ingredient::Rice:
            DrawRice(cr, lw, rng);
            break;
    }
}

void DrawCoin(cairo_t* cr, double cx, double cy, double r, double lw) {
    Color gold = Hex(0xffc531);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    FillStroke(cr, Lighter(gold, 0.35), Darker(gold, 0.15), cy - r, cy + r, Hex(0x9a5f00), lw);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * kPi);
    // This gradient runs the other way from the outer one, dark above and light below, so the face
    // looks sunk inside the rim.
    FillStroke(cr, Darker(gold, 0.1), Lighter(gold, 0.3), cy - r, cy + r, Hex(0xc98a12), lw * 0.7);
    StarPath(cr, cx, cy, r * 0.42, r * 0.2, 5);
    FillSolidStroke(cr, Lighter(gold, 0.45), Hex(0xc98a12), lw * 0.6);
    Gloss(cr, cx - r * 0.2, cy - r * 0.45, r * 0.5, r * 0.3, 0.55);
}

void DrawMoney(cairo_t* cr, double lw) {
    // From the bottom up, each coin 0.07 higher, so an upper coin covers the back of the one
    // below; the gradient's ends move up with it.
    for (int i = 0; i < 3; ++i) {
        EllipsePath(cr, 0.34, 0.8 - i * 0.07, 0.2, 0.06);
        FillStroke(cr, Hex(0xffd45a), Hex(0xe0a020), 0.7 - i * 0.07, 0.86 - i * 0.07, Hex(0x9a5f00), lw);
    }
    DrawCoin(cr, 0.6, 0.48, 0.3, lw);
    Sparkle(cr, 0.84, 0.18, 0.06, Hex(0xffffff));
}

void Worm(cairo_t* cr, double x, double y, double flip, double lw) {
    Color pink = Hex(0xff8fa3);
    // `flip` is 1 or -1 and mirrors the worm to lean right or left. The path is rebuilt for the
    // second stroke because the first clears it.
    auto path = [&]() {
        cairo_move_to(cr, x, y + 0.1);
        cairo_curve_to(cr, x, y - 0.05, x + flip * 0.05, y - 0.2, x + flip * 0.16, y - 0.18);
    };
    path();
    cairo_set_line_width(cr, lw * 6);
    SetColor(cr, Darker(pink, 0.5));
    cairo_stroke(cr);
    path();
    // 6 against 4.2 line widths leaves a dark rim of 0.9 on both sides.
    cairo_set_line_width(cr, lw * 4.2);
    SetColor(cr, pink);
    cairo_stroke(cr);
    cairo_arc(cr, x + flip * 0.15, y - 0.19, lw * 0.9, 0, 2 * kPi);
    SetColor(cr, Hex(0x2b1a2a));
    cairo_fill(cr);
}

void DrawBait(cairo_t* cr, double lw) {
    Color tin = Hex(0x4b9be0);
    // Worms first, then the dark opening, then the front of the tin, so the worms' lower ends are
    // hidden and they seem to come out of it.
    Worm(cr, 0.42, 0.42, -1, lw);
    Worm(cr, 0.56, 0.4, 1, lw);
    EllipsePath(cr, 0.5, 0.5, 0.28, 0.07);
    FillSolidStroke(cr, Hex(0x5a3a22), Darker(tin, 0.6), lw);
    cairo_move_to(cr, 0.22, 0.5);
    cairo_line_to(cr, 0.24, 0.84);
    cairo_curve_to(cr, 0.36, 0.9, 0.64, 0.9, 0.76, 0.84);
    cairo_line_to(cr, 0.78, 0.5);
    // The rim sags along the front of the opening, which leaves the dark ellipse visible above it.
    cairo_curve_to(cr, 0.66, 0.58, 0.34, 0.58, 0.22, 0.5);
    cairo_close_path(cr);
    // Light left of the middle and dark at both sides makes the tin look round.
    SetLinear(cr, 0.22, 0, 0.78, 0,
              {{0, Darker(tin, 0.2)}, {0.35, Lighter(tin, 0.35)}, {1, Darker(tin, 0.3)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(tin, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    RoundedRect(cr, 0.32, 0.64, 0.36, 0.12, 0.03);
    FillSolidStroke(cr, Hex(0xfff3c4), Darker(tin, 0.5), lw * 0.7);
}

void DrawSteak(cairo_t* cr, double cx, double cy, double s, double lw) {
    Color flesh = Hex(0xff8a65);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    // The scale would thin or thicken the lines too, so the width is divided by s: at s = 0.4 a
    // width of 0.02 becomes 0.05 and comes out as 0.02 again. `s` must not be 0.
    double l = lw / s;
    auto path = [&]() {
        cairo_move_to(cr, -0.4, -0.05);
        cairo_curve_to(cr, -0.38, -0.32, 0.1, -0.36, 0.36, -0.2);
        cairo_curve_to(cr, 0.48, -0.05, 0.42, 0.22, 0.2, 0.3);
        cairo_curve_to(cr, 0.0, 0.36, -0.42, 0.3, -0.4, -0.05);
        cairo_close_path(cr);
    };
    path();
    FillStroke(cr, Lighter(flesh, 0.25), Darker(flesh, 0.1), -0.36, 0.34, Darker(flesh, 0.6), l);
    // The streaks and the grey skin run past the outline and are cut by the clip. This inner save
    // and restore ends the clip but keeps the steak's own scale.
    cairo_save(cr);
    path();
    cairo_clip(cr);
    cairo_set_line_width(cr, l * 1.3);
    SetColor(cr, Color{1, 0.95, 0.9, 0.85});
    for (int i = 0; i < 4; ++i) {
        double x = -0.25 + i * 0.17;
        cairo_move_to(cr, x, -0.4);
        cairo_curve_to(cr, x + 0.12, -0.1, x - 0.08, 0.1, x + 0.06, 0.4);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, -0.5, 0.22, 1, 0.2);
    SetColor(cr, Hex(0x9aa8b8));
    cairo_fill(cr);
    cairo_restore(cr);
    // The streaks and skin have painted over the inner half of the outline, so it is stroked
    // again.
    path();
    SetColor(cr, Darker(flesh, 0.6));
    cairo_set_line_width(cr, l);
    cairo_stroke(cr);
    Gloss(cr, -0.05, -0.18, 0.25, 0.08, 0.5);
    cairo_restore(cr);
}

void DrawPlate(cairo_t* cr, double lw, Color rim) {
    EllipsePath(cr, 0.5, 0.68, 0.42, 0.16);
    FillStroke(cr, Hex(0xffffff), Hex(0xdde6ef), 0.52, 0.84, Darker(rim, 0.5), lw);
    EllipsePath(cr, 0.5, 0.68, 0.32, 0.11);
    // The ring takes the rim colour at 70% over the white plate; the outer outline uses a darker
    // shade of it.
    cairo_set_source_rgba(cr, rim.r, rim.g, rim.b, 0.7);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// Higher levels look richer: one steak, two, one on a leaf, two small ones on rice blocks on a
// plate, then a large one with sparkles. Any level outside 1 to 4 gets the last.
void DrawFood(cairo_t* cr, int level, double lw, Rng& rng) {
    switch (level) {
        case 1:
            DrawSteak(cr, 0.5, 0.55, 0.7, lw);
            break;
        case 2:
            DrawSteak(cr, 0.38, 0.6, 0.6, lw);
            DrawSteak(cr, 0.62, 0.48, 0.6, lw);
            break;
        case 3:
            // Before the steak, so that it lies on the leaf.
            Leaf(cr, -0.2, 0.9, 0.2, lw, Hex(0x56b356));
            DrawSteak(cr, 0.5, 0.5, 0.8, lw);
            break;
        case 4:
            DrawPlate(cr, lw, Hex(0x4d8fd6));
            for (double x : {0.34, 0.66}) {
                RoundedRect(cr, x - 0.13, 0.5, 0.26, 0.16, 0.06);
                FillSolidStroke(cr, Hex(0xfbfbf5), Hex(0x9a9a9a), lw);
                DrawSteak(cr, x, 0.47, 0.4, lw);
            }
            break;
        default:
            DrawPlate(cr, lw, Hex(0xe0a020));
            DrawSteak(cr, 0.5, 0.5, 0.95, lw);
            for (int i = 0; i < 3; ++i)
                Sparkle(cr, rng.Range(0.1, 0.9), rng.Range(0.08, 0.3), 0.07, Hex(0xfff2b0));
            break;
    }
}

}  // namespace

// Chests and activity items have their own drawings; every other type ends in DrawDebris, fish
// included, so the caller decides which rows come here.
void AddItemPicture(Catalog& catalog, const std::string& path, const FishRow& row, int area, int index) {
    if (row.type == kDragonScaleChest) {
        int star = std::clamp(row.star, 1, 5);
        std::string name = row.icon;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // "jade" is tested before "gold" and both beat the area. "DragonScaleChest" has neither
        // word, so area 1 gives style 1, and areas above 2 look like area 2.
        int style = name.find("jade") != std::string::npos   ? 3
                    : name.find("gold") != std::string::npos ? 4
                                                             : std::clamp(area, 0, 2);
        // The job may outlive `row`, so it captures the two plain numbers, not the row itself.
        catalog.Picture(path, kChestSize, [star, style](cairo_t* cr, PictureSize size, Rng& rng) {
            DrawChest(cr, Unit(cr, size), star, style, rng);
        });
        return;
    }
    if (row.type == kActivityItem) {
        Ingredient kind = PickIngredient(row, index);
        catalog.Picture(path, kItemSize, [kind](cairo_t* cr, PictureSize size, Rng& rng) {
            DrawIngredient(cr, kind, Unit(cr, size), rng);
        });
        return;
    }
    // A copy for the job to own, for the same reason.
    std::string icon = row.icon;
    catalog.Picture(path, kItemSize, [icon, index](cairo_t* cr, PictureSize size, Rng& rng) {
        DrawDebris(cr, icon, index, Unit(cr, size), rng);
    });
}

void AddPropPictures(Catalog& catalog) {
    catalog.Picture("Image/prop/money", kPropSize,
                    [](cairo_t* cr, PictureSize size, Rng&) { DrawMoney(cr, Unit(cr, size)); });
    catalog.Picture("Image/prop/bait", kPropSize,
                    [](cairo_t* cr, PictureSize size, Rng&) { DrawBait(cr, Unit(cr, size)); });
    // The same steak as in the food pictures, at full scale, where it spans most of the box.
    catalog.Picture("Image/prop/meat", kPropSize, [](cairo_t* cr, PictureSize size, Rng&) {
        DrawSteak(cr, 0.5, 0.52, 1.0, Unit(cr, size));
    });
    for (int level = 1; level <= 5; ++level) {
        // `level` is captured by value, as the loop has ended by the time the job draws.
        catalog.Picture(
            "Image/scene/food_" + std::to_string(level), kFoodSize,
            [level](cairo_t* cr, PictureSize size, Rng& rng) { DrawFood(cr, level, Unit(cr, size), rng); });
    }
}

}  // namespace cg
