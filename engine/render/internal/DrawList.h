#pragma once
// One frame's picture as a list of textured, vertex-coloured triangles in screen pixels (origin
// top-left, y down). Every backend draws the same list, so what a test reads from the headless
// renderer is what the window shows.
//
// Triangles are grouped into commands; a new command starts whenever the texture, the clip
// rectangle or the blend mode changes. Commands are drawn in order, painter's style.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

enum class BlendMode : uint8_t {
    Alpha,     // src*a + dst*(1-a) (straight alpha)
    Additive,  // src*a + dst
    Multiply,  // src*dst
    Opaque,    // src
};

// Same layout as SDL_Vertex, so the SDL backends hand the array over unchanged.
struct DrawVertex {
    Vec2 pos;  // screen pixels
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Vec2 uv;  // texture coordinates 0..1, (0,0) the texture's top-left
};
static_assert(sizeof(DrawVertex) == 20);

inline void SetVertexColor(DrawVertex& v, Color c) {
    auto q = [](float f) { return static_cast<uint8_t>(Clamp01(f) * 255.0f + 0.5f); };
    v.r = q(c.r);
    v.g = q(c.g);
    v.b = q(c.b);
    v.a = q(c.a);
}
inline DrawVertex MakeVertex(Vec2 pos, Vec2 uv, Color c) {
    DrawVertex v;
    v.pos = pos;
    v.uv = uv;
    SetVertexColor(v, c);
    return v;
}

struct DrawCommand {
    std::shared_ptr<Texture> texture;  // never null (white when untextured)
    BlendMode blend = BlendMode::Alpha;
    bool clipped = false;
    PixelRect clip;  // screen pixels, when `clipped`
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// A sprite stretched over a local rectangle, for sprite renderers and UI images alike.
struct SpriteDraw {
    const Sprite* sprite = nullptr;  // null: a white rectangle
    Affine toScreen;                 // local units (y up) → screen pixels
    bool useRect = false;            // false: the sprite's own bounds around its pivot
    Rect rect;                       // local rectangle to fill (lower-left + size), when `useRect`
    Color color = Color::White();
    bool flipX = false, flipY = false;
    bool sliced = false;    // 9-slice with the sprite's border
    float borderScale = 1;  // local units per border pixel when `sliced`
    BlendMode blend = BlendMode::Alpha;
};

class DrawList {
public:
    void Clear();
    // Screen size the list was built for and the colour the frame is cleared to first.
    void SetScreen(int width, int height) {
        width_ = width;
        height_ = height;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    void SetClearColor(Color c) {
        clearColor_ = c;
        hasClear_ = true;
    }
    Color clearColor() const { return clearColor_; }
    bool hasClearColor() const { return hasClear_; }

    // Vertices, then triangles as index triples into `vertices` (relative to its first element).
    // Null texture: white.
    void AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                      std::span<const int32_t> indices, BlendMode blend = BlendMode::Alpha);
    // Quad with corners in order top-left, top-right, bottom-right, bottom-left (screen pixels)
    // and the texture rectangle uvMin (top-left) .. uvMax (bottom-right). Quads wholly outside
    // the clip rectangle (or the screen, when its size is set) and invisible ones are dropped.
    void AddQuad(const Texture* texture, const Vec2 corners[4], Vec2 uvMin, Vec2 uvMax, Color color,
                 BlendMode blend = BlendMode::Alpha);
    // Axis-aligned filled rectangle in screen pixels (x, y top-left).
    void AddRectFilled(float x, float y, float w, float h, Color color, BlendMode blend = BlendMode::Alpha);
    void AddSprite(const SpriteDraw& draw);
    // A polyline as a band of triangles: width (pixels) and colour per point, mitred joins.
    // Sizes of `widths` and `colors` must match `points` (shorter spans repeat their last value).
    void AddPolyline(std::span<const Vec2> points, std::span<const float> widths,
                     std::span<const Color> colors, bool closed = false, BlendMode blend = BlendMode::Alpha);
    void AddSprite(const Sprite& sprite, const Affine& toScreen, Color color = Color::White(),
                   bool flipX = false, bool flipY = false);

    // Clip rectangles nest: a pushed rectangle is intersected with the current one.
    void PushClip(const PixelRect& rect);
    void PopClip();
    bool hasClip() const { return !clipStack_.empty(); }
    PixelRect currentClip() const { return clipStack_.empty() ? PixelRect{} : clipStack_.back(); }

    // Low level: reserve room and get a command for `texture` to append to directly. Indices the
    // caller appends are absolute (offset by `vertexBase`).
    DrawCommand& CommandFor(const Texture* texture, BlendMode blend);
    std::vector<DrawVertex>& mutableVertices() { return vertices_; }
    std::vector<int32_t>& mutableIndices() { return indices_; }

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t triangleCount() const { return indices_.size() / 3; }

private:
    bool OutsideView(const Vec2 corners[4]) const;
    void AddSlicedSprite(const SpriteDraw& d, const Sprite& s, Rect r);

    int width_ = 0, height_ = 0;
    Color clearColor_ = Color::Black();
    bool hasClear_ = false;
    std::vector<DrawVertex> vertices_;
    std::vector<int32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<PixelRect> clipStack_;
};

}  // namespace eng
