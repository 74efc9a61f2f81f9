/*
 * Registers the scene, ship and cover pictures with the catalog, paints the stage, tiles,
 * lightning and covers itself, and hands the rest to the sea, boat, fish and gear painters.
 * AddScenePictures runs AddAreaPictures once per area, then adds the lightning of area 2 and the
 * pictures with no area in their path. Each registration pairs a path and pixel size with a
 * callback that draws them. Later shapes cover earlier ones, so the order of calls is part of the
 * picture.
 */
#include "SceneArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "BoatArt.h"
#include "FishArt.h"
#include "GearArt.h"
#include "Paint.h"
#include "Palette.h"
#include "SeaArt.h"

namespace cg {

namespace {

constexpr double kLine = 4.0;

std::string AreaPath(int area, const std::string& name) {
    return "Image/scene/" + std::to_string(area) + "/" + name;
}

void DrawStage(cairo_t* cr, int area, double w, double h) {
    const Palette& p = AreaPalette(area);
    Color wood = area == 2 ? Hex(0x6b4a3a) : Hex(0xc98f5a);
    RoundedRect(cr, 0, h * 0.1, w, h * 0.9, 24);
    FillStroke(cr, Lighter(wood, 0.1), Darker(wood, 0.2), h * 0.1, h, Darker(wood, 0.6), kLine);
    cairo_set_line_width(cr, kLine);
    SetColor(cr, WithAlpha(Darker(wood, 0.45), 0.6));
    // The lines lie 0.18h apart, at 0.28h, 0.46h, 0.64h and 0.82h, and split the 0.9h of wood into
    // five equal planks.
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, 12, h * 0.1 + i * h * 0.18);
        cairo_line_to(cr, w - 12, h * 0.1 + i * h * 0.18);
    }
    cairo_stroke(cr);
    // cutting board, with a drop shadow
    auto board = [&](cairo_t* c) { RoundedRect(c, w * 0.08, h * 0.16, w * 0.84, h * 0.72, 60); };
    SoftShadow(cr, board, 0, 14, 30, Color{0.1, 0.05, 0.02, 0.45});
    board(cr);
    Color boardColor = Hex(0xf3d9a8);
    FillStroke(cr, Lighter(boardColor, 0.2), boardColor, h * 0.16, h * 0.88, Darker(boardColor, 0.55), kLine);
    RoundedRect(cr, w * 0.11, h * 0.2, w * 0.78, h * 0.64, 48);
    SetColor(cr, WithAlpha(Darker(boardColor, 0.2), 0.5));
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.86, h * 0.26, 18, 0, 2 * kPi);
    FillSolidStroke(cr, Darker(wood, 0.3), Darker(boardColor, 0.55), kLine);
    // area trim on the corners
    for (double x : {w * 0.04, w * 0.96}) {
        cairo_arc(cr, x, h * 0.14, 22, 0, 2 * kPi);
        FillSolidStroke(cr, p.accent2, Darker(p.accent2, 0.55), kLine);
    }
}

// state follows the order of the tiles array in AddAreaPictures: 0 whole, 1 broken, 2 barnacle.
// The outline is 5% of the side but at least 2 px, so 3.2 px on a 64 px tile.
void DrawScaleTile(cairo_t* cr, int area, double s, int state) {
    const Palette& p = AreaPalette(area);
    Color c = Hsv(p.fishHues[1], 0.45, 0.95);
    double lw = std::max(2.0, s * 0.05);
    if (state == 2) {  // barnacle
        cairo_arc(cr, s / 2, s * 0.55, s * 0.42, 0, 2 * kPi);
        FillStroke(cr, Hex(0xf2efe6), Hex(0xb8b2a2), s * 0.1, s, Hex(0x6b6456), lw);
        cairo_arc(cr, s / 2, s * 0.5, s * 0.14, 0, 2 * kPi);
        FillSolidStroke(cr, Hex(0x5a5446), Hex(0x3a3428), lw * 0.6);
        return;
    }
    auto scale = [&]() {
        cairo_move_to(cr, s * 0.5, s * 0.04);
        cairo_curve_to(cr, s * 1.02, s * 0.04, s * 0.98, s * 0.62, s * 0.5, s * 0.96);
        cairo_curve_to(cr, s * 0.02, s * 0.62, s * -0.02, s * 0.04, s * 0.5, s * 0.04);
        cairo_close_path(cr);
    };
    if (state == 1) {  // broken: two halves pulled apart
        for (double side : {-1.0, 1.0}) {
            // The clip is set after the shift and so moves with its half: on a 64 px tile each
            // half goes 3.84 px outwards, leaving a 7.68 px gap. Without the save and restore the
            // second clip would be cut by the first and the right half would vanish.
            cairo_save(cr);
            cairo_translate(cr, side * s * 0.06, s * 0.04);
            cairo_rectangle(cr, side < 0 ? 0 : s / 2, 0, s / 2, s);
            cairo_clip(cr);
            scale();
            FillStroke(cr, WithAlpha(Lighter(c, 0.3), 0.7), WithAlpha(c, 0.7), 0, s, Darker(c, 0.55), lw);
            cairo_restore(cr);
        }
        return;
    }
    scale();
    FillStroke(cr, Lighter(c, 0.35), Darker(c, 0.05), 0, s, Darker(c, 0.55), lw);
    Gloss(cr, s * 0.45, s * 0.32, s * 0.2, s * 0.13, 0.7);
}

