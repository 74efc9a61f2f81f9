/*
 * Draws a list of points as one polyline, giving each point a screen position, a width in pixels
 * and a colour. Out-of-range indices are ignored on writing and read as a zero vector.
 */
#include "engine/render/LineRenderer.h"

namespace eng {

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions_[index] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vec3{};
}

void LineRenderer::Draw(const RenderContext& ctx, const Affine& localToWorld) {
    size_t n = positions_.size();
    if (n < 2) return;
    Affine toScreen = useWorldSpace_ ? ctx.worldToScreen : ctx.worldToScreen * localToWorld;
    // These buffers are members so that their storage is reused from one draw to the next.
    screen_.resize(n);
    widths_.resize(n);
    colors_.resize(n);
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += (positions_[i].xy() - positions_[i - 1].xy()).Length();
    float run = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) run += (positions_[i].xy() - positions_[i - 1].xy()).Length();
        // Blends by distance, not by index: points at x = 0, 1 and 4 get t = 0, 0.25 and 1. When
        // all points coincide the index is used, which avoids dividing by zero.
        float t = total > 0 ? run / total : static_cast<float>(i) / static_cast<float>(n - 1);
        screen_[i] = toScreen.Apply(positions_[i].xy());
        widths_[i] = Lerp(startWidth_, endWidth_, t) * widthMultiplier_ * ctx.pixelsPerUnit;
        colors_[i] = Color::Lerp(startColor_, endColor_, t);
    }
    ctx.list.AddPolyline(screen_, widths_, colors_, loop_);
}

}  // namespace eng
