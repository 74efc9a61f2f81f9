/*
 * Draws the shapes, shading and shadows that pictures are built from, straight onto a cairo
 * context. Path helpers append outlines to the current path, source helpers choose a colour or
 * gradient, and fill helpers consume the path, so a caller builds the path first. Shadows take a
 * longer route: the artwork is rendered to an offscreen image as large as the target, its alpha is
 * blurred in place, and the result is tinted and painted back. Both shadow functions ask the
 * target for its pixel size, so the context must draw on a cairo image surface.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cg {

// The radius is capped at half the shorter side, so a 10 by 4 box asked for radius 5 gets radius 2
// and fully round ends. Cairo links consecutive arcs with straight lines, which supplies the
// sides.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// A unit circle drawn under a temporary scale, which is undone before the path is stroked so that
// the outline keeps an even width. A zero radius would make the matrix singular and put the
// context into an error state, so such an ellipse adds nothing to the path.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Alternates the two radii over 2 * points corners: five points give ten corners 36 degrees apart.
// Cairo's y axis runs downwards, so the default rotation puts the first tip at the top.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = rotation + i * kPi / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        double a = rotation + 2 * kPi * i / sides;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

namespace {

void AddStops(cairo_pattern_t* p, Stops stops) {
    for (const auto& [offset, c] : stops) cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

}  // namespace

void SetColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// y0 and y1 are user-space coordinates, not fractions of the shape. The outline is centred on the
// path, so its inner half covers the edge of the fill; the stroke then clears the path.
void FillStroke(cairo_t* cr, Color top, Color bottom, double y0, double y1, Color outline, double width) {
    SetLinear(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}});
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void FillSolidStroke(cairo_t* cr, Color fill, Color outline, double width) {
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    SetColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void FillBody(cairo_t* cr, Color base, double y0, double y1, double width) {
    FillStroke(cr, Lighter(base, 0.28), Darker(base, 0.12), y0, y1, Darker(base, 0.5), width);
}

void Sparkle(cairo_t* cr, double x, double y, double r, Color color) {
    cairo_save(cr);
    SetRadial(cr, x, y, 0, r * 1.4, {{0, WithAlpha(color, 0.55)}, {1, WithAlpha(color, 0)}});
    cairo_arc(cr, x, y, r * 1.4, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - r);
    // Both control points of each curve coincide near the centre, which pulls the sides inwards
    // and leaves four thin tips.
    cairo_curve_to(cr, x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y);
    cairo_curve_to(cr, x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r);
    cairo_curve_to(cr, x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y);
    cairo_curve_to(cr, x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    EllipsePath(cr, cx, cy, rx, ry);
    SetLinear(cr, 0, cy - ry, 0, cy + ry, {{0, Color{1, 1, 1, alpha}}, {1, Color{1, 1, 1, 0}}});
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// Three box passes approximate a Gaussian; runs on an 8-bit alpha plane.
void BoxBlur(std::vector<uint8_t>& plane, int w, int h, int stride, int radius) {
    if (radius < 1) return;
    std::vector<uint8_t> tmp(std::max(w, h));
    // A running sum makes the cost independent of the radius. Indices beyond an end reuse the edge
    // pixel, so the divisor stays fixed: one horizontal pass with radius 1 turns 0 0 90 0 0 into 0
    // 30 30 30 0. Averages go to tmp first because later windows still need the old values.
    int span = 2 * radius + 1;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uint8_t* row = plane.data() + static_cast<size_t>(y) * stride;
            int sum = 0;
            for (int x = -radius; x <= radius; ++x) sum += row[std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                tmp[x] = static_cast<uint8_t>(sum / span);
                sum += row[std::min(x + radius + 1, w - 1)] - row[std::max(x - radius, 0)];
            }
            std::copy(tmp.begin(), tmp.begin() + w, row);
        }
        for (int x = 0; x < w; ++x) {
            auto at = [&](int y) -> uint8_t& { return plane[static_cast<size_t>(y) * stride + x]; };
            int sum = 0;
            for (int y = -radius; y <= radius; ++y) sum += at(std::clamp(y, 0, h - 1));
            for (int y = 0; y < h; ++y) {
                tmp[y] = static_cast<uint8_t>(sum / span);
                sum += at(std::min(y + radius + 1, h - 1)) - at(std::max(y - radius, 0));
            }
            for (int y = 0; y < h; ++y) at(y) = tmp[y];
        }
    }
}

}  // namespace

namespace {

// The square root of the area factor, unaffected by rotation or mirroring: a scale of 4 by 1 gives
// 2.
double DeviceScale(const cairo_matrix_t& m) {
    return std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
}

// Blurs an A8 surface in place and paints `color` through it at device offset (dx, dy).
// Only the box around the drawn pixels (grown by the blur's reach) is blurred.
void PaintBlurredMask(cairo_t* cr, cairo_surface_t* mask, int radius, double dx, double dy, Color color) {
    cairo_surface_flush(mask);
    int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
    int stride = cairo_image_surface_get_stride(mask);
    uint8_t* data = cairo_image_surface_get_data(mask);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = data + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            if (row[x]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    // No pixel was drawn, so there is no box to blur.
    if (x1 < 0) return;
    // Three passes spread a pixel by up to 3 * radius. The extra pixel keeps the box's border
    // empty, so the edge value the blur repeats is zero unless the box meets the surface's edge.
    // Radius 4 gives 13.
    int reach = 3 * radius + 1;
    x0 = std::max(0, x0 - reach);
    y0 = std::max(0, y0 - reach);
    x1 = std::min(w - 1, x1 + reach);
    y1 = std::min(h - 1, y1 + reach);
    int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    std::vector<uint8_t> plane(static_cast<size_t>(bw) * bh);
    for (int y = 0; y < bh; ++y) {
        std::copy_n(data + static_cast<size_t>(y + y0) * stride + x0, bw,
                    plane.data() + static_cast<size_t>(y) * bw);
    }
    BoxBlur(plane, bw, bh, bw, radius);
    for (int y = 0; y < bh; ++y) {
        std::copy_n(plane.data() + static_cast<size_t>(y) * bw, bw,
                    data + static_cast<size_t>(y + y0) * stride + x0);
    }
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    // The mask is already in device pixels, so the user transform must not apply a second time.
    cairo_identity_matrix(cr);
    SetColor(cr, color);
    cairo_mask_surface(cr, mask, dx, dy);
    cairo_restore(cr);
}

}  // namespace

// The callback supplies a path and the fill happens here. The offset is applied in user units
// while drawing the mask, hence the zeros passed on below. A blur of 0.05 at scale 200 gives
// radius 5; fractions are cut off, and a radius below 1 leaves the edge sharp.
void SoftShadow(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, Color color) {
    cairo_surface_t* target = cairo_get_target(cr);
    int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_set_matrix(m, &matrix);
    cairo_translate(m, dx, dy);
    shape(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    PaintBlurredMask(cr, mask, static_cast<int>(blur * DeviceScale(matrix) / 2), 0, 0, color);
    cairo_surface_destroy(mask);
}

// Here the callback does its own painting, and it runs once: the shadow comes from the finished
// layer's alpha. The offset is scaled to device pixels and follows the device axes, even under a
// rotated matrix.
void WithDropShadow(cairo_t* cr, const Shape& paint, double dx, double dy, double blur, Color color) {
    cairo_surface_t* target = cairo_get_target(cr);
    int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* l = cairo_create(layer);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_set_matrix(l, &matrix);
    cairo_set_line_join(l, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(l, CAIRO_LINE_CAP_ROUND);
    paint(l);
    cairo_destroy(l);
    cairo_surface_flush(layer);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    const uint8_t* src = cairo_image_surface_get_data(layer);
    uint8_t* dst = cairo_image_surface_get_data(mask);
    int ss = cairo_image_surface_get_stride(layer), ds = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * ss);
        // An ARGB32 pixel is a native-endian word with alpha in its top byte, so the shift works
        // on any byte order.
        for (int x = 0; x < w; ++x) dst[static_cast<size_t>(y) * ds + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    cairo_surface_mark_dirty(mask);
    double scale = DeviceScale(matrix);
    PaintBlurredMask(cr, mask, static_cast<int>(blur * scale / 2), dx * scale, dy * scale, color);
    cairo_surface_destroy(mask);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

double Line(double size) {
    // At 400 pixels this gives 8.8; below about 91 the floor of two pixels takes over.
    return std::max(2.0, size * 0.022);
}

}  // namespace cg
