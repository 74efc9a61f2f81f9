/*
 * LateUpdate stores the object's world positions with their game time and drops the outlived ones,
 * and Draw joins what is left into one polyline in screen pixels. The newest point stays at the
 * front, so expiry looks only at the back and the band starts at the object.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/World.h"

namespace eng {

void TrailRenderer::Expire(double now) {
    while (!points_.empty() && now - points_.back().born > time_) points_.pop_back();
}

void TrailRenderer::LateUpdate() {
    double now = gameObject()->world().time().time;
    Expire(now);
    if (!emitting_) return;
    Vec2 head = transform().position().xy();
    if (points_.empty() || Vec2::Distance(points_.front().pos, head) >= minVertexDistance_)
        points_.push_front({head, now});
}

void TrailRenderer::Draw(const RenderContext& ctx, const Affine& localToWorld) {
    if (time_ <= 0) return;
    double now = gameObject()->world().time().time;
    Vec2 head{localToWorld.tx, localToWorld.ty};
    screen_.clear();
    widths_.clear();
    colors_.clear();
    auto add = [&](Vec2 p, double born) {
        float t = Clamp01(static_cast<float>((now - born) / time_));
        screen_.push_back(ctx.worldToScreen.Apply(p));
        widths_.push_back(Lerp(startWidth_, endWidth_, t) * ctx.pixelsPerUnit);
        colors_.push_back(Color::Lerp(startColor_, endColor_, t));
    };
    // The head has to move minVertexDistance_ before it is stored, so it is added here to keep the
    // trail attached.
    if (emitting_) add(head, now);
    for (const Point& p : points_)
        if (now - p.born <= time_) add(p.pos, p.born);
    ctx.list.AddPolyline(screen_, widths_, colors_);
}

}  // namespace eng
