/*
 * Registers the gear icons and holds the vector drawings behind them. AddLine adds one job per
 * model; when the job runs, it scales the context to a unit box and paints the backdrop, the
 * drawing under a drop shadow, and the sparkles, in that order. TierOf turns the model number into
 * colours and extras, so the lines share one progression. The drawings keep no state between calls
 * beyond constant tables, which matters because jobs run on several threads. Later shapes cover
 * earlier ones, so the order of the blocks within a drawing is part of the picture.
 */
#include "GearArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Paint.h"

namespace cg {

namespace {

constexpr PictureSize kIconSize{256, 256};

// The look of one model. `sparkles` is a count, and `gem` is filled in even when `gemmed` is
// false.
struct Tier {
    Color metal, grip, gem;
    bool gemmed;
    int sparkles;
};

Tier TierOf(int model) {
    static const uint32_t metals[] = {0xb07a45, 0x8e99a6, 0xd08a4a, 0xd3dde8,
                                      0xffc531, 0x3fcf9f, 0xe8456b, 0x9b6bff};
    static const uint32_t grips[] = {0x6b4a2b, 0x3d4452, 0x6b3a22, 0x3a4a6b,
                                     0x8a2b1f, 0x1f5a4a, 0x5a1f33, 0x3a2466};
    // Models outside 1..8 take the nearest end. From here on the index is zero-based, one less
    // than the model.
    int i = std::clamp(model, 1, kGearModels) - 1;
    Tier t;
    t.metal = Hex(metals[i]);
    t.grip = Hex(grips[i]);
    // Model 5 is the first with a gem and has a blue one; models 6 to 8 take a lighter shade of
    // their own metal.
    t.gem = i >= 5 ? Lighter(t.metal, 0.3) : Hex(0x5fd3ff);
    t.gemmed = i >= 4;
    // Models 1 to 4 get none, model 5 gets 1 and model 8 gets 4.
    t.sparkles = std::max(0, i - 3);
    return t;
}

// Three strokes of one path: dark outline, colour, highlight. Cairo keeps the path for reuse.
void Tube(cairo_t* cr, double width, Color c, double lw) {
    // A stroke is centred on its path, so adding 2 * lw leaves a rim of lw on both sides once the
    // colour is laid over it.
    cairo_set_line_width(cr, width + 2 * lw);
    SetColor(cr, Darker(c, 0.6));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColor(cr, c);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width * 0.3);
    SetColor(cr, WithAlpha(Lighter(c, 0.6), 0.8));
    // The last stroke uses plain cairo_stroke, which clears the path, so the caller can start its
    // next shape at once.
    cairo_stroke(cr);
}

void Gem(cairo_t* cr, double x, double y, double r, Color c, double lw) {
    PolygonPath(cr, x, y, r, 6, kPi / 6);
    FillStroke(cr, Lighter(c, 0.5), Darker(c, 0.2), y - r, y + r, Darker(c, 0.6), lw * 0.8);
    Sparkle(cr, x - r * 0.3, y - r * 0.3, r * 0.5, Hex(0xffffff));
}

// The glow fades to nothing at radius 0.5, the middle of the box sides, so cairo_paint can cover
// the whole surface without showing a hard edge.
void Backdrop(cairo_t* cr, const Tier& t, int model) {
    if (model < 5) return;
    SetRadial(cr, 0.5, 0.5, 0.05, 0.5,
              {{0, WithAlpha(Lighter(t.metal, 0.4), 0.55)}, {1, WithAlpha(t.metal, 0)}});
    cairo_paint(cr);
}

void Sparkles(cairo_t* cr, const Tier& t, Rng& rng) {
    for (int i = 0; i < t.sparkles; ++i) {
        Sparkle(cr, rng.Range(0.12, 0.88), rng.Range(0.12, 0.88), rng.Range(0.04, 0.07), Hex(0xffffff));
    }
}

void DrawRod(cairo_t* cr, int model, double lw) {
    Tier t = TierOf(model);
    double x0 = 0.14, y0 = 0.9, x1 = 0.9, y1 = 0.08;
    // (nx, ny) is the unit normal of the rod, about (0.73, 0.68). As y grows downwards, adding it
    // moves to the lower right of the rod and subtracting it to the upper left.
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy), nx = -dy / len, ny = dx / len;
    // line from the tip
    cairo_move_to(cr, x1, y1);
    // The line and float come first so that the blank, drawn next, covers the line's start at the
    // tip.
    cairo_curve_to(cr, x1 + 0.02, 0.4, 0.86, 0.55, 0.84, 0.66);
    SetColor(cr, Hex(0x5a6470));
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
    cairo_arc(cr, 0.84, 0.69, 0.035, 0, 2 * kPi);
    FillSolidStroke(cr, Hex(0xff5a4f), Hex(0x7a1f1a), lw * 0.7);
    // tapered blank
    double w0 = 0.035, w1 = 0.008;
    cairo_move_to(cr, x0 + nx * w0, y0 + ny * w0);
    cairo_line_to(cr, x1 + nx * w1, y1 + ny * w1);
    cairo_line_to(cr, x1 - nx * w1, y1 - ny * w1);
    cairo_line_to(cr, x0 - nx * w0, y0 - ny * w0);
    cairo_close_path(cr);
    // The gradient runs across the rod, not along it; the light stop at 0.4 makes the flat shape
    // look round.
    SetLinear(cr, x0 + nx * w0, y0 + ny * w0, x0 - nx * w0, y0 - ny * w0,
              {{0, Darker(t.metal, 0.2)}, {0.4, Lighter(t.metal, 0.45)}, {1, Darker(t.metal, 0.3)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(t.metal, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // Each s is a fraction of the way from butt to tip. The rings sit 0.02 off the centre line, on
    // the lower right side.
    for (double s : {0.45, 0.62, 0.78, 0.92}) {
        cairo_arc(cr, x0 + dx * s + nx * 0.02, y0 + dy * s + ny * 0.02, 0.014, 0, 2 * kPi);
        SetColor(cr, Darker(t.metal, 0.6));
        cairo_set_line_width(cr, lw * 0.7);
        cairo_stroke(cr);
    }
    // grip
    cairo_move_to(cr, x0 - dx * 0.05, y0 - dy * 0.05);
    cairo_line_to(cr, x0 + dx * 0.28, y0 + dy * 0.28);
    Tube(cr, 0.07, t.grip, lw);
    // reel
    double rx = x0 + dx * 0.33 - nx * 0.09, ry = y0 + dy * 0.33 - ny * 0.09;
    cairo_move_to(cr, x0 + dx * 0.33, y0 + dy * 0.33);
    cairo_line_to(cr, rx, ry);
    Tube(cr, 0.025, Hex(0x8e99a6), lw);
    // The disc goes over the end of the foot, then the hub, then the crank, so each hides the
    // joint of the one before.
    cairo_arc(cr, rx, ry, 0.1, 0, 2 * kPi);
    FillStroke(cr, Lighter(t.metal, 0.4), Darker(t.metal, 0.1), ry - 0.1, ry + 0.1, Darker(t.metal, 0.6), lw);
    cairo_arc(cr, rx, ry, 0.055, 0, 2 * kPi);
    FillSolidStroke(cr, Darker(t.metal, 0.25), Darker(t.metal, 0.6), lw * 0.7);
    cairo_move_to(cr, rx, ry);
    cairo_line_to(cr, rx + 0.08, ry + 0.07);
    Tube(cr, 0.018, Hex(0xcfd6dc), lw * 0.6);
    if (t.gemmed) {
        Gem(cr, rx, ry, 0.035, t.gem, lw);
    }
}

}  // namespace

void DrawHook(cairo_t* cr, int model, double lw) {
    Tier t = TierOf(model);
    // Drops any path the caller left open, which the first stroke would otherwise draw too.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.55, 0.2);
    cairo_line_to(cr, 0.55, 0.62);
    // One path makes shank, bend and point, so Tube shades them without a seam.
    cairo_curve_to(cr, 0.55, 0.86, 0.25, 0.88, 0.26, 0.64);
    cairo_line_to(cr, 0.27, 0.56);
    Tube(cr, 0.055, t.metal, lw);
    // barb
    cairo_move_to(cr, 0.265, 0.5);
    cairo_line_to(cr, 0.33, 0.6);
    cairo_line_to(cr, 0.27, 0.62);
    cairo_close_path(cr);
    FillSolidStroke(cr, t.metal, Darker(t.metal, 0.6), lw);
    // The ring's lowest point is 0.205, just where the shank begins at 0.2. It repeats Tube's
    // first two strokes by hand and leaves out the highlight.
    cairo_arc(cr, 0.55, 0.15, 0.055, 0, 2 * kPi);
    cairo_set_line_width(cr, 0.03 + 2 * lw);
    SetColor(cr, Darker(t.metal, 0.6));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.03);
    SetColor(cr, t.metal);
    cairo_stroke(cr);
    if (t.gemmed) Gem(cr, 0.55, 0.42, 0.05, t.gem, lw);
}

void DrawKnife(cairo_t* cr, int model, double lw) {
    Tier t = TierOf(model);
    // Model 1 gets a grey steel blade while its guard keeps the tier's metal; from model 2 on the
    // blade is a lighter shade of that metal.
    Color blade = model <= 1 ? Hex(0xc9d2da) : Lighter(t.metal, 0.25);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    // Points are now relative to the box centre. A negative angle turns anticlockwise on screen,
    // so +x leads to the upper right, where the tip is; cairo_restore at the end gives the caller
    // its axes back.
    cairo_rotate(cr, -kPi / 4);
    // blade: straight spine, curved edge rising to a point
    cairo_move_to(cr, -0.08, -0.07);
    cairo_line_to(cr, 0.46, -0.06);
    cairo_curve_to(cr, 0.4, 0.04, 0.3, 0.12, 0.12, 0.13);
    cairo_line_to(cr, -0.08, 0.12);
    cairo_close_path(cr);
    SetLinear(cr, 0, -0.07, 0, 0.13, {{0, Lighter(blade, 0.5)}, {0.5, blade}, {1, Darker(blade, 0.25)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(blade, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // A white line just inside the lower edge, following its curve to the tip, reads as the ground
    // edge.
    cairo_move_to(cr, -0.04, 0.1);
    cairo_line_to(cr, 0.12, 0.105);
    cairo_curve_to(cr, 0.26, 0.1, 0.36, 0.04, 0.41, -0.03);
    SetColor(cr, Color{1, 1, 1, 0.85});
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
    // guard and handle
    RoundedRect(cr, -0.12, -0.1, 0.05, 0.24, 0.02);
    FillStroke(cr, Lighter(t.metal, 0.3), t.metal, -0.1, 0.14, Darker(t.metal, 0.6), lw);
    cairo_move_to(cr, -0.14, 0.02);
    cairo_line_to(cr, -0.42, 0.02);
    Tube(cr, 0.08, t.grip, lw);
    // The three wraps are gathered into one path and stroked together below.
    for (double x : {-0.2, -0.28, -0.36}) {
        cairo_move_to(cr, x, -0.02);
        cairo_line_to(cr, x, 0.06);
    }
    SetColor(cr, Darker(t.grip, 0.5));
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
    // The exact middle of the guard: -0.12 + 0.025 and -0.1 + 0.12.
    if (t.gemmed) Gem(cr, -0.095, 0.02, 0.035, t.gem, lw);
    cairo_restore(cr);
}

namespace {

// Hook materials by their names (hookMat_1 … 8): iron, brass, fine steel, silver, gold,
// titanium and mithril as ingots, the dragon crystal as crystals.
Color MaterialColor(int model) {
    static const uint32_t colors[] = {0x7b838c, 0xd9a84a, 0xaebdcc, 0xe6edf4,
                                      0xffc531, 0x8f9cc4, 0x8fe3f2, 0xff5f7a};
    return Hex(colors[std::clamp(model, 1, kGearModels) - 1]);
}

void DrawMaterial(cairo_t* cr, int model, double lw) {
    Tier t = TierOf(model);
    // Replaces the metal in this local copy alone; AddLine paints the backdrop from its own Tier,
    // so that keeps the usual colour of the model.
    t.metal = MaterialColor(model);
    if (model < kGearModels) {
        // ingots, stacked two and one
        const double spots[3][2] = {{0.32, 0.66}, {0.68, 0.66}, {0.5, 0.44}};
        for (const auto& s : spots) {
            double x = s[0], y = s[1];
            // A trapezoid around the spot, 0.36 wide at the base and 0.24 at the top. The lower
            // two meet at x = 0.5.
            cairo_move_to(cr, x - 0.18, y + 0.1);
            cairo_line_to(cr, x + 0.18, y + 0.1);
            cairo_line_to(cr, x + 0.12, y - 0.08);
            cairo_line_to(cr, x - 0.12, y - 0.08);
            cairo_close_path(cr);
            FillStroke(cr, Lighter(t.metal, 0.45), Darker(t.metal, 0.15), y - 0.08, y + 0.1,
                       Darker(t.metal, 0.6), lw);
            cairo_move_to(cr, x - 0.09, y - 0.04);
            cairo_line_to(cr, x + 0.05, y - 0.04);
            SetColor(cr, Color{1, 1, 1, 0.7});
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        }
        return;
    }
    // crystal cluster
    const double shards[4][4] = {
        {0.5, 0.82, 0.14, 0.6}, {0.32, 0.84, 0.1, 0.42}, {0.68, 0.84, 0.1, 0.46}, {0.42, 0.86, 0.07, 0.28}};
    for (const auto& s : shards) {
        double x = s[0], y = s[1], w = s[2], h = s[3];
        cairo_move_to(cr, x - w, y);
        // The sides rise to three quarters of the height and then slope to the point: the first
        // shard has shoulders at y 0.37 and its tip at 0.22.
        cairo_line_to(cr, x - w, y - h * 0.75);
        cairo_line_to(cr, x, y - h);
        cairo_line_to(cr, x + w, y - h * 0.75);
        cairo_line_to(cr, x + w, y);
        cairo_close_path(cr);
        SetLinear(cr, x - w, 0, x + w, 0,
                  {{0, Lighter(t.metal, 0.5)}, {0.5, t.metal}, {1, Darker(t.metal, 0.3)}});
        cairo_fill_preserve(cr);
        SetColor(cr, Darker(t.metal, 0.6));
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        // A pale ridge from tip to base splits the shard into two faces; it reuses the line width
        // set for the outline.
        cairo_move_to(cr, x, y - h);
        cairo_line_to(cr, x, y);
        SetColor(cr, Color{1, 1, 1, 0.45});
        cairo_stroke(cr);
    }
}

void DrawSinker(cairo_t* cr, int model, double lw) {
    Tier t = TierOf(model);
    cairo_arc(cr, 0.5, 0.17, 0.06, 0, 2 * kPi);
    cairo_set_line_width(cr, 0.025 + 2 * lw);
    // The ring has fixed greys, so it looks the same on all models.
    SetColor(cr, Hex(0x3d4452));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.025);
    SetColor(cr, Hex(0xaab4c0));
    cairo_stroke(cr);
    // Kept as a function because the path is needed twice: stroking the outline clears it, and the
    // band needs it again as a clip.
    auto drop = [](cairo_t* c) {
        cairo_move_to(c, 0.5, 0.22);
        cairo_curve_to(c, 0.6, 0.36, 0.76, 0.52, 0.76, 0.66);
        cairo_curve_to(c, 0.76, 0.82, 0.64, 0.9, 0.5, 0.9);
        cairo_curve_to(c, 0.36, 0.9, 0.24, 0.82, 0.24, 0.66);
        cairo_curve_to(c, 0.24, 0.52, 0.4, 0.36, 0.5, 0.22);
        cairo_close_path(c);
    };
    drop(cr);
    SetRadial(cr, 0.42, 0.55, 0.02, 0.4,
              {{0, Lighter(t.metal, 0.55)}, {0.6, t.metal}, {1, Darker(t.metal, 0.3)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(t.metal, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // The band is a plain rectangle across the whole box, and the clip trims it to the drop. A
    // clip can't be widened again except by restoring, so it needs its own save and restore.
    cairo_save(cr);
    drop(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0.6, 1, 0.06);
    SetColor(cr, Darker(t.metal, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    Gloss(cr, 0.42, 0.5, 0.08, 0.12, 0.7);
    if (t.gemmed) Gem(cr, 0.5, 0.75, 0.045, t.gem, lw);
}

void DrawLantern(cairo_t* cr, int model, double lw) {
    Tier t = TierOf(model);
    // Better models shine further: with the 0.12 added below, the radius grows from 0.375 for
    // model 1 to 0.62 for model 8, which reaches past the sides of the icon.
    double glow = 0.22 + 0.035 * model;
    SetRadial(cr, 0.5, 0.55, 0.02, glow + 0.12,
              {{0, Hex(0xfff3a0, 0.9)}, {0.5, Hex(0xffd75a, 0.35)}, {1, Hex(0xffd75a, 0)}});
    cairo_paint(cr);
    // With y downwards, kPi to 2 * kPi is the upper half of the circle.
    cairo_arc(cr, 0.5, 0.16, 0.07, kPi, 2 * kPi);
    cairo_set_line_width(cr, 0.022 + 2 * lw);
    SetColor(cr, Darker(t.metal, 0.6));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.022);
    SetColor(cr, t.metal);
    cairo_stroke(cr);
    RoundedRect(cr, 0.3, 0.32, 0.4, 0.42, 0.08);
    SetRadial(cr, 0.5, 0.53, 0.02, 0.24, {{0, Hex(0xffffff)}, {0.4, Hex(0xfff0a0)}, {1, Hex(0xffc23a)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(t.metal, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // The bars run from 0.33 to 0.73; the roof (down to 0.34) and the base (from 0.72) are drawn
    // later and cover their ends.
    for (double x : {0.4, 0.6}) {
        cairo_move_to(cr, x, 0.33);
        cairo_line_to(cr, x, 0.73);
    }
    SetColor(cr, WithAlpha(Darker(t.metal, 0.3), 0.8));
    cairo_set_line_width(cr, lw * 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.26, 0.34);
    cairo_line_to(cr, 0.74, 0.34);
    cairo_line_to(cr, 0.64, 0.22);
    cairo_line_to(cr, 0.36, 0.22);
    cairo_close_path(cr);
    FillStroke(cr, Lighter(t.metal, 0.35), Darker(t.metal, 0.1), 0.22, 0.34, Darker(t.metal, 0.6), lw);
    RoundedRect(cr, 0.27, 0.72, 0.46, 0.09, 0.03);
    FillStroke(cr, Lighter(t.metal, 0.35), Darker(t.metal, 0.1), 0.72, 0.81, Darker(t.metal, 0.6), lw);
    if (t.gemmed) Gem(cr, 0.5, 0.28, 0.035, t.gem, lw);
}

using GearDraw = void (*)(cairo_t*, int, double);

void AddLine(Catalog& catalog, const std::string& prefix, GearDraw draw) {
    for (int n = 1; n <= kGearModels; ++n) {
        // The job runs later, inside Generate, so it captures `draw` and `n` by value; a reference
        // to the loop counter would be dead by then.
        catalog.Picture(
            prefix + std::to_string(n), kIconSize, [draw, n](cairo_t* cr, PictureSize size, Rng& rng) {
                cairo_scale(cr, size.width, size.height);
                // Line works in pixels of the icon; dividing by the width turns it into units of
                // the scaled box.
                double lw = Line(size.width) / size.width;
                Tier t = TierOf(n);
                // Outside WithDropShadow, like the sparkles below, so that light casts no shadow.
                Backdrop(cr, t, n);
                WithDropShadow(
                    cr, [&](cairo_t* c) { draw(c, n, lw); }, 0.0, 0.025, 0.03, Color{0.05, 0.1, 0.25, 0.35});
                Sparkles(cr, t, rng);
            });
    }
}

}  // namespace

// The path is the output name without ".png", and for a job without a seedPath it also seeds its
// Rng, so renaming a line moves its sparkles.
void AddGearPictures(Catalog& catalog) {
    AddLine(catalog, "Image/rod/yugan_", DrawRod);
    AddLine(catalog, "Image/hook/yugou_", DrawHook);
    AddLine(catalog, "Image/hookMat/cailiao_", DrawMaterial);
    AddLine(catalog, "Image/knife/dao_", DrawKnife);
    AddLine(catalog, "Image/sinker/yuzhui_", DrawSinker);
    AddLine(catalog, "Image/light/zhaomin_", DrawLantern);
}

}  // namespace cg
