/*
 * Does its tests in the rectangle's own frame, where it becomes an upright box around the origin,
 * and turns resulting points back with ToWorld; this needs `axis` to have unit length. Contains
 * and Blocks shrink the widened box by EdgeTolerance while PushOut, Nearest and Corner use its
 * full size, so points placed on the edge do not count as inside.
 */
#include "engine/navigation/ObstacleRect.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool ObstacleRect::Contains(Vector2 p, float grow) const {
    const Vector2 local = ToLocal(p);
    return std::fabs(local.x) < half.x + grow - EdgeTolerance && std::fabs(local.y) < half.y + grow - EdgeTolerance;
}

Vector2 ObstacleRect::PushOut(Vector2 p, float grow) const {
    Vector2 local = ToLocal(p);
    const float hx = half.x + grow;
    const float hz = half.y + grow;
    // The side with the least depth wins: half sizes 2 and 1 with local (1.5, 0.2) leave 0.5 and
    // 0.8, so x moves to 2.
    if (hx - std::fabs(local.x) < hz - std::fabs(local.y)) {
        local.x = local.x < 0.0f ? -hx : hx;
    } else {
        local.y = local.y < 0.0f ? -hz : hz;
    }
    return ToWorld(local);
}

Vector2 ObstacleRect::Nearest(Vector2 from, float grow) const {
    const Vector2 local = ToLocal(from);
    const float hx = half.x + grow;
    const float hz = half.y + grow;
    return ToWorld({std::clamp(local.x, -hx, hx), std::clamp(local.y, -hz, hz)});
}

// Clips the segment against the open inside of the widened rectangle, in its own frame.
bool ObstacleRect::Blocks(Vector2 a, Vector2 b, float grow) const {
    const Vector2 p = ToLocal(a);
    const Vector2 q = ToLocal(b);
    const float h[2] = {half.x + grow - EdgeTolerance, half.y + grow - EdgeTolerance};
    const float o[2] = {p.x, p.y};
    const float d[2] = {q.x - p.x, q.y - p.y};
    float enter = 0.0f;
    float leave = 1.0f;
    for (int k = 0; k < 2; ++k) {
        // A segment parallel to these two edges lies between them all along or not at all, and
        // dividing by d[k] would be meaningless.
        if (std::fabs(d[k]) < 1e-12f) {
            if (std::fabs(o[k]) >= h[k]) {
                return false;
            }
            continue;
        }
        // Fractions of the segment at which it meets the two edges: from -3 to 3 with h = 1 they
        // are 1/3 and 2/3.
        float t0 = (-h[k] - o[k]) / d[k];
        float t1 = (h[k] - o[k]) / d[k];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // Equality means the segment touches at a single point, as at a corner, which does not
        // block.
        if (enter >= leave) {
            return false;
        }
    }
    return true;
}

Vector2 ObstacleRect::Corner(int index, float grow) const {
    const float hx = half.x + grow;
    const float hz = half.y + grow;
    // The corners run round the rectangle as (-, -), (+, -), (+, +), (-, +), so neighbouring
    // indices share a side.
    const float sx = (index == 0 || index == 3) ? -1.0f : 1.0f;
    const float sz = index < 2 ? -1.0f : 1.0f;
    return ToWorld({sx * hx, sz * hz});
}

Vector2 ObstacleRect::Extent(float grow) const {
    const float hx = half.x + grow;
    const float hz = half.y + grow;
    // Axis (0.6, 0.8) with half sizes 2 and 1 gives 1.2 + 0.8 = 2 by 1.6 + 0.6 = 2.2.
    return {hx * std::fabs(axis.x) + hz * std::fabs(axis.y), hx * std::fabs(axis.y) + hz * std::fabs(axis.x)};
}

} // namespace Engine
