#pragma once
// A small software painter for the interface pictures the game draws itself when no artist's
// picture is there: shapes given as signed distance functions, anti-aliased, composited over each
// other, in pixels with the origin at the top-left (y down, as textures are stored).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

class ShapePainter {
public:
    // Signed distance in pixels: negative inside the shape.
    using Distance = std::function<float(eng::Vec2)>;
    // Colour of the shape at a point (straight alpha).
    using Paint = std::function<eng::Color(eng::Vec2)>;

    ShapePainter(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Composites the shape over what is painted. `feather` is the width of the soft edge in
    // pixels (1 for a crisp anti-aliased edge, more for a shadow).
    void Fill(const Distance& shape, const Paint& paint, float feather = 1);
    void Fill(const Distance& shape, eng::Color color, float feather = 1);

    std::shared_ptr<eng::Texture> ToTexture(std::string name) const;

    // Distance to a box with rounded corners (`box` in pixels, x/y its top-left corner).
    static float RoundedBox(eng::Vec2 p, eng::Rect box, float radius);
    static float Circle(eng::Vec2 p, eng::Vec2 center, float radius);
    // Distance to a stroke of `width` from `a` to `b` with round ends.
    static float Segment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b, float width);
    // Top-to-bottom gradient over the rows `top` … `bottom`.
    static Paint Vertical(eng::Color topColor, eng::Color bottomColor, float top, float bottom);

private:
    int width_, height_;
    std::vector<eng::Color> pixels_;
};
