#pragma once

#include "engine/animation/AnimationEventTable.h"

namespace Engine {

// Implemented by a component (beside Component) that answers animation events. The animation
// controller on the same object asks it once for its bindings and calls them when a clip
// passes an event of that name.
class AnimationEventReceiver {
public:
    AnimationEventReceiver() = default;
    AnimationEventReceiver(const AnimationEventReceiver&) = default;
    AnimationEventReceiver& operator=(const AnimationEventReceiver&) = default;
    virtual ~AnimationEventReceiver() = default;

    virtual void BindAnimationEvents(AnimationEventTable& table) = 0;
};

} // namespace Engine
