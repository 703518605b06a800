/*
 * Answers distance, ray and contact questions for two kinds of upright shape, capsules and boxes
 * turned about the vertical axis. The public methods pick a helper by kind. Because every shape
 * stands upright, height can be handled apart from the ground plane, and box tests first move into
 * the box's own frame. Distances are zero inside a shape, and rays that start inside one report no
 * hit.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// How far an offset lies outside the range from -extent to extent: Gap(3, 2) is 1 and Gap(-1, 2)
// is 0.
float Gap(float offset, float extent) { return std::max(std::fabs(offset) - extent, 0.0f); }

// Distance between a vertical capsule's axis segment and a box, in the box's frame.
float SegmentToBoxDistance(const ColliderShape& box, Vector3 segmentCenter, float halfSegment) {
    const Vector3 local = box.ToLocal(segmentCenter - box.center);
    const float gx = Gap(local.x, box.halfExtents.x);
    // Both shapes are upright, so the segment can shrink to a point if the box grows by its half
    // length. Half height 1, half segment 0.5 and an offset of 2 leave a gap of 0.5.
    const float gy = Gap(local.y, box.halfExtents.y + halfSegment);
    const float gz = Gap(local.z, box.halfExtents.z);
    return std::sqrt(gx * gx + gy * gy + gz * gz);
}

bool CapsulesTouch(const ColliderShape& a, const ColliderShape& b, float tolerance) {
    const float dx = a.center.x - b.center.x;
    const float dz = a.center.z - b.center.z;
    // Two vertical segments are separated by their ground distance and, when their height ranges
    // do not meet, by the gap between these.
    const float gy = Gap(a.center.y - b.center.y, a.halfSegment + b.halfSegment);
    const float reach = a.radius + b.radius + tolerance;
    // Compares squares to spare the root, so reach must not be negative. Exact contact counts as
    // touching.
    return dx * dx + dz * dz + gy * gy <= reach * reach;
}

// Half the width of a box's ground rectangle measured along the unit ground direction (nx, nz).
float ProjectedHalfWidth(const ColliderShape& box, float nx, float nz) {
    // A box with half extents 2 and 1, turned by 45 degrees, measures 2 * 0.707 + 1 * 0.707, about
    // 2.12, along the world x axis.
    const float alongX = std::fabs(box.axisX * nx + box.axisZ * nz);
    const float alongZ = std::fabs(-box.axisZ * nx + box.axisX * nz);
    return box.halfExtents.x * alongX + box.halfExtents.z * alongZ;
}

// Separating axes on the ground: the two edge directions of each box.
bool BoxesTouch(const ColliderShape& a, const ColliderShape& b, float tolerance) {
    if (Gap(a.center.y - b.center.y, a.halfExtents.y + b.halfExtents.y) > tolerance) {
        return false;
    }
    const float dx = b.center.x - a.center.x;
    const float dz = b.center.z - a.center.z;
    // A gap along one of these directions proves the boxes apart; without one, the rectangles
    // meet. The axes must have unit length for the distances to compare with the tolerance.
    const float axes[4][2] = {{a.axisX, a.axisZ}, {-a.axisZ, a.axisX}, {b.axisX, b.axisZ}, {-b.axisZ, b.axisX}};
    for (const auto& axis : axes) {
        const float distance = std::fabs(dx * axis[0] + dz * axis[1]);
        if (distance > ProjectedHalfWidth(a, axis[0], axis[1]) + ProjectedHalfWidth(b, axis[0], axis[1]) + tolerance) {
            return false;
        }
    }
    return true;
}

// Entry of a ray (unit direction) into a sphere; the origin is known to be outside. The offset
// from the centre to the ray's closest point is taken as a vector, which keeps far rays exact.
std::optional<float> EnterSphere(Vector3 origin, Vector3 direction, Vector3 center, float radius) {
    const Vector3 offset = origin - center;
    // From 5 away, aimed at the centre of a sphere of radius 1, closest is 5, the miss is 0 and
    // the entry is at 4.
    const float closest = -Vector3::Dot(offset, direction);
    const Vector3 miss = offset + direction * closest;
    const float halfChord2 = radius * radius - miss.SqrLength();
    if (halfChord2 < 0.0f) {
        return std::nullopt;
    }
    const float t = closest - std::sqrt(halfChord2);
    // A negative value means the sphere lies behind the origin.
    return t >= 0.0f ? std::optional<float>(t) : std::nullopt;
}

std::optional<ShapeHit> RaycastCapsule(const ColliderShape& capsule, const Ray& ray, Vector3 direction,
                                       float maxDistance) {
    // EnterSphere needs an origin outside, so a start inside or on the surface ends here.
    if (capsule.DistanceTo(ray.origin) <= 0.0f) {
        return std::nullopt;
    }
    std::optional<ShapeHit> best;
    auto consider = [&](float t, Vector3 normal) {
        if (t <= maxDistance && (!best || t < best->distance)) {
            best = ShapeHit{t, normal};
        }
    };
    // The side of the cylinder between the two end spheres, worked on the ground plane.
    const Vector3 offset = ray.origin - capsule.center;
    const float a = direction.x * direction.x + direction.z * direction.z;
    // An almost vertical ray would divide by nearly zero. It can still hit the end spheres below.
    if (a > 1e-12f) {
        // Dividing by a turns ground distance into distance along the ray: with direction (0.6,
        // -0.8, 0) and offset.x = -3, closest is 1.8 / 0.36 = 5.
        const float closest = -(offset.x * direction.x + offset.z * direction.z) / a;
        const float missX = offset.x + direction.x * closest;
        const float missZ = offset.z + direction.z * closest;
        const float halfChord2 = capsule.radius * capsule.radius - (missX * missX + missZ * missZ);
        if (halfChord2 >= 0.0f) {
            const float t = closest - std::sqrt(halfChord2 / a);
            const float y = offset.y + t * direction.y;
            // Beyond the segment's ends the cylinder does not exist; the spheres cover that part.
            if (t >= 0.0f && std::fabs(y) <= capsule.halfSegment) {
                const Vector3 side{offset.x + t * direction.x, 0.0f, offset.z + t * direction.z};
                consider(t, side.Normalized());
            }
        }
    }
    for (const float end : {capsule.halfSegment, -capsule.halfSegment}) {
        const Vector3 sphereCenter = capsule.center + Vector3{0.0f, end, 0.0f};
        if (const auto t = EnterSphere(ray.origin, direction, sphereCenter, capsule.radius)) {
            consider(*t, (ray.GetPoint(*t) - sphereCenter).Normalized());
        }
    }
    return best;
}

std::optional<ShapeHit> RaycastBox(const ColliderShape& box, const Ray& ray, Vector3 direction, float maxDistance) {
    // In the box's frame its faces line up with the axes, and turning changes no lengths, so
    // distances found here hold in the world.
    const Vector3 localOrigin = box.ToLocal(ray.origin - box.center);
    const Vector3 localDirection = box.ToLocal(direction);
    const float o[3] = {localOrigin.x, localOrigin.y, localOrigin.z};
    const float d[3] = {localDirection.x, localDirection.y, localDirection.z};
    const float h[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    if (std::fabs(o[0]) <= h[0] && std::fabs(o[1]) <= h[1] && std::fabs(o[2]) <= h[2]) {
        return std::nullopt;
    }
    float enter = 0.0f;
    // Starting from maxDistance makes a box out of range fail the same test as one that is missed.
    float leave = maxDistance;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) {
            if (std::fabs(o[axis]) > h[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-h[axis] - o[axis]) / d[axis];
        float far = (h[axis] - o[axis]) / d[axis];
        if (near > far) {
            std::swap(near, far);
        }
        // The ray is inside only once it has entered all three slabs, so the last entry gives the
        // distance and the face hit. On a tie the earlier axis keeps the face.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        leave = std::min(leave, far);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    // Without an entry ahead there is no face to report, and n must not be indexed with -1.
    if (enterAxis < 0) {
        return std::nullopt;
    }
    float n[3] = {0.0f, 0.0f, 0.0f};
    // The normal faces against the travel: moving towards positive x, the ray enters through the
    // negative x face.
    n[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return ShapeHit{enter, box.ToWorld({n[0], n[1], n[2]})};
}

} // namespace

ColliderShape ColliderShape::Capsule(Vector3 center, float radius, float halfSegment) {
    ColliderShape shape;
    shape.kind = Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.halfSegment = halfSegment;
    return shape;
}

ColliderShape ColliderShape::Box(Vector3 center, Vector3 halfExtents, Vector3 localXAxis) {
    ColliderShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.halfExtents = halfExtents;
    // The y part is dropped, so a tilted axis still gives a pure turn. One with almost no ground
    // part would divide by nearly zero and leaves the default axis in place.
    const float length = std::sqrt(localXAxis.x * localXAxis.x + localXAxis.z * localXAxis.z);
    if (length > 1e-6f) {
        shape.axisX = localXAxis.x / length;
        shape.axisZ = localXAxis.z / length;
    }
    return shape;
}

Aabb ColliderShape::Bounds() const {
    if (kind == Kind::Capsule) {
        return Aabb::Around(center, {radius, radius + halfSegment, radius});
    }
    // Each half extent adds its share on both world axes: half extents 2 and 1 turned by 90
    // degrees give 1 along x and 2 along z.
    const float extentX = halfExtents.x * std::fabs(axisX) + halfExtents.z * std::fabs(axisZ);
    const float extentZ = halfExtents.x * std::fabs(axisZ) + halfExtents.z * std::fabs(axisX);
    return Aabb::Around(center, {extentX, halfExtents.y, extentZ});
}

float ColliderShape::DistanceTo(Vector3 point) const {
    if (kind == Kind::Box) {
        // A segment of zero length is simply the point.
        return SegmentToBoxDistance(*this, point, 0.0f);
    }
    const float dx = point.x - center.x;
    const float dz = point.z - center.z;
    const float gy = Gap(point.y - center.y, halfSegment);
    // Distance to the axis segment less the radius: a point 2 from the axis of a capsule of radius
    // 0.5 is 1.5 away. Inside, the result would be negative and is held at 0.
    return std::max(std::sqrt(dx * dx + dz * dz + gy * gy) - radius, 0.0f);
}

std::optional<ShapeHit> ColliderShape::Raycast(const Ray& ray, float maxDistance) const {
    // The helpers need a unit direction for their ray parameter to be a distance comparable with
    // maxDistance.
    const Vector3 direction = ray.direction.Normalized();
    if (direction.SqrLength() == 0.0f) {
        return std::nullopt;
    }
    return kind == Kind::Box ? RaycastBox(*this, ray, direction, maxDistance)
                             : RaycastCapsule(*this, ray, direction, maxDistance);
}

bool ColliderShape::Touching(const ColliderShape& a, const ColliderShape& b, float tolerance) {
    if (a.kind == Kind::Capsule && b.kind == Kind::Capsule) {
        return CapsulesTouch(a, b, tolerance);
    }
    if (a.kind == Kind::Box && b.kind == Kind::Box) {
        return BoxesTouch(a, b, tolerance);
    }
    // Sorting the mixed pair by kind lets one test serve both argument orders.
    const ColliderShape& box = a.kind == Kind::Box ? a : b;
    const ColliderShape& capsule = a.kind == Kind::Box ? b : a;
    return SegmentToBoxDistance(box, capsule.center, capsule.halfSegment) <= capsule.radius + tolerance;
}

} // namespace Engine
