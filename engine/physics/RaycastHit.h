#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

// Where a ray met a collider. `collider` is valid for the call that returned the hit only.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
};

} // namespace Engine
