#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/visual/MeshKind.h"

namespace Engine {

// One solid drawn at its object's transform: what a front end renders. It carries no behaviour;
// the simulation never reads it.
//
// `size` is the full extent in local units: a box's sides; a sphere's diameter (x); a capsule's
// or cylinder's diameter (x) and height (y); a plane's sides (x, z), lying flat with its normal +y.
// `material` picks the colour: -1 draws `color`, 0 or more draws that entry of the materials of
// the nearest renderer above it (a creature's), so that the effects which tint those materials
// (the hit flash) tint every part of the model.
class MeshShape : public Component {
    ENGINE_COMPONENT(MeshShape)
public:
    MeshKind shape = MeshKind::Box;
    Vector3 center{0.0f, 0.0f, 0.0f};
    Vector3 size{1.0f, 1.0f, 1.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int material = -1;

    void VisitFields(FieldVisitor& fields) override {
        fields.Field("shape", shape);
        fields.Field("center", center);
        fields.Field("size", size);
        fields.Field("color", color);
        fields.Field("material", material);
    }

    // Throws std::invalid_argument naming the field for a negative or non-finite size or a
    // material index below -1.
    void Validate() const;
};

} // namespace Engine
