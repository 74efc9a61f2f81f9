/*
 * Turns quads, sprites, polylines and raw triangles into shared vertex and index arrays plus
 * commands that each cover one contiguous run of indices. Whatever is added picks its command
 * through CommandFor, appends vertices, appends indices offset by the vertex count before them,
 * and raises the command's indexCount to match. Sprites and rectangles end in AddQuad, which
 * culls; AddTriangles and AddPolyline append without culling. The top of the clip stack is read at
 * that moment, so a clip change affects only what is added later.
 */
#include "engine/render/internal/DrawList.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
    hasClear_ = false;
}

// The caller must append its indices and add them to indexCount itself. The reference points into
// commands_, so it holds only until another command is pushed.
DrawCommand& DrawList::CommandFor(const Texture* texture, BlendMode blend) {
    if (!texture) texture = Texture::White().get();
    bool clipped = !clipStack_.empty();
    PixelRect clip = clipped ? clipStack_.back() : PixelRect{};
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.texture.get() == texture && last.blend == blend && last.clipped == clipped &&
            (!clipped || last.clip == clip))
            return last;
        // firstIndex can stay: as long as callers count what they append, an uncounted command
        // still begins at the end of indices_.
        if (last.indexCount == 0) {  // nothing drawn with it: reuse the slot
            last.texture = std::const_pointer_cast<Texture>(texture->shared_from_this());
            last.blend = blend;
            last.clipped = clipped;
            last.clip = clip;
            return last;
        }
    }
    DrawCommand c;
    c.texture = std::const_pointer_cast<Texture>(texture->shared_from_this());
    c.blend = blend;
    c.clipped = clipped;
    c.clip = clip;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    commands_.push_back(std::move(c));
    return commands_.back();
}

void DrawList::AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                            std::span<const int32_t> indices, BlendMode blend) {
    if (vertices.empty() || indices.size() < 3) return;
    DrawCommand& cmd = CommandFor(texture, blend);
    int32_t base = static_cast<int32_t>(vertices_.size());
    int32_t n = static_cast<int32_t>(vertices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // A leftover that makes no full triple is dropped, 8 indices giving 6, so later commands still
    // start on a triangle.
    size_t whole = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < whole; ++i) {
        int32_t ix = indices[i];
        if (ix < 0 || ix >= n) ix = 0;  // a bad index draws a degenerate triangle, never reads outside
        indices_.push_back(base + ix);
    }
    cmd.indexCount += static_cast<uint32_t>(whole);
}

// True only when all four corners lie beyond the same edge. A rotated quad passing diagonally
// outside a screen corner is therefore kept, which costs a few vertices but loses nothing visible.
bool DrawList::OutsideView(const Vec2 corners[4]) const {
    float x0, y0, x1, y1;
    if (!clipStack_.empty()) {
        const PixelRect& c = clipStack_.back();
        x0 = static_cast<float>(c.x), y0 = static_cast<float>(c.y);
        x1 = static_cast<float>(c.x + c.w), y1 = static_cast<float>(c.y + c.h);
    } else if (width_ > 0 && height_ > 0) {
        x0 = 0, y0 = 0, x1 = static_cast<float>(width_), y1 = static_cast<float>(height_);
    } else {
        return false;  // no screen size given: nothing to cull against
    }
    auto all = [&](auto pred) {
        return pred(corners[0]) && pred(corners[1]) && pred(corners[2]) && pred(corners[3]);
    };
    return all([&](Vec2 p) { return p.x < x0; }) || all([&](Vec2 p) { return p.x > x1; }) ||
           all([&](Vec2 p) { return p.y < y0; }) || all([&](Vec2 p) { return p.y > y1; });
}

