#pragma once
// Internal: turning collider geometry into Box2D fixtures, and distances to fixtures.
// Box2D 2.4 quietly swaps a degenerate polygon for a 1×1 box and accepts only convex polygons of
// up to 8 corners, so outlines are cleaned, checked and cut into pieces here first.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng::detail {

// Adds the fixtures for one shape (body space) to `body`, appending them to `out`. Returns false
// when the shape is too small or flat to make any fixture.
bool AddFixtures(b2Body* body, const ShapeGeometry& shape, const b2FixtureDef& base,
                 std::vector<b2Fixture*>& out);

// Point of the fixture nearest to `p` (world) in `nearest`, and its distance; `p` and 0 inside.
float ClosestPointOnFixture(const b2Fixture* fixture, b2Vec2 p, b2Vec2& nearest);

// ---- outline helpers (pure geometry, tested on their own) ----

// Drops points closer than `tolerance` to the previous kept one (and, when `closed`, the last one
// when it repeats the first).
std::vector<Vec2> WeldPoints(const std::vector<Vec2>& points, float tolerance, bool closed);
// Positive for counter-clockwise outlines.
float SignedArea(const std::vector<Vec2>& outline);
// Convex hull, counter-clockwise, without collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
// Triangles (counter-clockwise) covering a simple outline of either winding. An outline that
// crosses itself gets as many triangles as ear clipping finds; `ok` reports whether that was all.
std::vector<std::array<Vec2, 3>> Triangulate(const std::vector<Vec2>& outline, bool& ok);

}  // namespace eng::detail
