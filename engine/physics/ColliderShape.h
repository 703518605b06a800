#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Aabb.h"

#include <optional>

namespace Engine {

// Where a ray enters a shape.
struct ShapeHit {
    float distance = 0.0f;
    Vector3 normal;
};

// A collider's shape in world space. Everything stands upright on the flat battlefield: capsules
// keep a vertical axis and boxes turn about the vertical axis only, which keeps every distance
// exact and cheap. A sphere is a capsule whose axis segment has no length.
struct ColliderShape {
    enum class Kind { Capsule, Box };

    Kind kind = Kind::Capsule;
    Vector3 center;
    float radius = 0.0f;      // capsule
    float halfSegment = 0.0f; // capsule: half the distance between the centres of its end spheres
    Vector3 halfExtents;      // box
    float axisX = 1.0f;       // box: its local x axis on the ground is (axisX, 0, axisZ)
    float axisZ = 0.0f;

    static ColliderShape Capsule(Vector3 center, float radius, float halfSegment);
    // `localXAxis` is where the box's own x axis points; only its ground direction is used.
    static ColliderShape Box(Vector3 center, Vector3 halfExtents, Vector3 localXAxis);

    Aabb Bounds() const;
    // Distance from `point` to the surface; 0 for a point inside.
    float DistanceTo(Vector3 point) const;
    // The nearest entry of the ray within maxDistance. A ray that starts inside the shape misses it.
    std::optional<ShapeHit> Raycast(const Ray& ray, float maxDistance) const;

    // True when the shapes overlap or their surfaces are at most `tolerance` apart.
    static bool Touching(const ColliderShape& a, const ColliderShape& b, float tolerance);

    // World offsets to and from the box's own frame (rotation about y only).
    Vector3 ToLocal(Vector3 offset) const {
        return {offset.x * axisX + offset.z * axisZ, offset.y, -offset.x * axisZ + offset.z * axisX};
    }
    Vector3 ToWorld(Vector3 local) const {
        return {local.x * axisX - local.z * axisZ, local.y, local.x * axisZ + local.z * axisX};
    }
};

} // namespace Engine
