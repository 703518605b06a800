/*
 * Builds the upright world capsule from the scaled sizes, taking the wider ground scale for its
 * radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ColliderShape CapsuleCollider::WorldShape() const {
    RequireNonNegative("radius", radius);
    RequireNonNegative("height", height);
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const float worldRadius = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    const float worldHeight = height * std::fabs(scale.y);
    // Height 2 and radius 0.5 leave 0.5; a height below the diameter leaves 0, a sphere.
    const float halfSegment = std::max(worldHeight * 0.5f - worldRadius, 0.0f);
    return ColliderShape::Capsule(transform.TransformPoint(center), worldRadius, halfSegment);
}

} // namespace Engine
