/*
 * Paints a fish for a table row and works out the picture size it needs. FishPictureSize and
 * DrawFish look up the same species hint and build the same shape, so a caller should give both
 * the same row, rank and area and pass on the size it got. A hint that names a creature hands the
 * work to CreatureSize or DrawCreature instead. Otherwise the shape is scaled to the picture and
 * layered from halo and back fins through body and pattern to face and sparkles, with more finery
 * as the star rises. DrawUnknownFish uses the same shapes for a flat silhouette with a question
 * mark.
 */
#include "FishArt.h"

#include <algorithm>
#include <cmath>

#include "CreatureArt.h"
#include "FishShape.h"
#include "Paint.h"
#include "Palette.h"

namespace cg {

namespace {

// Brings a star from the table into 1 to 5, so 0 becomes 1 and 9 becomes 5; sizes and effects
// below count on that range.
int Star(const FishRow& row) {
    return std::clamp(row.star, 1, 5);
}

double FamilyWidth(Family f) {
    switch (f) {
        case Family::Long:
            return 1.35;
        case Family::Spiny:
            return 1.1;
        default:
            return 0.95;
    }
}

// A fraction of the picture's width, used on all four sides. Four and five stars get twice as
// much, which leaves room for their halo. Size and drawing both take it from here and so agree.
double Margin(int star) {
    return star >= 4 ? 0.1 : 0.05;
}

struct Colors {
    Color body, back, belly, fin, finTip, pattern, outline, light;
};

// The jitter comes from a generator seeded with the row's id, so a fish keeps its colours however
// often it is drawn, and the caller's rng does not move. The body colour is chosen first; back,
// belly, outline and dark pattern derive from it.
Colors FishColors(const FishRow& row, int rank, int area, const SpeciesHint& hint) {
    const Palette& pal = AreaPalette(area);
    Rng rng(HashText("fish-colour") ^ static_cast<uint64_t>(row.id));
    // rank walks through the area's hues, so neighbours in rank differ where the palette has
    // several. The list must not be empty, since the remainder divides by its size.
    double hue = pal.fishHues[rank % pal.fishHues.size()] + rng.Range(-0.02, 0.02);
    Colors c;
    // A species hue counts only when it is 0 or more, and festival fish ignore it. What is left
    // takes the area's own hue.
    if (hint.hue >= 0 && row.type != kActivityFish) {
        c.body = Hsv(hint.hue + rng.Range(-0.01, 0.01), hint.sat, hint.val);
        c.fin = ShiftHue(Lighter(c.body, 0.2), rank % 2 ? 0.04 : -0.04);
    } else if (row.type == kActivityFish) {
        // Festival fish: lucky red with gold fins whatever the area.
        c.body = Hsv(0.99 + rng.Range(-0.01, 0.02), 0.78, 0.95);
        c.fin = Hex(0xffc93c);
    } else {
        c.body = Hsv(hue, pal.fishSat, pal.fishVal);
        c.fin = ShiftHue(Lighter(c.body, 0.2), rank % 2 ? 0.06 : -0.06);
    }
    c.back = ShiftHue(Darker(c.body, 0.22), 0.03);
    c.belly = Mix(c.body, pal.night ? Hex(0xdff4ff) : Hex(0xfff4d8), hint.shark ? 0.88 : 0.68);
    c.finTip = Lighter(c.fin, 0.45);
    c.outline = Darker(c.body, 0.62);
    c.light = pal.night ? Hex(0x7ff7ff) : Hex(0xffffff);
    // Ranks 0 and 1 get a dark pattern, 2 and 3 a white one, 4 and 5 dark again. As odd and even
    // ranks shift the fin hue in opposite directions, four looks follow one another.
    bool darkPattern = (rank / 2) % 2 == 0 || row.type == kActivityFish;
    c.pattern = darkPattern ? WithAlpha(Darker(c.body, 0.45), 0.75) : Color{1, 1, 1, 0.8};
    return c;
}

void PolyPath(cairo_t* cr, const std::vector<Pt>& pts) {
    // Starts a separate outline, so several polygons can share one path, as the halo's silhouette
    // needs.
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr, pts[i].x, pts[i].y);
        } else {
            cairo_line_to(cr, pts[i].x, pts[i].y);
        }
    }
    cairo_close_path(cr);
}