// One jagged bolt from top to bottom with two branches; the same shape in every frame.
std::vector<std::vector<std::pair<double, double>>> BoltShape(double w, double h) {
    // Seeded from a fixed word, not the picture's own Rng, so frames with different paths still
    // get the same bolt.
    Rng rng(HashText("lightning"));
    std::vector<std::vector<std::pair<double, double>>> parts(1);
    double x = w * 0.5;
    for (int i = 0; i <= 14; ++i) {
        double y = h * i / 14.0;
        parts[0].push_back({x, y});
        x = std::clamp(x + rng.Range(-0.18, 0.18) * w, w * 0.2, w * 0.8);
        if (i == 4 || i == 8) {
            std::vector<std::pair<double, double>> branch{{x, y}};
            double bx = x, dir = i == 4 ? 1 : -1;
            for (int k = 1; k <= 4; ++k) {
                // The first branch heads right, the second left. y only grows within a part, which
                // the early exit in DrawLightning relies on.
                bx = std::clamp(bx + dir * rng.Range(0.04, 0.1) * w, w * 0.05, w * 0.95);
                branch.push_back({bx, y + k * h * 0.04});
            }
            parts.push_back(branch);
        }
    }
    return parts;
}

// Frames 1 and 2 grow the bolt to 35% and 70% of the height, 3 shows it whole, 4 widens the glow
// 1.6 times, and 5 and 6 fade to 0.55 and 0.2 of the opacity.
void DrawLightning(cairo_t* cr, int frame, double w, double h) {
    auto parts = BoltShape(w, h);
    double reach = frame == 1 ? 0.35 : (frame == 2 ? 0.7 : 1.0);
    double alpha = frame <= 4 ? 1.0 : (frame == 5 ? 0.55 : 0.2);
    double glow = frame == 4 ? 1.6 : 1.0;
    auto path = [&]() {
        for (const auto& part : parts) {
            bool started = false;
            for (const auto& [x, y] : part) {
                // In frame 1 of a 1200 px picture the limit is 420: the bolt keeps its five points
                // down to 342.9, as the next is at 428.6, and the second branch, starting at
                // 685.7, adds nothing.
                if (y > h * reach) break;
                if (!started) {
                    cairo_move_to(cr, x, y);
                    started = true;
                } else {
                    cairo_line_to(cr, x, y);
                }
            }
        }
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    const double widths[] = {42 * glow, 22 * glow, 10, 4};
    const Color colors[] = {Hex(0xffe85c, 0.15 * alpha), Hex(0xfff3a0, 0.35 * alpha), Hex(0xfff8d0, alpha),
                            Hex(0xffffff, alpha)};
    // Stroking uses up the path, so each pass lays it down again. The order runs from wide faint
    // glow to thin white core, which must come last to stay visible.
    for (int i = 0; i < 4; ++i) {
        path();
        SetColor(cr, colors[i]);
        cairo_set_line_width(cr, widths[i]);
        cairo_stroke(cr);
    }
}

// Paints back to front. The one rng runs through the deep water, fish, bubbles, seabed and waves
// in turn, so an extra draw in one of them changes the ones after it.
void DrawCover(cairo_t* cr, int area, double w, double h, Rng& rng) {
    double horizon = h * 0.36;
    // The clip holds back ridges and clouds that run past the box given to DrawSky. The 20 px of
    // extra sky end up under the water, so no gap shows at the horizon.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, horizon + 20);
    cairo_clip(cr);
    DrawSky(cr, area, w, horizon + 20);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, horizon);
    cairo_rectangle(cr, 0, 0, w, h - horizon);
    cairo_clip(cr);
    // The two painters take half the depth each. The first gradient ends in the colour the second
    // starts with, so they meet without a step.
    DrawSeaSurface(cr, area, w, (h - horizon) * 0.5);
    cairo_translate(cr, 0, (h - horizon) * 0.5);
    DrawSeaDeep(cr, area, w, (h - horizon) * 0.5, rng);
    cairo_restore(cr);
    // fish swimming below the boat
    const Palette& p = AreaPalette(area);
    for (int i = 0; i < 5; ++i) {
        FishRow row;
        row.id = 900 + i;
        row.star = 1 + i % 3;
        int rank = i * 3 + area;
        PictureSize fs = FishPictureSize(row, rank, area);
        cairo_save(cr);
        // Multiplying by 3 modulo 5 scatters the heights: i = 0 to 4 gives steps 0, 3, 1, 4, 2,
        // between 0.55h and 0.87h.
        double x = w * (0.12 + 0.17 * i), y = h * (0.55 + 0.08 * ((i * 3) % 5));
        cairo_translate(cr, x, y);
        if (i % 2) {
            // A negative x scale draws to the left of the origin, so the origin first moves right
            // by the drawn width. The flipped fish then fills the same box as an unflipped one.
            cairo_translate(cr, fs.width * 1.2, 0);
            cairo_scale(cr, -1.2, 1.2);
        } else {
            cairo_scale(cr, 1.2, 1.2);
        }
        DrawFish(cr, fs, row, rank, area, rng);
        cairo_restore(cr);
    }
    for (int i = 0; i < 30; ++i) {
        double x = rng.Range(0, w), y = rng.Range(horizon + 60, h), r = rng.Range(6, 16);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        FillSolidStroke(cr, Color{1, 1, 1, 0.25}, WithAlpha(p.foam, 0.6), 2);
    }
    cairo_save(cr);
    cairo_translate(cr, 0, h * 0.88);
    DrawSeabed(cr, area, w, h * 0.12, rng);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.18, horizon - h * 0.11);
    DrawBoat(cr, area == 1 ? 5 : (area == 2 ? 6 : 2), w * 0.64, h * 0.14);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, horizon - 36);
    DrawWaves(cr, area, w, 100, rng);
    cairo_restore(cr);
}

