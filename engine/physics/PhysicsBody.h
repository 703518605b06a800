#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

class PhysicsWorld;

// A kinematic body: at every fixed step it moves its object by its velocities, and the colliders
// on that object and below it move with it. Nothing pushes it back: contacts are reported, not
// resolved. Switched off, its colliders count as standing still, and still colliders make no
// contacts with one another.
class PhysicsBody : public Component {
    ENGINE_COMPONENT(PhysicsBody)
public:
    PhysicsBody() = default;
    // A copy starts outside any world.
    PhysicsBody(const PhysicsBody& other)
        : Component(other), linearVelocity(other.linearVelocity), angularVelocity(other.angularVelocity) {}

    Vector3 linearVelocity;  // world units per second
    Vector3 angularVelocity; // degrees per second about the world x, y and z axes

    void VisitFields(FieldVisitor& fields) override {
        fields.Field("linearVelocity", linearVelocity);
        fields.Field("angularVelocity", angularVelocity);
    }

    void OnEnabled() final;
    void OnDisabled() final;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    std::uint32_t _slot = 0;
};

} // namespace Engine
