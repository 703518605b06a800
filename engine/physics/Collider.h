#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

class PhysicsBody;
class PhysicsWorld;

// A shape that queries find and contacts are made of, on its object's layer. It takes part while
// it runs (object active in the hierarchy, component enabled): a collider switched off is found by
// no query and raises nothing. Its centre is in the object's space and sizes scale with the
// object's world scale; the world reads both when it takes the colliders' places (see
// PhysicsWorld), so a size set after switching on counts from then.
class Collider : public Component {
public:
    Collider() = default;
    // A copy (a template being instantiated) starts outside any world.
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

    // A trigger raises OnTriggerEnter instead of contacts.
    bool isTrigger = false;
    Vector3 center;

    // Shapes declare their sizes after these.
    void VisitFields(FieldVisitor& fields) override {
        fields.Field("isTrigger", isTrigger);
        fields.Field("center", center);
    }

    int Layer() const;
    // The body this collider moves with: the first PhysicsBody on its object or on the nearest
    // ancestor that has one; null when there is none.
    PhysicsBody* AttachedBody() const;
    // The shape where the object stands now; throws std::invalid_argument for a negative size.
    virtual ColliderShape WorldShape() const = 0;

    void OnEnabled() final;
    void OnDisabled() final;

protected:
    // Throws unless `value` is zero or more, naming this collider, its object and the field.
    void RequireNonNegative(const char* field, float value) const;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    std::uint32_t _slot = 0;
};

} // namespace Engine