void AddAreaPictures(Catalog& catalog, int area) {
    // Fits painters that need the area to the catalog's callback shape. Area and painter are
    // captured by value, so the callback holds no reference to this call's locals.
    auto add = [&](const std::string& path, PictureSize size, auto fn) {
        catalog.Picture(path, size,
                        [area, fn](cairo_t* cr, PictureSize s, Rng& rng) { fn(cr, area, s, rng); });
    };
    add(AreaPath(area, "sky"), {1440, 800},
        [](cairo_t* cr, int a, PictureSize s, Rng&) { DrawSky(cr, a, s.width, s.height); });
    add(AreaPath(area, "sea_surface"), {1440, 1280},
        [](cairo_t* cr, int a, PictureSize s, Rng&) { DrawSeaSurface(cr, a, s.width, s.height); });
    add(AreaPath(area, "sea_deep"), {1440, 1280},
        [](cairo_t* cr, int a, PictureSize s, Rng& rng) { DrawSeaDeep(cr, a, s.width, s.height, rng); });
    add(AreaPath(area, "sea_abyss"), {512, 512},
        [](cairo_t* cr, int a, PictureSize s, Rng& rng) { DrawSeaAbyss(cr, a, s.width, s.height, rng); });
    add(AreaPath(area, "waves"), {1440, 120},
        [](cairo_t* cr, int a, PictureSize s, Rng& rng) { DrawWaves(cr, a, s.width, s.height, rng); });
    add(AreaPath(area, "seabed"), {1440, 320},
        [](cairo_t* cr, int a, PictureSize s, Rng& rng) { DrawSeabed(cr, a, s.width, s.height, rng); });
    for (int v = 1; v <= 3; ++v) {
        add(AreaPath(area, "rock_" + std::to_string(v)), {480, 360},
            [v](cairo_t* cr, int a, PictureSize s, Rng& rng) {
                DrawRock(cr, a, v - 1, s.width, s.height, rng);
            });
    }
    add(AreaPath(area, "wall_left"), {240, 1280},
        [](cairo_t* cr, int a, PictureSize s, Rng&) { DrawWall(cr, a, true, s.width, s.height); });
    add(AreaPath(area, "wall_right"), {240, 1280},
        [](cairo_t* cr, int a, PictureSize s, Rng&) { DrawWall(cr, a, false, s.width, s.height); });
    add(AreaPath(area, "stage"), {1280, 800},
        [](cairo_t* cr, int a, PictureSize s, Rng&) { DrawStage(cr, a, s.width, s.height); });
    const char* tiles[] = {"scale", "scale_broken", "barnacle"};
    for (int state = 0; state < 3; ++state) {
        add(AreaPath(area, tiles[state]), {64, 64},
            [state](cairo_t* cr, int a, PictureSize s, Rng&) { DrawScaleTile(cr, a, s.width, state); });
    }
    add("Image/loading/cover_" + std::to_string(area), {1440, 2560},
        [](cairo_t* cr, int a, PictureSize s, Rng& rng) { DrawCover(cr, a, s.width, s.height, rng); });
}

}  // namespace

