#pragma once
// A fading trail behind a moving object: it drops a point whenever the object has moved
// `minVertexDistance`, and each point lives `time` game seconds; width and colour run from the
// start (at the object) to the end (the oldest point).
#include <deque>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class TrailRenderer : public Renderer {
public:
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    void SetEndWidth(float w) { endWidth_ = w; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    void SetEndColor(Color c) { endColor_ = c; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool v) { emitting_ = v; }
    // Forgets every point (after a jump, so no streak crosses the screen).
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override { Clear(); }
    void LateUpdate() override;
    void Draw(const RenderContext& ctx, const Affine& localToWorld) override;

private:
    struct Point {
        Vec2 pos;
        double born;
    };
    void Expire(double now);

    float time_ = 5, startWidth_ = 1, endWidth_ = 0, minVertexDistance_ = 0.1f;
    Color startColor_ = Color::White(), endColor_ = Color::White();
    bool emitting_ = true;
    std::deque<Point> points_;  // newest first
    std::vector<Vec2> screen_;
    std::vector<float> widths_;
    std::vector<Color> colors_;
};

}  // namespace eng
