#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The local position, rotation and scale of one animated transform.
struct LocalPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();

    // Positions and scales blend linearly, rotations along the shorter arc.
    static LocalPose Blend(const LocalPose& from, const LocalPose& to, float weight) {
        return {Vector3::Lerp(from.position, to.position, weight),
                Quaternion::Slerp(from.rotation, to.rotation, weight), Vector3::Lerp(from.scale, to.scale, weight)};
    }
};

} // namespace Engine
