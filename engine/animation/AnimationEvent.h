#pragma once

#include "engine/scene/FieldVisitor.h"

#include <string>

namespace Engine {

// A moment of a clip that calls a named method on the components of the controller's object.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip, 0 to the clip's length
    std::string method; // the name a component bound in its AnimationEventTable

    void VisitFields(FieldVisitor& fields) {
        fields.Required("time", time);
        fields.Required("method", method);
    }
};

} // namespace Engine
