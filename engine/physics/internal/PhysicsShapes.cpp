/*
 * Turns collider shapes given in body space into Box2D fixtures, and measures how far a world
 * point is from a fixture. AddFixtures turns away non-finite input and then branches by kind: a
 * circle becomes one fixture, a polyline one two-sided edge per segment, and a polygon is welded
 * and measured before it goes whole, or as ear-clipped triangles, through AddConvex. The outline
 * helpers are pure functions on point lists and keep no state. Fixtures are appended as they are
 * made, so the caller's list can have grown even when the result is false.
 */
#include "engine/physics/internal/PhysicsShapes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng::detail {
namespace {

// Box2D welds polygon corners closer than half a linear slop; do the same before it does, so a
// piece that would collapse is dropped instead of turning into its fallback box.
constexpr float kWeld = 0.5f * b2_linearSlop;
// With Box2D's default slop of 0.005 this is 0.000025, the area of a square one slop wide.
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;
constexpr float kMinRadius = 1e-4f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

bool AllFinite(const std::vector<Vec2>& points) {
    return std::all_of(points.begin(), points.end(),
                       [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// All-pairs weld, as b2PolygonShape::Set does.
std::vector<Vec2> UniquePoints(const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    for (Vec2 p : points) {
        bool seen =
            std::any_of(out.begin(), out.end(), [&](Vec2 q) { return (p - q).SqrLength() < kWeld * kWeld; });
        if (!seen) out.push_back(p);
    }
    return out;
}

bool AddConvex(b2Body* body, const std::vector<Vec2>& points, const b2FixtureDef& base,
               std::vector<b2Fixture*>& out) {
    // Welding comes first so that the hull's corners are already spaced as Box2D wants them; its
    // own weld in Set then has nothing left to merge.
    std::vector<Vec2> hull = ConvexHull(UniquePoints(points));
    // Also keeps the copy below within the fixed array v.
    if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    if (SignedArea(hull) < kMinArea) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) v[i] = ToB2(hull[i]);
    b2PolygonShape poly;
    poly.Set(v, static_cast<int32>(hull.size()));
    // Box2D clones the shape in CreateFixture, so the local polygon and definition may go out of
    // scope afterwards.
    b2FixtureDef def = base;
    def.shape = &poly;
    out.push_back(body->CreateFixture(&def));
    return true;
}

bool AddPolygon(b2Body* body, const ShapeGeometry& shape, const b2FixtureDef& base,
                std::vector<b2Fixture*>& out) {
    std::vector<Vec2> outline = WeldPoints(shape.points, kWeld, true);
    if (outline.size() < 3) return false;
    // The outline may wind either way, while the hull is counter-clockwise, so areas are compared
    // by size.
    float area = std::fabs(SignedArea(outline));
    if (area < kMinArea) return false;
    std::vector<Vec2> hull = ConvexHull(outline);
    // A convex outline fills its hull. A 2×2 square with a 1×1 corner cut out has area 3 and hull
    // area 3.5; the gap of 0.5 exceeds 0.0003, so it is cut into triangles.
    bool convex = std::fabs(SignedArea(hull)) - area <= 1e-4f * area;
    // A convex outline with too many corners falls through to the triangles as well: 12 corners
    // give 10 of them.
    if (convex && hull.size() <= static_cast<size_t>(b2_maxPolygonVertices))
        return AddConvex(body, hull, base, out);
    bool ok = true;
    size_t before = out.size();
    // A sliver that AddConvex refuses is skipped and does not change the result; only a failed
    // clipping or no fixture at all does.
    for (auto& tri : Triangulate(outline, ok)) AddConvex(body, {tri[0], tri[1], tri[2]}, base, out);
    return ok && out.size() > before;
}

bool AddPolyline(b2Body* body, const ShapeGeometry& shape, const b2FixtureDef& base,
                 std::vector<b2Fixture*>& out) {
    // Welded as an open line, so one that ends where it starts keeps its last point and with it
    // the closing edge.
    std::vector<Vec2> line = WeldPoints(shape.points, b2_linearSlop, false);
    if (line.size() < 2) return false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(line[i]), ToB2(line[i + 1]));
        b2FixtureDef def = base;
        def.shape = &edge;
        out.push_back(body->CreateFixture(&def));
    }
    return true;
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // An outline may touch itself at a corner; a point equal to one of the triangle's corners must
    // not block the ear. Points on an edge do count as inside, and a, b, c must be
    // counter-clockwise.
    if (p == a || p == b || p == c) return false;
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

}  // namespace

bool AddFixtures(b2Body* body, const ShapeGeometry& shape, const b2FixtureDef& base,
                 std::vector<b2Fixture*>& out) {
    if (!AllFinite(shape.points) || !std::isfinite(shape.center.x) || !std::isfinite(shape.center.y))
        return false;
    switch (shape.kind) {
        case ShapeGeometry::Kind::Circle: {
            // Written as a negated comparison so that NaN is refused too.
            if (!(shape.radius > kMinRadius) || !std::isfinite(shape.radius)) return false;
            b2CircleShape circle;
            circle.m_p = ToB2(shape.center);
            circle.m_radius = shape.radius;
            b2FixtureDef def = base;
            def.shape = &circle;
            out.push_back(body->CreateFixture(&def));
            return true;
        }
        case ShapeGeometry::Kind::Polygon:
            return AddPolygon(body, shape, base, out);
        case ShapeGeometry::Kind::Polyline:
            return AddPolyline(body, shape, base, out);
    }
    return false;
}

float ClosestPointOnFixture(const b2Fixture* fixture, b2Vec2 p, b2Vec2& nearest) {
    const b2Shape* shape = fixture->GetShape();
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    // An edge has no interior and goes straight to the distance query.
    if (shape->GetType() != b2Shape::e_edge && shape->TestPoint(xf, p)) {
        nearest = p;
        return 0;
    }
    b2DistanceInput input;
    input.proxyA.Set(shape, 0);
    // Polygons and edges carry a collision skin; the nearest point is on the outline itself.
    if (shape->GetType() != b2Shape::e_circle) input.proxyA.m_radius = 0;
    // The point is a proxy of one vertex and no radius under an identity transform, so it stays in
    // world coordinates.
    input.proxyB.Set(&p, 1, 0.0f);
    input.transformA = xf;
    input.transformB.SetIdentity();
    // Moves the result from a circle's centre to its rim: for radius 1 at the origin and p at (3,
    // 0), pointA is (1, 0) and the distance 2.
    input.useRadii = true;
    b2SimplexCache cache;
    // A zero count makes Box2D start afresh instead of reading the rest of the cache, which is not
    // set.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    nearest = output.pointA;
    return output.distance;
}

std::vector<Vec2> WeldPoints(const std::vector<Vec2>& points, float tolerance, bool closed) {
    std::vector<Vec2> out;
    // Distance is taken from the last kept point, so a run of tiny steps does not vanish: with
    // tolerance 1, the points 0, 0.6 and 1.2 leave 0 and 1.2.
    for (Vec2 p : points)
        if (out.empty() || (p - out.back()).SqrLength() >= tolerance * tolerance) out.push_back(p);
    if (closed && out.size() > 1 && (out.front() - out.back()).SqrLength() < tolerance * tolerance)
        out.pop_back();
    return out;
}

float SignedArea(const std::vector<Vec2>& outline) {
    float twice = 0;
    // Shoelace sum, with the modulo closing the outline. The unit square from (0, 0)
    // counter-clockwise adds 0 + 1 + 1 + 0 = 2, hence area 1; an empty outline gives 0.
    for (size_t i = 0, n = outline.size(); i < n; ++i) twice += Cross(outline[i], outline[(i + 1) % n]);
    return twice * 0.5f;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    // The chains below need this order, and it puts equal points side by side for unique.
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {  // lower chain
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The bound protects the end of the lower chain: with 3 points in it, popping starts only at k
    // = 4, once an upper point has been added.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {  // upper chain
        while (k >= lower && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the starting point again, so the last entry goes. Points all on one
    // line leave just 2.
    hull.resize(k - 1);
    return hull;
}

std::vector<std::array<Vec2, 3>> Triangulate(const std::vector<Vec2>& outline, bool& ok) {
    ok = true;
    std::vector<std::array<Vec2, 3>> out;
    std::vector<Vec2> v = outline;
    // Both the ear test and InsideTriangle rely on counter-clockwise order.
    if (SignedArea(v) < 0) std::reverse(v.begin(), v.end());
    std::vector<size_t> idx(v.size());
    std::iota(idx.begin(), idx.end(), size_t{0});
    // Each round removes one corner or returns, so the loop ends; v stays as it is and only idx
    // shrinks.
    while (idx.size() > 3) {
        size_t m = idx.size();
        bool cut = false;
        for (size_t i = 0; i < m && !cut; ++i) {
            Vec2 a = v[idx[(i + m - 1) % m]], b = v[idx[i]], c = v[idx[(i + 1) % m]];
            float turn = Cross(b - a, c - b);
            if (std::fabs(turn) <= 1e-12f) {  // flat corner: drop it, it covers nothing
                idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
                cut = true;
                break;
            }
            if (turn < 0) continue;  // reflex
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j)
                if (j != i && j != (i + 1) % m && j != (i + m - 1) % m)
                    empty = !InsideTriangle(v[idx[j]], a, b, c);
            if (!empty) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) {  // the outline crosses itself
            ok = false;
            return out;
        }
    }
    if (idx.size() == 3) {
        Vec2 a = v[idx[0]], b = v[idx[1]], c = v[idx[2]];
        // A flat or clockwise remainder adds no triangle and leaves ok true.
        if (Cross(b - a, c - b) > 0) out.push_back({a, b, c});
    }
    return out;
}

}  // namespace eng::detail
