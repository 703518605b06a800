/*
 * Holds a box as its two extreme corners and offers the cheap operations on it: building, growing,
 * merging, overlap and ray clipping. They rely on min not exceeding max on each axis, which
 * nothing here checks.
 */
#pragma once

#include "engine/math/Vector3.h"

#include <algorithm>

namespace Engine {

// An axis-aligned box in world space: the cheap first test before the exact one.
struct Aabb {
    Vector3 min;
    Vector3 max;

    static constexpr Aabb Around(Vector3 center, Vector3 halfExtents) {
        return {center - halfExtents, center + halfExtents};
    }

    // The margin goes on both sides, so a box 2 wide grown by 0.5 becomes 3 wide.
    constexpr Aabb Grown(float margin) const {
        const Vector3 m{margin, margin, margin};
        return {min - m, max + m};
    }
    // The comparisons are inclusive: boxes that merely share a face overlap.
    constexpr bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    void Encapsulate(const Aabb& o) {
        min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
        max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
    }

    // Clips [t0, t1] of the ray origin + t * direction to the part inside the box; false when
    // nothing is left.
    bool ClipRay(Vector3 origin, Vector3 direction, float& t0, float& t1) const {
        const float o[3] = {origin.x, origin.y, origin.z};
        const float d[3] = {direction.x, direction.y, direction.z};
        const float lo[3] = {min.x, min.y, min.z};
        const float hi[3] = {max.x, max.y, max.z};
        for (int axis = 0; axis < 3; ++axis) {
            // A ray parallel to these faces never crosses them, and dividing by zero would give
            // infinities or NaN, so only the origin's place counts.
            if (d[axis] == 0.0f) {
                if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                    return false;
                }
                continue;
            }
            const float inverse = 1.0f / d[axis];
            float near = (lo[axis] - o[axis]) * inverse;
            float far = (hi[axis] - o[axis]) * inverse;
            if (near > far) {
                std::swap(near, far);
            }
            // Narrows the caller's range in place, even if a later axis fails. A box from 2 to 4,
            // origin 0 and direction 2 turn [0, 10] into [1, 2].
            t0 = std::max(t0, near);
            t1 = std::min(t1, far);
            if (t0 > t1) {
                return false;
            }
        }
        return true;
    }
};

} // namespace Engine
