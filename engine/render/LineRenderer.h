#pragma once
// A line through a list of points, in world space (or the object's local space), with a width
// and a colour that run from the start to the end along its length.
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
    const std::vector<Vec3>& positions() const { return positions_; }

    // Widths in world units.
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    void SetEndWidth(float w) { endWidth_ = w; }
    void SetWidth(float w) { startWidth_ = endWidth_ = w; }
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    void SetEndColor(Color c) { endColor_ = c; }
    void SetColor(Color c) { startColor_ = endColor_ = c; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool v) { useWorldSpace_ = v; }
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }

    void Draw(const RenderContext& ctx, const Affine& localToWorld) override;

private:
    std::vector<Vec3> positions_;
    float startWidth_ = 0.1f, endWidth_ = 0.1f, widthMultiplier_ = 1;
    Color startColor_ = Color::White(), endColor_ = Color::White();
    bool useWorldSpace_ = true;
    bool loop_ = false;
    std::vector<Vec2> screen_;
    std::vector<float> widths_;
    std::vector<Color> colors_;
};

}  // namespace eng
