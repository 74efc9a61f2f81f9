// Ray casts and overlap queries of PhysicsWorld.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace eng::detail {
namespace {

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Box2D reports every fixture the ray crosses, sensors included: the filter decides.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(std::function<bool(const b2Fixture*)> accept, bool all)
        : accept_(std::move(accept)), all_(all) {}

    // Fixtures arrive in tree order, not by distance. In closest-only mode each accepted hit
    // replaces the last one: the ray is already clipped to that one, so the new hit cannot be
    // farther. With `all_` set the ray keeps its full length and the caller sorts.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!accept_(fixture)) return -1;  // ignore it and go on
        RaycastHit2D hit;
        hit.collider = ProxyOf(fixture)->collider;
        hit.point = {point.x, point.y};
        hit.normal = {normal.x, normal.y};
        hit.fraction = fraction;
        if (!all_) {
            hits_.assign(1, hit);
            return fraction;  // clip the ray here: only closer fixtures are reported from now on
        }
        hits_.push_back(hit);
        return 1;
    }
    std::vector<RaycastHit2D>& hits() { return hits_; }

private:
    std::function<bool(const b2Fixture*)> accept_;
    bool all_;
    std::vector<RaycastHit2D> hits_;
};

// Gathers the colliders whose fixtures pass the test. Box2D picks fixtures by their enlarged
// broad-phase boxes, so those it hands over are only candidates and the test has to check the real
// shape.
class AreaCollector final : public b2QueryCallback {
public:
    AreaCollector(std::function<bool(const b2Fixture*)> test, bool firstOnly)
        : test_(std::move(test)), firstOnly_(firstOnly) {}

    bool ReportFixture(b2Fixture* fixture) override {
        if (!test_(fixture)) return true;
        Collider2D* c = ProxyOf(fixture)->collider;
        // A collider cut into several fixtures can come up more than once; it is listed once.
        if (std::find(found_.begin(), found_.end(), c) == found_.end()) found_.push_back(c);
        return !firstOnly_;
    }
    std::vector<Collider2D*>& found() { return found_; }

private:
    std::function<bool(const b2Fixture*)> test_;
    bool firstOnly_;
    std::vector<Collider2D*> found_;
};

}  // namespace

bool PhysicsWorld::Accepts(const b2Fixture* f, int layerMask, bool queryTriggers) const {
    if (f->IsSensor() && !queryTriggers) return false;
    const ColliderProxy* c = ProxyOf(f);
    // A mask of 5 (binary 101) accepts layers 0 and 2. The shift is done on an unsigned value so
    // that a mask with its top bit set does not drag the sign along.
    return (static_cast<unsigned>(layerMask) >> LayerOf(c->object)) & 1u;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                   bool queryTriggers) {
    std::vector<RaycastHit2D> hits = CastRay(origin, direction, distance, layerMask, queryTriggers, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                                   bool queryTriggers) {
    return CastRay(origin, direction, distance, layerMask, queryTriggers, false);
}

// Works in two passes: colliders containing the origin come first at distance 0, then Box2D's ray
// adds the others by rising distance. The result is therefore sorted, and its front is the closest
// hit that Raycast returns.
std::vector<RaycastHit2D> PhysicsWorld::CastRay(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                                bool queryTriggers, bool closestOnly) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        Log::Warning("Physics2D: ray cast with a position, direction or distance that is not a number");
        return {};
    }
    float length = direction.Length();
    // Too short to give a direction; stopping here also keeps the division below away from zero.
    if (length < 1e-6f) return {};
    Vec2 dir = direction / length;
    // Infinity becomes kMaxRayDistance and a negative distance becomes 0, which leaves just the
    // test at the origin. NaN would pass through the clamp, hence the check above.
    float reach = std::clamp(distance, 0.0f, Physics2D::kMaxRayDistance);
    SyncIfMoved();

    // A ray that starts inside a collider hits it where it starts.
    std::vector<RaycastHit2D> hits;
    // Box2D's own ray test does not report a circle or polygon that the ray starts within, so
    // these need a separate query.
    for (Collider2D* c : OverlapPoint(origin, layerMask, queryTriggers, closestOnly))
        hits.push_back({c, origin, -dir, 0, 0});
    // Nothing can be closer than distance 0, so one hit at the origin settles a closest-only cast.
    if ((closestOnly && !hits.empty()) || reach <= 0) return hits;

    RayCollector ray([&](const b2Fixture* f) { return Accepts(f, layerMask, queryTriggers); }, !closestOnly);
    b2Vec2 p1(origin.x, origin.y);
    b2Vec2 p2(origin.x + dir.x * reach, origin.y + dir.y * reach);
    world2d_.RayCast(&ray, p1, p2);
    std::vector<RaycastHit2D>& found = ray.hits();
    // After sorting, the first entry of a collider is its nearest fixture, which is the one the
    // loop below keeps.
    std::stable_sort(found.begin(), found.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    for (RaycastHit2D& h : found) {
        // A collider made of several fixtures is reported once, at its nearest one.
        bool seen = std::any_of(hits.begin(), hits.end(),
                                [&](const RaycastHit2D& k) { return k.collider == h.collider; });
        if (seen) continue;
        // Fractions refer to the full ray from p1 to p2, even after clipping. Direction (3, 4)
        // with distance 10 is scaled to (0.6, 0.8), so p2 lies (6, 8) from the origin and a hit at
        // fraction 0.25 has distance 2.5.
        h.distance = h.fraction * reach;
        hits.push_back(h);
    }
    return hits;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, int layerMask, bool queryTriggers,
                                                    bool firstOnly) {
    if (!Finite(point)) return {};
    SyncIfMoved();
    b2Vec2 p(point.x, point.y);
    AreaCollector area(
        [&](const b2Fixture* f) { return Accepts(f, layerMask, queryTriggers) && f->TestPoint(p); },
        firstOnly);
    // The small box only finds candidates; TestPoint decides. Box2D's edge and chain shapes have
    // no inside, so TestPoint is false for them.
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    world2d_.QueryAABB(&area, box);
    return std::move(area.found());
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask,
                                                     bool queryTriggers, bool firstOnly) {
    if (!Finite(center) || !std::isfinite(radius)) return {};
    // A circle without area is treated as a point instead of being handed to the shape test.
    if (radius <= 0) return OverlapPoint(center, layerMask, queryTriggers, firstOnly);
    SyncIfMoved();
    // The circle's centre is already in world coordinates, so it is paired with an identity
    // transform, while each fixture's shape is placed by its body's transform.
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    AreaCollector area(
        [&](const b2Fixture* f) {
            return Accepts(f, layerMask, queryTriggers) &&
                   b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
        },
        firstOnly);
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    world2d_.QueryAABB(&area, box);
    return std::move(area.found());
}

}  // namespace eng::detail
