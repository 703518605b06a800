#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A sphere around `center`; its radius scales with the largest axis of the object's world scale.
class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    void VisitFields(FieldVisitor& fields) override {
        Collider::VisitFields(fields);
        fields.Field("radius", radius);
    }

    ColliderShape WorldShape() const override;
};

} // namespace Engine
