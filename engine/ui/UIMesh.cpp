/*
 * Collects triangles in the order they are emitted. A quad or fan joins the last batch if the
 * texture matches, else opens a new one; earlier batches are not searched, so textures A, B, A
 * give three batches and the drawing order is kept.
 */
#include "engine/ui/UIMesh.h"

namespace eng {

UIMesh::Batch& UIMesh::For(const Texture* texture) {
    if (batches_.empty() || batches_.back().texture != texture) {
        batches_.push_back({});
        batches_.back().texture = texture;
    }
    return batches_.back();
}

void UIMesh::AddQuad(const Texture* texture, Vec2 min, Vec2 max, Vec2 uvTL, Vec2 uvBR, Color color) {
    Batch& b = For(texture);
    // Indices count from the batch's start, so its vertex count must be read before the new
    // corners are appended.
    auto base = static_cast<int32_t>(b.vertices.size());
    b.vertices.push_back({{min.x, max.y}, uvTL, color});
    b.vertices.push_back({{max.x, max.y}, {uvBR.x, uvTL.y}, color});
    b.vertices.push_back({{max.x, min.y}, uvBR, color});
    b.vertices.push_back({{min.x, min.y}, {uvTL.x, uvBR.y}, color});
    for (int32_t i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + i);
}

void UIMesh::AddFan(const Texture* texture, const std::vector<UIVertex>& polygon) {
    if (polygon.size() < 3) return;
    Batch& b = For(texture);
    auto base = static_cast<int32_t>(b.vertices.size());
    b.vertices.insert(b.vertices.end(), polygon.begin(), polygon.end());
    // Five vertices give three triangles: (0, 1, 2), (0, 2, 3) and (0, 3, 4), each shifted by
    // base.
    for (int32_t i = 1; i + 1 < static_cast<int32_t>(polygon.size()); ++i) {
        b.indices.push_back(base);
        b.indices.push_back(base + i);
        b.indices.push_back(base + i + 1);
    }
}

size_t UIMesh::TriangleCount() const {
    size_t n = 0;
    for (auto& b : batches_) n += b.indices.size() / 3;
    return n;
}

}  // namespace eng