void DrawList::AddQuad(const Texture* texture, const Vec2 corners[4], Vec2 uvMin, Vec2 uvMax, Color color,
                       BlendMode blend) {
    // An opaque quad replaces what is below it whatever its alpha, so zero alpha drops it only in
    // the other modes.
    if (color.a <= 0 && blend != BlendMode::Opaque) return;
    if (OutsideView(corners)) return;
    DrawCommand& cmd = CommandFor(texture, blend);
    int32_t base = static_cast<int32_t>(vertices_.size());
    DrawVertex v;
    SetVertexColor(v, color);
    const Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (int i = 0; i < 4; ++i) {
        v.pos = corners[i];
        v.uv = uvs[i];
        vertices_.push_back(v);
    }
    for (int32_t i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    cmd.indexCount += 6;
}

void DrawList::AddRectFilled(float x, float y, float w, float h, Color color, BlendMode blend) {
    const Vec2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    AddQuad(nullptr, c, {0, 0}, {1, 1}, color, blend);
}

void DrawList::AddSprite(const Sprite& sprite, const Affine& toScreen, Color color, bool flipX, bool flipY) {
    SpriteDraw d;
    d.sprite = &sprite;
    d.toScreen = toScreen;
    d.color = color;
    d.flipX = flipX;
    d.flipY = flipY;
    AddSprite(d);
}

void DrawList::AddSprite(const SpriteDraw& d) {
    const Sprite* s = d.sprite;
    Rect r = d.useRect ? d.rect : (s ? s->bounds() : Rect{-0.5f, -0.5f, 1, 1});
    if (s && d.sliced && !s->border().IsZero()) {
        AddSlicedSprite(d, *s, r);
        return;
    }
    // Mirroring turns the picture about the pivot (the local origin), as the sprite renderer does.
    float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
    Vec2 uv0 = s ? s->uvMin() : Vec2{0, 0}, uv1 = s ? s->uvMax() : Vec2{1, 1};
    // A given rectangle has to stay in place, so only its texture coordinates swap. A sprite drawn
    // by its own bounds moves across the pivot instead: x from -0.25 to 0.75 becomes 0.25 to
    // -0.75.
    if (d.flipX) {
        if (d.useRect)
            std::swap(uv0.x, uv1.x);
        else
            x0 = -x0, x1 = -x1;
    }
    if (d.flipY) {
        if (d.useRect)
            std::swap(uv0.y, uv1.y);
        else
            y0 = -y0, y1 = -y1;
    }
    const Vec2 c[4] = {d.toScreen.Apply({x0, y1}), d.toScreen.Apply({x1, y1}), d.toScreen.Apply({x1, y0}),
                       d.toScreen.Apply({x0, y0})};
    AddQuad(s ? s->texture().get() : nullptr, c, uv0, uv1, d.color, d.blend);
}

// Cuts the rectangle and the sprite's texture area into three columns and three rows at the border
// lines, so corners keep their border size while edges and middle stretch. ys runs from the top
// down to pair with vs, because local y points up and texture y down.
void DrawList::AddSlicedSprite(const SpriteDraw& d, const Sprite& s, Rect r) {
    const SpriteBorder& b = s.border();
    float scale = d.borderScale > 0 ? d.borderScale : 1;
    float l = b.left * scale, rt = b.right * scale, bt = b.bottom * scale, tp = b.top * scale;
    // Borders wider than the rectangle shrink together so the corners still meet.
    if (l + rt > r.width && l + rt > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5 and become 15 and 5, leaving no
        // middle column.
        float k = r.width / (l + rt);
        l *= k, rt *= k;
    }
    if (bt + tp > r.height && bt + tp > 0) {
        float k = r.height / (bt + tp);
        bt *= k, tp *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
    const float ys[4] = {r.y + r.height, r.y + r.height - tp, r.y + bt, r.y};  // top to bottom
    const Texture& tex = *s.texture();
    float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    const PixelRect& pr = s.rect();
    // The texture is cut at the unscaled border pixels, so a shrunk corner shows its whole picture
    // squeezed, not cropped.
    const float us[4] = {pr.x / tw, (pr.x + b.left) / tw, (pr.x + pr.w - b.right) / tw, (pr.x + pr.w) / tw};
    const float vs[4] = {pr.y / th, (pr.y + b.top) / th, (pr.y + pr.h - b.bottom) / th, (pr.y + pr.h) / th};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // A zero border or a middle that was shrunk away leaves an empty slice.
            if (xs[col + 1] <= xs[col] || ys[row] <= ys[row + 1]) continue;
            const Vec2 c[4] = {d.toScreen.Apply({xs[col], ys[row]}), d.toScreen.Apply({xs[col + 1], ys[row]}),
                               d.toScreen.Apply({xs[col + 1], ys[row + 1]}),
                               d.toScreen.Apply({xs[col], ys[row + 1]})};
            AddQuad(&tex, c, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, d.color, d.blend);
        }
}

// Each stored rectangle is already cut to its parent, so the top entry alone is the effective clip
// and popping restores the outer one.
void DrawList::PushClip(const PixelRect& rect) {
    PixelRect r = rect;
    if (r.w < 0) r.w = 0;
    if (r.h < 0) r.h = 0;
    if (!clipStack_.empty()) r = PixelRect::Intersect(clipStack_.back(), r);
    clipStack_.push_back(r);
}

void DrawList::PopClip() {
    if (clipStack_.empty()) {
        Log::Warning("DrawList::PopClip without a matching PushClip");
        return;
    }
    clipStack_.pop_back();
}

}  // namespace eng

