/*
 * Turns the box's own size, centre and transform into a world-space shape that stays upright: only
 * the turn about the vertical axis survives, taken from the rotated x axis.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

#include <cmath>

namespace Engine {

ColliderShape BoxCollider::WorldShape() const {
    RequireNonNegative("size.x", size.x);
    RequireNonNegative("size.y", size.y);
    RequireNonNegative("size.z", size.z);
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    // Mirroring scales are negative, while half extents must not be.
    const Vector3 halfExtents{std::fabs(scale.x) * size.x * 0.5f, std::fabs(scale.y) * size.y * 0.5f,
                              std::fabs(scale.z) * size.z * 0.5f};
    const Quaternion rotation = transform.Rotation();
    Vector3 xAxis = rotation * Vector3::Right();
    if (xAxis.x * xAxis.x + xAxis.z * xAxis.z < 1e-6f) {
        // Tipped onto its side: the ground direction of the box's own z axis gives the turn.
        const Vector3 zAxis = rotation * Vector3::Forward();
        // Unturned, z is (0, 0, 1) and this yields (1, 0, 0).
        xAxis = {zAxis.z, 0.0f, -zAxis.x};
    }
    return ColliderShape::Box(transform.TransformPoint(center), halfExtents, xAxis);
}

} // namespace Engine
