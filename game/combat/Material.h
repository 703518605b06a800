#pragma once

#include "engine/math/Color.h"
#include "engine/scene/FieldVisitor.h"

#include <string>

// The look of one surface of a mesh; effects tint its main colour.
struct Material {
    std::string name;
    Engine::Color color;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Field("name", name);
        fields.Field("color", color);
    }
};
