#pragma once
// Triangles a UI element emits, in its local space (canvas units, y up), grouped by texture.
// The canvas turns them into draw-list triangles in screen pixels.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Texture;

struct UIVertex {
    Vec2 position;
    Vec2 uv;  // v down, as textures are stored
    Color color;
};

class UIMesh {
public:
    struct Batch {
        const Texture* texture = nullptr;  // null: plain colour
        std::vector<UIVertex> vertices;
        std::vector<int32_t> indices;
    };

    Batch& For(const Texture* texture);
    // Axis-aligned quad from `min` to `max` with uv from `uvMin` (at min.x, max.y: top-left) to
    // `uvMax` (bottom-right).
    void AddQuad(const Texture* texture, Vec2 min, Vec2 max, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color);
    // Convex polygon as a fan from the first vertex.
    void AddFan(const Texture* texture, const std::vector<UIVertex>& polygon);
    void Clear() { batches_.clear(); }
    bool empty() const { return batches_.empty(); }
    std::vector<Batch>& batches() { return batches_; }
    const std::vector<Batch>& batches() const { return batches_; }
    size_t TriangleCount() const;

private:
    std::vector<Batch> batches_;
};

}  // namespace eng
