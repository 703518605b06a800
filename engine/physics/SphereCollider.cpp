/*
 * Describes a sphere in world space as a capsule with zero as its last argument, refusing a
 * negative radius first.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ColliderShape SphereCollider::WorldShape() const {
    RequireNonNegative("radius", radius);
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    // Absolute values keep mirrored axes from shrinking the sphere: scale (-2, 1, 1) with radius
    // 0.5 gives 1.0.
    const float factor = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return ColliderShape::Capsule(transform.TransformPoint(center), radius * factor, 0.0f);
}

} // namespace Engine
