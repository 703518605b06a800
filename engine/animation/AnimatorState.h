#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/scene/FieldVisitor.h"

#include <memory>
#include <string>

namespace Engine {

// One state of an animator controller: the clip it plays and how fast.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // none: the state holds the rest pose and fires nothing
    float speed = 1.0f;                        // clip seconds per second of game time, 0 or more
    std::string speedParameter; // a float parameter multiplying `speed`, e.g. "RunMultiplier"; empty: none

    void VisitFields(FieldVisitor& fields) {
        fields.Required("name", name);
        fields.Field("clip", clip);
        fields.Field("speed", speed);
        fields.Field("speedParameter", speedParameter);
    }
};

} // namespace Engine