// Goes out along the edge and back along the reversed base. Without the reversal the outline would
// cross itself.
void FinPath(cairo_t* cr, const Fin& fin) {
    std::vector<Pt> pts = fin.edge;
    pts.insert(pts.end(), fin.base.rbegin(), fin.base.rend());
    PolyPath(cr, pts);
}

Pt Centroid(const std::vector<Pt>& pts) {
    Pt c;
    for (const Pt& p : pts) {
        c.x += p.x;
        c.y += p.y;
    }
    return {c.x / pts.size(), c.y / pts.size()};
}

// The gradient runs from the middle of the base to the middle of the edge, so it follows the fin
// whichever way it points. Neither list may be empty, as Centroid divides by the count.
void DrawFin(cairo_t* cr, const Fin& fin, const Colors& c, double lw, Color trim) {
    Pt from = Centroid(fin.base), to = Centroid(fin.edge);
    double alpha = fin.translucent ? 0.82 : 1.0;
    FinPath(cr, fin);
    SetLinear(cr, from.x, from.y, to.x, to.y,
              {{0, WithAlpha(c.fin, alpha)}, {1, WithAlpha(c.finTip, alpha)}});
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, trim.r, trim.g, trim.b, trim.a);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    if (!fin.rays) return;
    cairo_save(cr);
    FinPath(cr, fin);
    cairo_clip(cr);
    Color ray = WithAlpha(Darker(c.fin, 0.4), 0.45);
    cairo_set_source_rgba(cr, ray.r, ray.g, ray.b, ray.a);
    cairo_set_line_width(cr, lw * 0.45);
    // About nine rays whatever the number of points: 40 points give a step of 4 and rays at 2, 6,
    // up to 38. base and edge are read at the same index, so base needs at least as many points as
    // edge. Rays stop at 92 percent, short of the rim.
    size_t step = std::max<size_t>(2, fin.edge.size() / 9);
    for (size_t i = step / 2; i < fin.edge.size(); i += step) {
        Pt a = fin.base[i], b = fin.edge[i];
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, a.x + (b.x - a.x) * 0.92, a.y + (b.y - a.y) * 0.92);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Relies on the clip to the body that DrawFish has set, because the shapes run past the outline.
// Only Spots and Patches take numbers from rng, so the pattern also affects where the sparkles
// land.
void DrawPattern(cairo_t* cr, const FishShape& f, const Colors& c, double lw, Rng& rng) {
    double top = f.minY, bottom = f.maxY;
    cairo_set_source_rgba(cr, c.pattern.r, c.pattern.g, c.pattern.b, c.pattern.a);
    switch (f.pattern) {
        case Pattern::Stripes:
            for (int i = 0; i < 5; ++i) {
                double x = 0.22 + i * 0.16;
                cairo_move_to(cr, x, top);
                cairo_curve_to(cr, x + 0.05, top / 2, x - 0.04, bottom / 2, x + 0.02, bottom);
                cairo_line_to(cr, x + 0.08, bottom);
                cairo_curve_to(cr, x + 0.02, bottom / 2, x + 0.12, top / 2, x + 0.07, top);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            break;
        case Pattern::Chevrons:
            cairo_set_line_width(cr, lw * 1.6);
            for (int i = 0; i < 6; ++i) {
                double x = 0.3 + i * 0.11;
                cairo_move_to(cr, x + 0.06, top);
                cairo_line_to(cr, x, 0);
                cairo_line_to(cr, x + 0.06, bottom);
            }
            cairo_stroke(cr);
            break;
        case Pattern::Band:
            cairo_move_to(cr, 0.15, -0.012);
            cairo_curve_to(cr, 0.45, -0.06, 0.7, -0.02, 1.05, -0.01);
            cairo_line_to(cr, 1.05, 0.03);
            cairo_curve_to(cr, 0.7, 0.02, 0.45, 0.0, 0.15, 0.035);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Pattern::Spots:
            for (int i = 0; i < 16; ++i) {
                // The range reaches 0.8 of the way up but only 0.5 of the way down, which leaves
                // the lower belly mostly clear.
                double x = rng.Range(0.22, 0.95), y = rng.Range(top * 0.8, bottom * 0.5);
                double r = rng.Range(0.018, 0.04) * (f.family == Family::Long ? 0.6 : 1.0);
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, r, 0, 2 * kPi);
            }
            cairo_fill(cr);
            break;
        case Pattern::Patches:
            for (int i = 0; i < 3; ++i) {
                double x = 0.3 + i * 0.22 + rng.Range(-0.04, 0.04), y = top * rng.Range(0.2, 0.6);
                EllipsePath(cr, x, y, rng.Range(0.08, 0.12), rng.Range(0.06, 0.1));
                cairo_fill(cr);
            }
            break;
        case Pattern::Scales: {
            cairo_set_line_width(cr, lw * 0.6);
            double r = 0.045;
            // Rows are 0.045 * 1.2 = 0.054 apart, less than the arcs' diameter of 0.09, and odd
            // rows shift by half a diameter, so the lower arcs interlock like scales.
            for (int row = 0; row * r * 1.2 + top < bottom; ++row) {
                double y = top + row * r * 1.2;
                for (double x = 0.25 + (row % 2) * r; x < 1.0; x += r * 2) {
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x, y, r, 0.1 * kPi, 0.9 * kPi);
                }
            }
            cairo_stroke(cr);
            break;
        }
        case Pattern::Waves:
            cairo_set_line_width(cr, lw * 1.2);
            for (double y = top * 0.8; y < bottom * 0.8; y += 0.07) {
                cairo_move_to(cr, 0.2, y);
                for (double x = 0.2; x < 1.0; x += 0.02) cairo_line_to(cr, x, y + 0.015 * std::sin(x * 40));
            }
            cairo_stroke(cr);
            break;
        default:
            break;
    }
}