namespace eng {
namespace {
Vec2 Perp(Vec2 v) {
    return {-v.y, v.x};
}
}  // namespace

// Each point gives two vertices, one on either side of the line, and each segment two triangles
// between the pairs of its ends. Neighbouring segments share a pair, which closes the joins.
void DrawList::AddPolyline(std::span<const Vec2> points, std::span<const float> widths,
                           std::span<const Color> colors, bool closed, BlendMode blend) {
    size_t n = points.size();
    if (n < 2 || widths.empty() || colors.empty()) return;
    DrawCommand& cmd = CommandFor(nullptr, blend);
    int32_t base = static_cast<int32_t>(vertices_.size());
    // Direction of the segment leaving each point (zero-length segments borrow a neighbour's).
    auto dirOut = [&](size_t i) -> Vec2 {
        // Steps over points that coincide with this one, closer than about 0.0001 pixels, and
        // yields a zero vector when no distinct point follows.
        for (size_t k = 1; k < n; ++k) {
            size_t j = closed ? (i + k) % n : i + k;
            if (!closed && j >= n) break;
            Vec2 d = points[j] - points[i];
            if (d.SqrLength() > 1e-8f) return d.Normalized();
        }
        return {};
    };
    auto dirIn = [&](size_t i) -> Vec2 {
        for (size_t k = 1; k < n; ++k) {
            if (!closed && k > i) break;
            size_t j = (i + n - k) % n;
            Vec2 d = points[i] - points[j];
            if (d.SqrLength() > 1e-8f) return d.Normalized();
        }
        return {};
    };
    for (size_t i = 0; i < n; ++i) {
        Vec2 in = dirIn(i), out = dirOut(i);
        // The ends of an open line have a segment on one side only and use its direction for both.
        if (in == Vec2{}) in = out;
        if (out == Vec2{}) out = in;
        Vec2 tangent = (in + out).Normalized();
        // A full reversal cancels the sum of the two directions, leaving no tangent to normalise.
        if (tangent == Vec2{}) tangent = out;
        Vec2 normal = Perp(tangent);
        float half = widths[std::min(i, widths.size() - 1)] * 0.5f;
        // Mitre: longer at sharp turns, limited so a hairpin does not spike.
        float cosHalf = std::fabs(Vec2::Dot(normal, Perp(out)));
        // A right-angle turn has cosHalf 0.71 and stretches half by 1.41. The floor of 0.5 is
        // reached at a turn of 120 degrees and caps the stretch at 2.
        float len = half / std::max(cosHalf, 0.5f);
        DrawVertex v;
        SetVertexColor(v, colors[std::min(i, colors.size() - 1)]);
        v.uv = {0, 0};
        v.pos = points[i] + normal * len;
        vertices_.push_back(v);
        v.pos = points[i] - normal * len;
        vertices_.push_back(v);
    }
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        // Point i owns vertices 2i and 2i + 1 after base; the modulo leads the last segment of a
        // closed line back to pair 0.
        int32_t a = base + static_cast<int32_t>(i * 2), b = base + static_cast<int32_t>(((i + 1) % n) * 2);
        for (int32_t k : {a, b, b + 1, a, b + 1, a + 1}) indices_.push_back(k);
    }
    cmd.indexCount += static_cast<uint32_t>(segments * 6);
}

}  // namespace eng
