#pragma once
// A Catmull-Rom curve through a list of points, walked at constant speed.
//
// The curve passes through every point in order. Each segment between two points is measured with
// `subdivisions` straight pieces; `PointAt(f)` maps the fraction f of the measured length to a
// point, so a tween along the path moves at an even pace instead of slowing on short segments.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // Repeated neighbouring points are merged; fewer than two points give a path that stays put.
    CatmullRomPath(std::vector<Vec3> points, int subdivisions = 10);

    const std::vector<Vec3>& points() const { return points_; }
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    // Distance along the path at which it passes through points()[i].
    float KnotDistance(size_t i) const;
    // The point at fraction f (0..1, clamped) of the path length.
    Vec3 PointAt(float fraction) const;
    // The point at parameter u (0..1) of segment `segment` (between points i and i+1).
    Vec3 SegmentPoint(size_t segment, float u) const;

private:
    std::vector<Vec3> points_;
    int subdivisions_ = 10;
    std::vector<float> lengths_;  // cumulative length at each sample; sample k = segment k / subdivisions
};

}  // namespace eng
