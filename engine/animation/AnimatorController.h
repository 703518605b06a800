#pragma once

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"
#include "engine/scene/FieldVisitor.h"

#include <string>
#include <vector>

namespace Engine {

// A designer asset describing a state machine of clips: parameters, states, the initial state and
// the transitions, tried in order every step (the first that matches wins). Shared by every
// creature that uses it, so it is held as std::shared_ptr<const AnimatorController>; each
// AnimationController component keeps its own parameter values and playback.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string initialState; // empty: the first state
    std::vector<AnimatorTransition> transitions;

    void VisitFields(FieldVisitor& fields) {
        fields.Field("name", name);
        fields.Field("parameters", parameters);
        fields.Required("states", states);
        fields.Field("initialState", initialState);
        fields.Field("transitions", transitions);
    }
};

} // namespace Engine
