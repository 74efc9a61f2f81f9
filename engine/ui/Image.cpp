/*
 * Turns a sprite and a rectangle into triangles. Populate picks one of four ways to draw, and each
 * works inside DrawnRect, so the aspect ratio is settled before any geometry is built. Partial
 * fills are first shaped in a unit square with y up, then mapped to positions and texture
 * coordinates together, which uncovers the picture instead of squeezing it. The alpha touch test
 * uses the same DrawnRect, so it follows what is on screen.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Without a sprite the defaults stand: no texture and the full 0 to 1 range, which draws plain
// colour.
struct Frame {
    const Texture* texture = nullptr;
    Vec2 uvMin{0, 0}, uvMax{1, 1};  // top-left, bottom-right
};

Frame FrameOf(const Sprite* s) {
    if (!s) return {};
    return {s->texture().get(), s->uvMin(), s->uvMax()};
}

// A point of the unit square (y up) mapped onto the rectangle and the sprite's texture part.
UIVertex Map(Vec2 q, Rect r, const Frame& f, Color c) {
    // Texture v runs downwards while q.y runs upwards, so v starts at uvMax.y for q.y = 0 and ends
    // at uvMin.y for q.y = 1.
    return {{r.x + q.x * r.width, r.y + q.y * r.height},
            {Lerp(f.uvMin.x, f.uvMax.x, q.x), Lerp(f.uvMax.y, f.uvMin.y, q.y)},
            c};
}

float Wrap360(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360 : deg;
}

// Where a ray from `c` at `deg` leaves the unit square.
Vec2 RayExit(Vec2 c, float deg) {
    Vec2 d{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)};
    float t = 1e9f;
    // A ray almost parallel to a pair of sides never meets them usefully, and dividing by so small
    // a number would blow up. Of the sides that lie ahead, the nearest wins.
    if (std::fabs(d.x) > 1e-6f) {
        float tx = ((d.x > 0 ? 1.0f : 0.0f) - c.x) / d.x;
        if (tx > 1e-6f) t = std::min(t, tx);
    }
    if (std::fabs(d.y) > 1e-6f) {
        float ty = ((d.y > 0 ? 1.0f : 0.0f) - c.y) / d.y;
        if (ty > 1e-6f) t = std::min(t, ty);
    }
    // No side lies ahead when the centre is on the border and the ray points outwards; the result
    // is then the centre itself.
    if (t > 1e8f) t = 0;
    return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

// The part of the unit square swept from `start` by `sweep` degrees (negative: clockwise) around
// `c`, as a fan from `c`.
std::vector<Vec2> Wedge(Vec2 c, float start, float sweep) {
    std::vector<Vec2> poly{c, RayExit(c, start)};
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 k : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        // A centre that sits on a corner has no direction to that corner.
        if (Vec2::Distance(k, c) < 1e-6f) continue;
        float a = std::atan2(k.y - c.y, k.x - c.x) * kRad2Deg;
        // Degrees travelled from the start, in the direction of the sweep, before the corner is
        // reached. From the middle, with start 90 and sweep -90, the corner (1, 1) lies at 45 and
        // gives 45, so the outline is centre, (0.5, 1), (1, 1), (1, 0.5).
        float u = sweep < 0 ? Wrap360(start - a) : Wrap360(a - start);
        // The margins drop corners that the first or last ray already hits, which would add a
        // duplicate point.
        if (u > 1e-4f && u < std::fabs(sweep) - 1e-4f) corners.push_back({u, k});
    }
    // The fan joins neighbouring points, so corners must come in the order the sweep meets them or
    // triangles would overlap.
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& k : corners) poly.push_back(k.second);
    poly.push_back(RayExit(c, start + sweep));
    return poly;
}

}  // namespace

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 0.5 canvas units per pixel.
// A missing sprite or canvas counts as 100, and a sprite value of 0 or less gives 1.
float Image::SpriteUnitsPerPixel(const Canvas* c) const {
    float ppu = sprite ? sprite->pixelsPerUnit() : 100;
    float ref = c ? c->referencePixelsPerUnit : 100;
    return ppu > 0 ? ref / ppu : 1;
}

Vec2 Image::NativeSize() const {
    if (!sprite) return {};
    float s = SpriteUnitsPerPixel(canvas());
    return {static_cast<float>(sprite->rect().w) * s, static_cast<float>(sprite->rect().h) * s};
}

void Image::SetNativeSize() {
    if (sprite) rectTransform().SetSizeDelta(NativeSize());
}

Vec2 Image::PreferredSize() const {
    return NativeSize();
}

Rect Image::DrawnRect() const {
    Rect r = rectTransform().rect();
    // Sliced images ignore preserveAspect, and the height checks keep both ratios below from
    // dividing by zero.
    if (!preserveAspect || !sprite || type == Type::Sliced || sprite->rect().h <= 0 || r.height <= 0)
        return r;
    float spriteRatio = static_cast<float>(sprite->rect().w) / static_cast<float>(sprite->rect().h);
    Vec2 pivot = rectTransform().pivot();
    // The pivot decides how the unused room is split. A square sprite in a 200 by 100 rectangle
    // becomes 100 wide, and with pivot 0.5 it moves 50 to the right.
    if (r.width / r.height > spriteRatio) {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::Populate(UIMesh& mesh, const Canvas& canvas) {
    Rect r = DrawnRect();
    Color c = DrawColor();
    // The order sets priority: a grid material is only looked at once slicing and partial filling
    // are ruled out. A sliced image without a border and a filled one at 1 or more fall through to
    // the cases below.
    if (type == Type::Sliced && sprite && !sprite->border().IsZero())
        return PopulateSliced(mesh, r, c, SpriteUnitsPerPixel(&canvas));
    if (type == Type::Filled && fillAmount < 1) return PopulateFilled(mesh, r, c);
    if (material && material->shader() == "Custom/Grid") return PopulateGrid(mesh, r, c);
    Frame f = FrameOf(sprite.get());
    mesh.AddQuad(f.texture, {r.x, r.y}, {r.x + r.width, r.y + r.height}, f.uvMin, f.uvMax, c);
}

void Image::PopulateSliced(UIMesh& mesh, Rect r, Color c, float unitsPerPixel) const {
    Frame f = FrameOf(sprite.get());
    const SpriteBorder& b = sprite->border();
    // The floor keeps a zero or negative multiplier from dividing by zero or turning the border
    // inside out.
    float s = unitsPerPixel / std::max(0.001f, pixelsPerUnitMultiplier);
    float left = b.left * s, right = b.right * s, bottom = b.bottom * s, top = b.top * s;
    if (left + right > r.width && left + right > 0) {  // too narrow: borders shrink together
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving no middle.
        // Only positions shrink; the texture coordinates below keep the full border, so its
        // picture is squeezed, not cut.
        float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    // Texture coordinates span the whole texture, not just the sprite's part, so border pixels are
    // divided by the texture's size.
    float tw = static_cast<float>(sprite->texture()->width()),
          th = static_cast<float>(sprite->texture()->height());
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    float us[4] = {f.uvMin.x, f.uvMin.x + b.left / tw, f.uvMax.x - b.right / tw, f.uvMax.x};
    float vs[4] = {f.uvMax.y, f.uvMax.y - b.bottom / th, f.uvMin.y + b.top / th, f.uvMin.y};  // at ys
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Columns or rows without extent, such as a missing border side, add no quads.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            // AddQuad takes the top-left texture corner before the bottom-right one, and vs falls
            // as ys rises, hence j + 1 first.
            mesh.AddQuad(f.texture, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]},
                         {us[i + 1], vs[j]}, c);
        }
}

void Image::PopulateGrid(UIMesh& mesh, Rect r, Color c) const {
    const int gx = std::max(1, material->GetInt("_GridX")), gy = std::max(1, material->GetInt("_GridY"));
    // The small addition keeps a product that rounding left just under a whole number from losing
    // a cell. Progress 0.5 on a 4 by 3 grid gives 6 cells: one whole row and 2 cells of the next.
    const int cells = static_cast<int>(std::floor(Clamp01(material->GetFloat("_Progress")) * gx * gy + 1e-4f));
    if (cells <= 0) return;
    Frame f = FrameOf(sprite.get());
    const int rows = cells / gx, rest = cells % gx;
    const float ch = r.height / static_cast<float>(gy), cw = r.width / static_cast<float>(gx);
    const float dv = (f.uvMax.y - f.uvMin.y) / static_cast<float>(gy), du = (f.uvMax.x - f.uvMin.x) / static_cast<float>(gx);
    const float top = r.y + r.height;
    // Whole rows from the top, then the cells of the row being filled from the left.
    if (rows > 0)
        mesh.AddQuad(f.texture, {r.x, top - ch * static_cast<float>(rows)}, {r.x + r.width, top}, f.uvMin,
                     {f.uvMax.x, f.uvMin.y + dv * static_cast<float>(rows)}, c);
    if (rest > 0) {
        const float rowTop = top - ch * static_cast<float>(rows);
        // Going down the rectangle lowers y but raises v, so finished rows are subtracted from the
        // top and added to the texture coordinate.
        const float v0 = f.uvMin.y + dv * static_cast<float>(rows);
        mesh.AddQuad(f.texture, {r.x, rowTop - ch}, {r.x + cw * static_cast<float>(rest), rowTop}, {f.uvMin.x, v0},
                     {f.uvMin.x + du * static_cast<float>(rest), v0 + dv}, c);
    }
}

void Image::PopulateFilled(UIMesh& mesh, Rect r, Color c) const {
    float amount = Clamp01(fillAmount);
    if (amount <= 0) return;
    Frame f = FrameOf(sprite.get());
    std::vector<Vec2> square;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            // Filling from the right at 0.25 covers x from 0.75 to 1; an origin other than Right
            // fills from the left.
            float x0 = fillOrigin == Right ? 1 - amount : 0, x1 = fillOrigin == Right ? 1 : amount;
            square = {{x0, 0}, {x0, 1}, {x1, 1}, {x1, 0}};
            break;
        }
        case FillMethod::Vertical: {
            float y0 = fillOrigin == Top ? 1 - amount : 0, y1 = fillOrigin == Top ? 1 : amount;
            square = {{0, y0}, {0, y1}, {1, y1}, {1, y0}};
            break;
        }
        case FillMethod::Radial90: {
            // Both tables are indexed by the Origin90 values, so their order must match that enum.
            // The angles are where a clockwise sweep begins.
            static constexpr Vec2 kCenter[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kStartCw[4] = {90, 0, -90, 180};
            int o = std::clamp(fillOrigin, 0, 3);
            // Counter-clockwise starts at the opposite edge, so both directions cover the same
            // quarter when full. From the bottom left, clockwise runs from 90 down to 0 and the
            // other way from 0 up to 90.
            float start = fillClockwise ? kStartCw[o] : kStartCw[o] - 90;
            square = Wedge(kCenter[o], start, fillClockwise ? -90 * amount : 90 * amount);
            break;
        }
        case FillMethod::Radial180: {
            // The centres are the middles of the sides, in Origin180 order. Clockwise from the
            // bottom starts at 180, pointing left, and passes over the top to 0.
            static constexpr Vec2 kCenter[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kStartCw[4] = {180, 90, 0, -90};
            int o = std::clamp(fillOrigin, 0, 3);
            float start = fillClockwise ? kStartCw[o] : kStartCw[o] - 180;
            square = Wedge(kCenter[o], start, fillClockwise ? -180 * amount : 180 * amount);
            break;
        }
        case FillMethod::Radial360: {
            // Here the start points at the origin side itself, -90 being straight down, so the
            // direction changes only the sign of the sweep.
            static constexpr float kStart[4] = {-90, 0, 90, 180};
            int o = std::clamp(fillOrigin, 0, 3);
            square = Wedge({0.5f, 0.5f}, kStart[o], fillClockwise ? -360 * amount : 360 * amount);
            break;
        }
    }
    std::vector<UIVertex> poly;
    poly.reserve(square.size());
    for (Vec2 q : square) poly.push_back(Map(q, r, f, c));
    mesh.AddFan(f.texture, poly);
}

bool Image::IsRaycastLocationValid(Vec2 screen, Camera* eventCamera) {
    if (alphaHitTestMinimumThreshold > 0 && sprite) {
        Vec2 local;
        // A screen point that cannot be brought into local space counts as a miss.
        if (!rectTransform().ScreenToLocal(screen, local)) return false;
        Rect r = DrawnRect();
        if (r.width <= 0 || r.height <= 0) return false;
        float u = Clamp01((local.x - r.x) / r.width), v = Clamp01((local.y - r.y) / r.height);
        // The position within the drawn rectangle becomes a sprite pixel, with py counted from the
        // bottom.
        float px = u * static_cast<float>(sprite->rect().w), py = v * static_cast<float>(sprite->rect().h);
        if (sprite->AlphaAt(px, py) < alphaHitTestMinimumThreshold) return false;
    }
    // Passing the alpha test is not enough; the filters on the object can still refuse the touch.
    return Graphic::IsRaycastLocationValid(screen, eventCamera);
}

}  // namespace eng
