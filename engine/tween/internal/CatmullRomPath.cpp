/*
 * Turns a list of points into a curve that can be sampled by distance. The constructor measures
 * the curve once into a table of cumulative lengths; PointAt searches that table for the wanted
 * distance, converts the hit into a segment and a parameter, and lets SegmentPoint evaluate the
 * cubic.
 */
#include "engine/tween/internal/CatmullRomPath.h"

#include <algorithm>

namespace eng {

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int subdivisions)
    : subdivisions_(std::max(1, subdivisions)) {
    for (const Vec3& p : points)
        if (points_.empty() || Vec3::Distance(points_.back(), p) > 1e-6f) points_.push_back(p);
    // lengths_ stays empty here, which Length, KnotDistance and PointAt each check for.
    if (points_.size() < 2) return;
    size_t segments = points_.size() - 1;
    lengths_.reserve(segments * subdivisions_ + 1);
    lengths_.push_back(0);
    Vec3 prev = points_[0];
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= subdivisions_; ++k) {
            Vec3 p = SegmentPoint(s, static_cast<float>(k) / subdivisions_);
            lengths_.push_back(lengths_.back() + Vec3::Distance(prev, p));
            prev = p;
        }
    }
}

// The index counts the merged points, not the list passed in. With 10 subdivisions, point 2 is
// sample 20; an index past the end gives the full length.
float CatmullRomPath::KnotDistance(size_t i) const {
    if (lengths_.empty()) return 0;
    size_t sample = std::min(i * subdivisions_, lengths_.size() - 1);
    return lengths_[sample];
}

Vec3 CatmullRomPath::SegmentPoint(size_t segment, float u) const {
    size_t n = points_.size();
    if (n == 0) return {};
    if (n == 1 || segment >= n - 1) return points_.back();
    const Vec3& p1 = points_[segment];
    const Vec3& p2 = points_[segment + 1];
    // The ends are mirrored so the curve leaves the first point and reaches the last one smoothly.
    Vec3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2 - p2;
    Vec3 p3 = segment + 2 < n ? points_[segment + 2] : p2 * 2 - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

Vec3 CatmullRomPath::PointAt(float fraction) const {
    if (points_.empty()) return {};
    if (lengths_.size() < 2 || Length() <= 0) return points_.front();
    float target = Clamp01(fraction) * Length();
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    // At least 1, so that lo exists even when the target is 0 and the search stops at the first
    // sample.
    size_t hi = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
    hi = std::min(hi, lengths_.size() - 1);
    size_t lo = hi - 1;
    float span = lengths_[hi] - lengths_[lo];
    // With lengths {0, 1, 3} and fraction 0.5 the target is 1.5, so hi = 2, lo = 1 and within =
    // 0.5 / 2 = 0.25.
    float within = span > 0 ? (target - lengths_[lo]) / span : 0;
    // Sample lo sits at parameter (lo % subdivisions) / subdivisions of segment lo / subdivisions.
    size_t segment = lo / subdivisions_;
    float u = (static_cast<float>(lo % subdivisions_) + within) / subdivisions_;
    return SegmentPoint(segment, u);
}

}  // namespace eng
