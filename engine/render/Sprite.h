#pragma once
// A sprite: a sub-rectangle of a texture with a pivot, a size in world units and an optional
// 9-slice border.
//
// Conventions: `rect` is in texture pixels with a top-left origin (as the PNG is stored); `pivot`
// is normalised within the rect with (0,0) at the bottom-left and (0.5,0.5) at the centre (world
// y points up); `border` is in pixels, (left, bottom, right, top).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

// Integer rectangle in pixels, top-left origin (texture space or screen space).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    constexpr bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    // Overlap of two rectangles (empty when they do not touch).
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
};

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// How a sprite is made; defaults give the whole texture, centred, 100 pixels per unit.
struct SpriteDef {
    PixelRect rect{0, 0, -1, -1};  // negative size: the whole texture
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    SpriteBorder border{};
    std::string name;  // defaults to the texture's name
};

class Sprite {
public:
    // Null when `texture` is null. The rect is clipped to the texture; pixelsPerUnit <= 0 becomes 100.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const SpriteDef& def = {});

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const PixelRect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& border() const { return border_; }

    // Size in world units (rect / pixelsPerUnit).
    Vec2 size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }
    // Local bounds in world units around the pivot (x, y = lower-left).
    Rect bounds() const;
    // Texture coordinates of the rect: uvMin top-left, uvMax bottom-right (0..1).
    Vec2 uvMin() const { return uvMin_; }
    Vec2 uvMax() const { return uvMax_; }
    // Alpha 0..1 at a point given in rect pixels from the sprite's bottom-left (UI hit filter).
    float AlphaAt(float px, float py) const;

private:
    Sprite() = default;
    std::string name_;
    std::shared_ptr<Texture> texture_;
    PixelRect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
    Vec2 uvMin_, uvMax_{1, 1};
};

}  // namespace eng