void AddScenePictures(Catalog& catalog) {
    for (int area = 0; area < kAreaCount; ++area) AddAreaPictures(catalog, area);
    for (int f = 1; f <= kLightningFrames; ++f) {
        catalog.Picture(AreaPath(2, "lightning_" + std::to_string(f)), {400, 1200},
                        [f](cairo_t* cr, PictureSize s, Rng&) { DrawLightning(cr, f, s.width, s.height); });
    }
    for (int n = 0; n < kShipCount; ++n) {
        std::string id = std::to_string(n);
        catalog.Picture("Image/scene/boat_" + id, {840, 400},
                        [n](cairo_t* cr, PictureSize s, Rng&) { DrawBoat(cr, n, s.width, s.height); });
        catalog.Picture("Image/ship/ship_" + id, {720, 480}, [n](cairo_t* cr, PictureSize s, Rng&) {
            cairo_translate(cr, s.width * 0.04, s.height * 0.08);
            DrawBoat(cr, n, s.width * 0.92, s.height * 0.84);
        });
    }
    for (int n = 1; n <= kGearModels; ++n) {
        std::string id = std::to_string(n);
        catalog.Picture("Image/scene/hook_" + id, {128, 192}, [n](cairo_t* cr, PictureSize s, Rng&) {
            // The eye (where the line ties on) at the top centre.
            double scale = s.height * 0.95;
            // Puts x = 0.55 of the hook's own units in the middle: at 128 by 192 px the scale is
            // 182.4 and the shift 64 − 100.32 = −36.32.
            cairo_translate(cr, s.width / 2.0 - 0.55 * scale, 0);
            cairo_scale(cr, scale, scale);
            DrawHook(cr, n, 0.03);
        });
        catalog.Picture("Image/scene/knife_" + id, {400, 160}, [n](cairo_t* cr, PictureSize s, Rng&) {
            double scale = s.width / 0.95;
            // Read the calls from the last one back: move (0.5, 0.5) to the origin, turn 45
            // degrees clockwise, scale, then place at 48% of the width and half the height. The
            // turn lays the diagonal from bottom left to top right level.
            cairo_translate(cr, s.width * 0.48, s.height * 0.5);
            cairo_scale(cr, scale, scale);
            cairo_rotate(cr, kPi / 4);
            cairo_translate(cr, -0.5, -0.5);
            // Dividing by scale turns a pixel length into drawing units, as the scaling above
            // multiplies it again.
            DrawKnife(cr, n, Line(s.height * 1.6) / scale);
        });
    }
    catalog.Picture("Image/scene/line", {8, 64}, [](cairo_t* cr, PictureSize s, Rng&) {
        // Leaves two clear pixels on each side but none above or below, so copies placed end to
        // end join up.
        cairo_rectangle(cr, 2, 0, s.width - 4, s.height);
        SetColor(cr, Hex(0xf4f8ff, 0.95));
        cairo_fill(cr);
    });
    catalog.Picture("Image/scene/bubble", {64, 64}, [](cairo_t* cr, PictureSize s, Rng&) {
        cairo_arc(cr, s.width / 2.0, s.height / 2.0, s.width * 0.42, 0, 2 * kPi);
        FillSolidStroke(cr, Color{0.85, 0.97, 1, 0.35}, Color{1, 1, 1, 0.9}, 3);
        cairo_arc(cr, s.width * 0.38, s.height * 0.36, s.width * 0.1, 0, 2 * kPi);
        SetColor(cr, Hex(0xffffff));
        cairo_fill(cr);
    });
}

}  // namespace cg
