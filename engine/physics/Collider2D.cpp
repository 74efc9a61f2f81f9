/*
 * Ties collider components to the physics world. Enabling adds the collider and disabling removes
 * it; a null proxy_ is treated throughout as not taking part in physics. Setters store their value
 * and mark the shape dirty instead of rebuilding it, and the geometric queries call SyncIfMoved
 * before reading fixtures. Each shape's BuildGeometry turns its local outline into the body's
 * space.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/PhysicsShapes.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// Length of the longer image of the unit axes: how much a circle grows under `m`.
float MaxScale(const Affine& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

detail::ShapeGeometry Outline(const Affine& toBody, Vec2 offset, const std::vector<Vec2>& points,
                              detail::ShapeGeometry::Kind kind) {
    detail::ShapeGeometry g;
    g.kind = kind;
    g.points.reserve(points.size());
    // The offset is added before the transform, so it scales and turns along with the points.
    for (Vec2 p : points) g.points.push_back(toBody.Apply(p + offset));
    return g;
}

}  // namespace

Collider2D::~Collider2D() {
    // Normally gone in OnDisable; this covers an object freed without its callbacks.
    if (proxy_)
        gameObject()->world().physics().RemoveCollider(*this, false);
}

void Collider2D::OnEnable() {
    gameObject()->world().physics().AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (proxy_)
        gameObject()->world().physics().RemoveCollider(*this, true);
}

void Collider2D::ShapeChanged() {
    // Without a proxy there is no shape to mark; the new value simply waits in its field for
    // BuildGeometry.
    if (!proxy_) return;
    proxy_->shapeDirty = true;
    proxy_->world->MarkShapeDirty(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return proxy_ ? proxy_->body->rigidbody : nullptr;
}

bool Collider2D::inWorld() const {
    // Having a proxy is not enough, since the body behind it can be disabled.
    return proxy_ && proxy_->body->body->IsEnabled();
}

Vec2 Collider2D::ClosestPoint(Vec2 point) const {
    if (!proxy_) return point;
    proxy_->world->SyncIfMoved();
    // With nothing to measure against, the query point itself is the answer, just as for a
    // collider outside physics.
    if (proxy_->fixtures.empty()) return point;
    b2Vec2 best(point.x, point.y);
    // Starts at the largest float so that the first measured fixture replaces it.
    float bestDistance = std::numeric_limits<float>::max();
    for (const b2Fixture* f : proxy_->fixtures) {
        b2Vec2 nearest;
        float d = detail::ClosestPointOnFixture(f, b2Vec2(point.x, point.y), nearest);
        if (d < bestDistance) {
            bestDistance = d;
            best = nearest;
        }
        // At zero or below the point touches or lies inside this fixture, so no other can be
        // nearer.
        if (d <= 0) break;
    }
    return {best.x, best.y};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!proxy_) return false;
    proxy_->world->SyncIfMoved();
    return std::any_of(proxy_->fixtures.begin(), proxy_->fixtures.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(b2Vec2(point.x, point.y)); });
}

Rect Collider2D::bounds() const {
    Vec2 at = transform().position().xy();
    if (proxy_) proxy_->world->SyncIfMoved();
    // Falls back to an empty rectangle at the object's position.
    if (!proxy_ || proxy_->fixtures.empty()) return {at.x, at.y, 0, 0};
    b2AABB box;
    const b2Fixture* first = proxy_->fixtures.front();
    // Seeded from the first fixture, because a default b2AABB holds no defined values to combine
    // with.
    first->GetShape()->ComputeAABB(&box, first->GetBody()->GetTransform(), 0);
    for (const b2Fixture* f : proxy_->fixtures) {
        b2AABB one;
        f->GetShape()->ComputeAABB(&one, f->GetBody()->GetTransform(), 0);
        box.Combine(one);
    }
    // Box2D gives two corners while Rect takes a corner and a size: (1, 2) to (4, 6) becomes 1, 2,
    // 3, 4.
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

// ---- shapes ----

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildGeometry(const Affine& toBody, std::vector<detail::ShapeGeometry>& out) const {
    detail::ShapeGeometry g;
    g.kind = detail::ShapeGeometry::Kind::Circle;
    g.center = toBody.Apply(offset());
    // The shape stays a circle under uneven scaling, using the larger factor: radius 0.5 scaled by
    // 2 and 3 becomes 1.5.
    g.radius = radius_ * MaxScale(toBody);
    out.push_back(std::move(g));
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildGeometry(const Affine& toBody, std::vector<detail::ShapeGeometry>& out) const {
    // Half extents around the offset, with the sign of the size ignored: (2, -1) gives corners
    // from (-1, -0.5) to (1, 0.5).
    float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    out.push_back(Outline(toBody, offset(), {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}},
                          detail::ShapeGeometry::Kind::Polygon));
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    // Unlike the scalar setters this does not compare first, so setting equal points still marks
    // the shape dirty.
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildGeometry(const Affine& toBody, std::vector<detail::ShapeGeometry>& out) const {
    out.push_back(Outline(toBody, offset(), points_, detail::ShapeGeometry::Kind::Polygon));
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildGeometry(const Affine& toBody, std::vector<detail::ShapeGeometry>& out) const {
    // Same transform as for a polygon; only the kind differs.
    out.push_back(Outline(toBody, offset(), points_, detail::ShapeGeometry::Kind::Polyline));
}

}  // namespace eng
