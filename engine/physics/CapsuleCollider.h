#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// An upright capsule around `center`: `height` from the bottom of its lower end to the top of its
// upper end (never less than the diameter), along the vertical axis whatever the object's turn.
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;

    void VisitFields(FieldVisitor& fields) override {
        Collider::VisitFields(fields);
        fields.Field("radius", radius);
        fields.Field("height", height);
    }

    ColliderShape WorldShape() const override;
};

} // namespace Engine
