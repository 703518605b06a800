#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` around `center`, turning with its object about the vertical axis.
class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vector3 size = Vector3::One();

    void VisitFields(FieldVisitor& fields) override {
        Collider::VisitFields(fields);
        fields.Field("size", size);
    }

    ColliderShape WorldShape() const override;
};

} // namespace Engine