void DrawGlowDots(cairo_t* cr, const FishShape& f, Color light) {
    double y = f.maxY * 0.45;
    // Eight dots, from x = 0.25 to 0.88. Each is filled on its own because its gradient is centred
    // on it.
    for (double x = 0.25; x < 0.95; x += 0.09) {
        SetRadial(cr, x, y, 0, 0.03, {{0, light}, {0.4, WithAlpha(light, 0.7)}, {1, WithAlpha(light, 0)}});
        cairo_arc(cr, x, y, 0.03, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void DrawEye(cairo_t* cr, Pt at, double r, double lw, Color outline) {
    cairo_arc(cr, at.x, at.y, r, 0, 2 * kPi);
    FillSolidStroke(cr, Hex(0xffffff), outline, lw * 0.8);
    // Pupil and glint are both shifted left, towards the nose, so the fish looks ahead.
    cairo_arc(cr, at.x - r * 0.18, at.y + r * 0.05, r * 0.62, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.1, 0.09, 0.2);
    cairo_fill(cr);
    cairo_arc(cr, at.x - r * 0.38, at.y - r * 0.2, r * 0.24, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void DrawFace(cairo_t* cr, const FishShape& f, const Colors& c, double lw) {
    cairo_set_source_rgba(cr, c.outline.r, c.outline.g, c.outline.b, 0.6);
    cairo_set_line_width(cr, lw * 0.8);
    // A shark gets three gill lines, 0.035 apart and shortened to 60 percent; other fish get one
    // at full height.
    int gills = f.shark ? 3 : 1;
    for (int i = 0; i < gills; ++i) {
        double dx = i * 0.035, squeeze = f.shark ? 0.6 : 1.0;
        cairo_move_to(cr, f.gillTop.x + dx, f.gillTop.y * squeeze);
        cairo_curve_to(cr, f.gillTop.x + dx + 0.05, f.gillTop.y * 0.3, f.gillBottom.x + dx + 0.05,
                       f.gillBottom.y * 0.3, f.gillBottom.x + dx, f.gillBottom.y * squeeze);
    }
    cairo_stroke(cr);
    if (f.fangs) {
        for (int i = 0; i < 2; ++i) {
            double x = f.mouth.x + 0.015 + i * 0.03;
            cairo_move_to(cr, x, f.mouth.y);
            cairo_line_to(cr, x + 0.012, f.mouth.y + 0.045);
            cairo_line_to(cr, x + 0.022, f.mouth.y + 0.005);
            cairo_close_path(cr);
        }
        FillSolidStroke(cr, Hex(0xffffff), c.outline, lw * 0.5);
    }
    // A small smile at the nose.
    cairo_set_source_rgba(cr, c.outline.r, c.outline.g, c.outline.b, 1);
    cairo_move_to(cr, f.mouth.x, f.mouth.y);
    cairo_curve_to(cr, f.mouth.x + 0.02, f.mouth.y + 0.02, f.mouth.x + 0.05, f.mouth.y + 0.01,
                   f.mouth.x + 0.06, f.mouth.y - 0.01);
    cairo_stroke(cr);
    DrawEye(cr, f.eye, f.eyeRadius, lw, c.outline);
    // A negative eye2.x means there is no second eye.
    if (f.eye2.x >= 0) DrawEye(cr, f.eye2, f.eyeRadius, lw, c.outline);
}

void DrawWhiskers(cairo_t* cr, const FishShape& f, double lw) {
    Color gold = Hex(0xf5c542);
    cairo_set_source_rgb(cr, gold.r, gold.g, gold.b);
    cairo_set_line_width(cr, lw * 1.1);
    Pt m = f.mouth;
    cairo_move_to(cr, m.x + 0.01, m.y);
    cairo_curve_to(cr, m.x - 0.08, m.y + 0.02, m.x - 0.02, m.y + 0.12, m.x - 0.11, m.y + 0.15);
    cairo_move_to(cr, m.x + 0.02, m.y + 0.005);
    cairo_curve_to(cr, m.x - 0.03, m.y + 0.06, m.x + 0.04, m.y + 0.1, m.x - 0.02, m.y + 0.14);
    cairo_stroke(cr);
}

// The stalk starts 0.01 below the back line, so it looks rooted in the body, and ends at the
// bulb's centre in front of the nose. Its end point and bulb must stay equal.
void DrawLure(cairo_t* cr, const FishShape& f, double lw, Color light, Color outline) {
    double baseY = f.body[8].y;
    cairo_set_source_rgba(cr, outline.r, outline.g, outline.b, 1);
    cairo_set_line_width(cr, lw);
    cairo_move_to(cr, 0.12, baseY + 0.01);
    cairo_curve_to(cr, 0.1, baseY - 0.2, -0.06, baseY - 0.26, -0.14, baseY - 0.2);
    cairo_stroke(cr);
    Pt bulb{-0.14, baseY - 0.2};
    SetRadial(cr, bulb.x, bulb.y, 0, 0.08, {{0, WithAlpha(light, 0.9)}, {1, WithAlpha(light, 0)}});
    cairo_arc(cr, bulb.x, bulb.y, 0.08, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, bulb.x, bulb.y, 0.028, 0, 2 * kPi);
    FillSolidStroke(cr, Lighter(light, 0.5), outline, lw * 0.6);
}

void DrawBadge(cairo_t* cr, const FishShape& f, double lw) {
    // The round card where the festival character shows.
    Pt at{0.5, (f.body[36].y + f.body[f.body.size() - 37].y) / 2};
    // The outline runs along one side and returns along the other, so point i faces point size - 1
    // - i, and 36 faces size - 37. The radius is 60 percent of half the depth there, capped at
    // 0.11: a depth of 0.3 gives 0.09.
    double r = std::min(0.11, 0.6 * (f.body[f.body.size() - 37].y - f.body[36].y) / 2);
    cairo_arc(cr, at.x, at.y, r, 0, 2 * kPi);
    FillStroke(cr, Hex(0xfffaf0), Hex(0xffe9c2), at.y - r, at.y + r, Hex(0xd89a1e), lw);
}

}  // namespace

PictureSize FishPictureSize(const FishRow& row, int rank, int area) {
    SpeciesHint hint = LookUpSpecies(row.icon);
    int star = Star(row);
    if (hint.creature != Creature::None) return CreatureSize(hint.creature, star);
    FishShape f = MakeFishShape(row, rank, area, hint);
    double m = Margin(star);
    // A one-star fish of normal build is 2 * 104 * 0.95 = 197.6 wide, which even() turns into 198;
    // at five stars it is 380. The height then follows from the shape's proportions inside the
    // margin.
    double width = 2 * (104 + 24 * (star - 1)) * FamilyWidth(f.family);
    double bw = f.maxX - f.minX, bh = f.maxY - f.minY;
    double inner = width * (1 - 2 * m);
    double height = inner * bh / bw + width * 2 * m;
    // Rounds to the nearest even number and returns at least 2, so a side is never zero.
    auto even = [](double v) { return std::max(2, static_cast<int>(std::lround(v / 2)) * 2); };
    return {even(width), even(height)};
}

// For a fish, the translation and scale set here are still on cr at the end, so a caller that
// draws more afterwards has to save and restore around the call.
void DrawFish(cairo_t* cr, PictureSize size, const FishRow& row, int rank, int area, Rng& rng) {
    SpeciesHint hint = LookUpSpecies(row.icon);
    int star = Star(row);
    if (hint.creature != Creature::None) {
        const Palette& pal = AreaPalette(area);
        Color base = hint.hue >= 0 ? Hsv(hint.hue, hint.sat, hint.val)
                                   : Hsv(pal.fishHues[rank % pal.fishHues.size()], pal.fishSat, pal.fishVal);
        DrawCreature(cr, size, hint.creature, base, star, hint.glow || pal.night, rng);
        return;
    }
    FishShape f = MakeFishShape(row, rank, area, hint);
    Colors c = FishColors(row, rank, area, hint);
    double m = Margin(star) * size.width;
    double bw = f.maxX - f.minX, bh = f.maxY - f.minY;
    // The smaller of the two scales keeps the whole shape inside the margin; the translation above
    // the scale call centres what is left over.
    double s = std::min((size.width - 2 * m) / bw, (size.height - 2 * m) / bh);
    cairo_translate(cr, (size.width - bw * s) / 2 - f.minX * s, (size.height - bh * s) / 2 - f.minY * s);
    cairo_scale(cr, s, s);
    // Divided by s because the scale multiplies it again, so outlines keep the pixel width that
    // Line gives for the picture.
    double lw = Line(size.width) / s;
    bool gold = star >= 5;
    Color trim = gold ? Hex(0xc98a12) : c.outline;
    // Covers only body and back fins, so spikes, bill and front fins add nothing to the halo.
    Shape silhouette = [&](cairo_t* t) {
        PolyPath(t, f.body);
        for (const Fin& fin : f.backFins) FinPath(t, fin);
    };

    if (star >= 4) {
        Color halo = gold ? Hex(0xffe27a, 0.9) : WithAlpha(c.light, 0.75);
        SoftShadow(cr, silhouette, 0, 0, 0.09, halo);
    }
    for (const auto& spike : f.spikes) {
        PolyPath(cr, spike);
        FillStroke(cr, c.finTip, c.fin, f.minY, f.maxY, trim, lw);
    }
    for (const Fin& fin : f.backFins) DrawFin(cr, fin, c, lw, trim);
    // Painted before the body, which covers the bill's open root. Points 3 and size - 4 face each
    // other across the nose.
    if (f.bill > 0) {
        cairo_move_to(cr, 0.04, f.body[3].y);
        cairo_line_to(cr, -f.bill, 0.0);
        cairo_line_to(cr, 0.04, f.body[f.body.size() - 4].y);
        cairo_close_path(cr);
        FillSolidStroke(cr, c.back, c.outline, lw);
    }

    PolyPath(cr, f.body);
    // The stops follow the body's depth at point 36 and its opposite: back on top, belly from 78
    // percent down.
    SetLinear(cr, 0, f.body[36].y, 0, f.body[f.body.size() - 37].y,
              {{0, c.back}, {0.45, c.body}, {0.78, c.belly}, {1, Darker(c.belly, 0.08)}});
    cairo_fill_preserve(cr);
    // Everything up to the restore is cut to the body. The order counts: the badge covers the
    // pattern, and the shine covers both.
    cairo_save(cr);
    cairo_clip(cr);
    DrawPattern(cr, f, c, lw, rng);
    if (row.type == kActivityFish) DrawBadge(cr, f, lw);
    if ((AreaPalette(area).night && star >= 2) || hint.glow) DrawGlowDots(cr, f, c.light);
    Gloss(cr, 0.42, f.minY * 0.35, 0.3, std::max(0.03, -f.minY * 0.3), 0.3 + 0.07 * star);
    if (star >= 3) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_set_line_width(cr, lw * 1.4);
        // Reads points up to 52, so the body outline needs more than that. The factors below 1
        // pull the streak in from the back line.
        cairo_move_to(cr, 0.3, f.body[30].y * 0.62);
        cairo_curve_to(cr, 0.45, f.body[36].y * 0.78, 0.6, f.body[44].y * 0.78, 0.72, f.body[52].y * 0.64);
        cairo_stroke(cr);
    }
    if (gold) {
        SetLinear(cr, 0, f.minY, 1, f.maxY,
                  {{0.0, Color{1, 0.4, 0.6, 0.0}},
                   {0.35, Color{1, 0.85, 0.3, 0.35}},
                   {0.5, Color{0.5, 1, 0.8, 0.0}},
                   {0.7, Color{0.6, 0.7, 1, 0.3}},
                   {1.0, Color{1, 1, 1, 0.0}}});
        // Paints the whole surface, which only the clip limits to the body.
        cairo_paint(cr);
    }
    cairo_restore(cr);
    // cairo_clip used up the path, so it is traced again. Stroking after the restore gives the
    // line its full width and keeps the pattern from covering it.
    PolyPath(cr, f.body);
    cairo_set_source_rgba(cr, trim.r, trim.g, trim.b, 1);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);

    for (const Fin& fin : f.frontFins) DrawFin(cr, fin, c, lw, trim);
    DrawFace(cr, f, c, lw);
    if (f.whiskers) DrawWhiskers(cr, f, lw);
    if (f.lure) DrawLure(cr, f, lw, c.light, c.outline);

    int sparkles = star >= 5 ? 4 : (star >= 4 ? 2 : 0);
    // Four sparkles at five stars, two at four. They start at 15 percent of the length, step by
    // 23, and alternate between low and high.
    for (int i = 0; i < sparkles; ++i) {
        double x = f.minX + bw * (0.15 + 0.23 * i) + rng.Range(-0.03, 0.03);
        double y = i % 2 ? f.minY + bh * 0.12 : f.maxY - bh * 0.15;
        Sparkle(cr, x, y, bh * rng.Range(0.06, 0.09), gold ? Hex(0xfff2b0) : Hex(0xffffff));
    }
}

// Row, rank and area are fixed, so the silhouette gives away nothing about the fish it stands for.
// The restore before the question mark matters, as the mark is measured in pixels.
void DrawUnknownFish(cairo_t* cr, PictureSize size) {
    FishRow row;
    row.id = 0;
    row.star = 1;
    FishShape f = MakeFishShape(row, 1, 0);
    double m = 0.08 * size.width;
    double bw = f.maxX - f.minX, bh = f.maxY - f.minY;
    double s = std::min((size.width - 2 * m) / bw, (size.height - 2 * m) / bh);
    cairo_save(cr);
    cairo_translate(cr, (size.width - bw * s) / 2 - f.minX * s, (size.height - bh * s) / 2 - f.minY * s);
    cairo_scale(cr, s, s);
    double lw = Line(size.width) / s;
    Color fill = Hex(0x3b4a6b), edge = Hex(0x222b45);
    for (const Fin& fin : f.backFins) {
        FinPath(cr, fin);
        FillSolidStroke(cr, fill, edge, lw);
    }
    PolyPath(cr, f.body);
    FillStroke(cr, Hex(0x4a5b80), fill, f.minY, f.maxY, edge, lw);
    cairo_restore(cr);
    // Question mark, drawn as strokes so no font is needed.
    double cx = size.width * 0.5, cy = size.height * 0.46, r = size.height * 0.14;
    cairo_set_line_width(cr, size.height * 0.075);
    cairo_set_source_rgb(cr, 0.93, 0.95, 1.0);
    // The arc goes clockwise from the left over the top to the lower right, and the curve
    // continues from its end as the stem. At a height of 100 the stem ends at 63.5 and the dot's
    // centre is at 74.
    cairo_arc(cr, cx, cy - r * 0.3, r, 1.05 * kPi, 2.35 * kPi);
    cairo_curve_to(cr, cx + r * 0.3, cy + r * 0.9, cx, cy + r * 0.7, cx, cy + r * 1.25);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy + r * 2.0, size.height * 0.05, 0, 2 * kPi);
    cairo_fill(cr);
}

}  // namespace cg
