/*
 * Turns a box given in object space into the flat rectangle that NavigationWorld plans around, and
 * registers the component there when it is enabled. The rectangle is worked out afresh on each
 * call, so a moved object shows up when the world next reads it.
 */
#include "engine/navigation/NavObstacle.h"

#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

ObstacleRect NavObstacle::WorldRect() const {
    for (const auto& [field, value] : {std::pair{"size.x", size.x}, std::pair{"size.z", size.z}}) {
        if (!(value >= 0.0f)) {
            throw std::invalid_argument("NavObstacle on \"" + Object().Path() + "\": " + field + " " +
                                        std::to_string(value) + " must be zero or more");
        }
    }
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Vector3 middle = transform.TransformPoint(center);
    Vector3 xAxis = transform.Rotation() * Vector3::Right();
    // An x axis pointing almost straight up has no usable direction on the ground, so one
    // perpendicular to the z axis replaces it: z (0, 0, 1) gives x (1, 0, 0).
    if (xAxis.x * xAxis.x + xAxis.z * xAxis.z < 1e-6f) {
        const Vector3 zAxis = transform.Rotation() * Vector3::Forward();
        xAxis = {zAxis.z, 0.0f, -zAxis.x};
    }
    const float length = std::sqrt(xAxis.x * xAxis.x + xAxis.z * xAxis.z);
    ObstacleRect rect;
    rect.center = {middle.x, middle.z};
    // A mirrored object has a negative scale, but half sizes must not be negative: scale -3 with
    // size 2 gives 3.
    rect.half = {std::fabs(scale.x) * size.x * 0.5f, std::fabs(scale.z) * size.z * 0.5f};
    rect.axis = length > 1e-6f ? Vector2{xAxis.x / length, xAxis.z / length} : Vector2{1.0f, 0.0f};
    return rect;
}

void NavObstacle::OnEnabled() { GetScene().System<NavigationWorld>().Register(*this); }

void NavObstacle::OnDisabled() {
    if (_world != nullptr) {
        _world->Unregister(*this);
    }
}

} // namespace Engine
