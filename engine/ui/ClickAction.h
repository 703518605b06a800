#pragma once

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace Engine {

// One designer-set action of a button: a method of the components on `target`, by name, with
// an optional text argument (an address for a link button).
struct ClickAction {
    Handle<SceneObject> target;
    std::string method;
    std::string argument;

    void VisitFields(FieldVisitor& fields) {
        fields.Required("target", target);
        fields.Required("method", method);
        fields.Field("argument", argument);
    }
};

} // namespace Engine
