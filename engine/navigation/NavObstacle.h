#pragma once

#include "engine/math/Vector3.h"
#include "engine/navigation/ObstacleRect.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

class NavigationWorld;

// A box that agents cannot walk through (a standing barricade): they go round it and slide along
// it. Given in its object's space like a box collider; only its footprint on the ground counts.
// It stands while it runs: deactivated or destroyed, it no longer blocks.
class NavObstacle : public Component {
    ENGINE_COMPONENT(NavObstacle)
public:
    NavObstacle() = default;
    // A copy starts outside any world.
    NavObstacle(const NavObstacle& other) : Component(other), center(other.center), size(other.size) {}

    Vector3 center;
    Vector3 size = Vector3::One();

    void VisitFields(FieldVisitor& fields) override {
        fields.Field("center", center);
        fields.Field("size", size);
    }

    // Its footprint where the object stands now; throws std::invalid_argument for a negative size.
    ObstacleRect WorldRect() const;

    void OnEnabled() final;
    void OnDisabled() final;

private:
    friend class NavigationWorld;

    NavigationWorld* _world = nullptr;
    std::uint32_t _slot = 0;
};

} // namespace Engine
