#pragma once
// 2D colliders: circle, box, polygon and edge. Lengths are world units before the Transform's scale.
//
// A collider is in the physics world while it is enabled on an active object; disabling it,
// deactivating or destroying its object takes it out (see Physics2D.h for what partners are told).
// Which body it rides on:
//   - the nearest enabled Rigidbody2D on its object or an ancestor (shapes are placed relative to
//     that body, so a tree of colliders moves as one);
//   - otherwise none: it is static, placed from its Transform (moves before its first physics
//     step only place it). Once game code moves the Transform after that, the object's colliders
//     get a body driven by the Transform (see Physics2D.h, "Moved colliders"). A collider that is
//     switched off and on again starts static, like a new one.
// Shapes are built at the next step or query, so set sizes right after AddComponent freely.
// The lossy scale of the Transform applies to every shape: boxes, polygons and edges take the full
// transform; a circle's radius grows with the larger of the two scale factors.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Rigidbody2D;

namespace detail {
struct ColliderProxy;
class PhysicsWorld;

// A collider's shape in the frame of the body it rides on; Box2D fixtures are made from these.
struct ShapeGeometry {
    enum class Kind { Circle, Polygon, Polyline };
    Kind kind = Kind::Circle;
    Vec2 center;               // circle
    float radius = 0;          // circle
    std::vector<Vec2> points;  // polygon (any simple outline) or polyline (open, two-sided)
};
}  // namespace detail

class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // Triggers report overlaps (OnTriggerEnter2D/Stay2D/Exit2D) and never push anything.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    const std::string& tag() const { return gameObject()->tag(); }
    bool CompareTag(std::string_view tag) const { return gameObject()->CompareTag(tag); }
    // The Rigidbody2D this collider rides on, or null (static or Transform-driven).
    Rigidbody2D* attachedRigidbody() const;
    // In the physics world now (enabled, on an active object, and its body simulated).
    bool inWorld() const;

    // The point of this collider nearest to `point` (world units); `point` itself when it lies
    // inside. Out of the world (disabled or inactive) there is no shape, and `point` comes back.
    Vec2 ClosestPoint(Vec2 point) const;
    bool OverlapPoint(Vec2 point) const;
    // World-space box around the shapes; an empty rect at the object's position when out of the world.
    Rect bounds() const;

    // The shapes, in the frame given by `toBody` (collider's Transform space → body space).
    virtual void BuildGeometry(const Affine& toBody, std::vector<detail::ShapeGeometry>& out) const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider2D() : Component(Kind::Collider) {}
    // Subclasses call this when their shape data changes; fixtures are rebuilt before the next
    // step or query.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;
    detail::ColliderProxy* proxy_ = nullptr;
    Vec2 offset_{};
    bool isTrigger_ = false;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    void BuildGeometry(const Affine& toBody, std::vector<detail::ShapeGeometry>& out) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    void BuildGeometry(const Affine& toBody, std::vector<detail::ShapeGeometry>& out) const override;

private:
    Vec2 size_{1, 1};
};

// One closed outline, convex or not (concave outlines and those over 8 corners are cut into
// triangles). Points are in the object's local space, before `offset`.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    void BuildGeometry(const Affine& toBody, std::vector<detail::ShapeGeometry>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line through the points, solid from both sides, with no inside.
class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    void BuildGeometry(const Affine& toBody, std::vector<detail::ShapeGeometry>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace eng
