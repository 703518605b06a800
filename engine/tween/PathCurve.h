#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/PathType.h"

#include <cstddef>
#include <vector>

namespace Engine {

// A curve through a list of points, measured by arc length so that a path tween
// moves along it at the pace its ease asks for, whatever the spacing of the points.
// The length table holds `resolution` samples per segment.
class PathCurve {
public:
    // Throws std::invalid_argument for no points, a non-finite point or a
    // resolution below 1.
    PathCurve(std::vector<Vector3> points, PathType type, int resolution);

    float Length() const { return _lengths.back(); }
    const std::vector<Vector3>& Points() const { return _points; }

    // The point at that distance along the curve; exactly the first point at 0 or
    // less, the last at Length() or more, and each waypoint at its own distance.
    Vector3 PointAtDistance(float distance) const;
    // Distance along the curve at which a point is reached (index into Points()).
    float DistanceAtPoint(std::size_t index) const;

private:
    std::size_t SegmentCount() const { return _points.size() - 1; }
    Vector3 PointOnSegment(std::size_t segment, float u) const;
    Vector3 Sample(std::size_t sample) const;

    std::vector<Vector3> _points;
    PathType _type;
    std::size_t _resolution;
    std::vector<float> _lengths; // distance at each sample; samples shared at waypoints
};

} // namespace Engine
