/*
 * Paints smooth-edged shapes into a colour buffer in memory and copies the result into a texture.
 * A shape is a function giving the signed distance from a point to its edge in pixels, negative
 * inside. Fill turns that distance into coverage and blends the paint over what is there, so later
 * shapes cover earlier ones. The static helpers supply common distances and a gradient paint.
 */
#include "scenes/ShapePainter.h"

#include <algorithm>
#include <cmath>

// Sizes below 1 become 1. The buffer is sized from the clamped members, so both must be declared
// before it.
ShapePainter::ShapePainter(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), eng::Color::Clear()) {}

void ShapePainter::Fill(const Distance& shape, const Paint& paint, float feather) {
    // The lower limit keeps the division below away from zero.
    const float f = std::max(feather, 0.01f);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const eng::Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The fade is centred on the edge. With a feather of 1, distance -0.5 gives full
            // coverage, 0 gives half and 0.5 gives none.
            const float coverage = eng::Clamp01(0.5f - shape(p) / f);
            if (coverage <= 0) continue;
            eng::Color src = paint(p);
            src.a *= coverage;
            eng::Color& dst =
                pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
            const float outA = src.a + dst.a * (1 - src.a);
            // Clear paint on a clear pixel would make mix divide by zero.
            if (outA <= 0) continue;
            auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / outA; };
            // Colours are stored without alpha multiplied in. Half-opaque paint over a half-opaque
            // pixel gives alpha 0.75, with the new colour weighing two thirds.
            dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
        }
    }
}

void ShapePainter::Fill(const Distance& shape, eng::Color color, float feather) {
    Fill(
        shape, [color](eng::Vec2) { return color; }, feather);
}

std::shared_ptr<eng::Texture> ShapePainter::ToTexture(std::string name) const {
    std::vector<uint8_t> rgba(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const uint32_t c = pixels_[i].ToRGBA8();
        // Red is in the top byte; shifting gives R, G, B, A order on any processor.
        rgba[i * 4 + 0] = static_cast<uint8_t>(c >> 24);
        rgba[i * 4 + 1] = static_cast<uint8_t>(c >> 16);
        rgba[i * 4 + 2] = static_cast<uint8_t>(c >> 8);
        rgba[i * 4 + 3] = static_cast<uint8_t>(c);
    }
    return eng::Texture::Create(width_, height_, rgba.data(), std::move(name));
}

float ShapePainter::RoundedBox(eng::Vec2 p, eng::Rect box, float radius) {
    const eng::Vec2 c = box.Center();
    // A radius over half the shorter side is cut to that half.
    const float r = std::min({radius, box.width * 0.5f, box.height * 0.5f});
    const float qx = std::fabs(p.x - c.x) - (box.width * 0.5f - r);
    const float qy = std::fabs(p.y - c.y) - (box.height * 0.5f - r);
    const float outside =
        std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    // At the centre of a 28 × 36 box with radius 5, qx = -9 and qy = -13, so the result is -9 - 5
    // = -14, the distance to the nearest side.
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float ShapePainter::Circle(eng::Vec2 p, eng::Vec2 center, float radius) {
    return eng::Vec2::Distance(p, center) - radius;
}

float ShapePainter::Segment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b, float width) {
    const eng::Vec2 ab = b - a;
    const float len2 = ab.SqrLength();
    // Clamping gives the line round ends. If both ends coincide, t is 0 and the shape is a dot.
    const float t = len2 > 0 ? eng::Clamp01(eng::Vec2::Dot(p - a, ab) / len2) : 0.0f;
    return eng::Vec2::Distance(p, a + ab * t) - width * 0.5f;
}

ShapePainter::Paint ShapePainter::Vertical(eng::Color topColor, eng::Color bottomColor, float top,
                                           float bottom) {
    // At least 1, so equal or reversed limits give a sharp step instead of a division by zero.
    const float span = std::max(bottom - top, 1.0f);
    return [=](eng::Vec2 p) {
        return eng::Color::Lerp(topColor, bottomColor, eng::Clamp01((p.y - top) / span));
    };
}
