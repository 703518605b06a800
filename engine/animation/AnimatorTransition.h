#pragma once

#include "engine/scene/FieldVisitor.h"

#include <string>
#include <vector>

namespace Engine {

// Holds when the bool parameter `parameter` equals `value`.
struct AnimatorCondition {
    std::string parameter;
    bool value = true;

    void VisitFields(FieldVisitor& fields) {
        fields.Required("parameter", parameter);
        fields.Field("value", value);
    }
};

// A move from one state (or from any state) to another, taken in the first step in which all of
// its conditions hold (and its exit time, if any, has been reached).
struct AnimatorTransition {
    bool fromAnyState = false;
    std::string from; // the state it leaves; unused with fromAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.0f;  // cross-fade seconds; 0 switches at once
    float exitTime = -1.0f; // normalized time of `from` the transition waits for; negative: none

    void VisitFields(FieldVisitor& fields) {
        fields.Field("fromAnyState", fromAnyState);
        fields.Field("from", from);
        fields.Required("to", to);
        fields.Field("conditions", conditions);
        fields.Field("duration", duration);
        fields.Field("exitTime", exitTime);
    }
};

} // namespace Engine
