#pragma once

#include "engine/core/Lifetime.h"

namespace Engine {

class InputAction;

// An event an action owes its handlers for this frame. The input system raises the notices only
// after every action has been updated, and skips those whose asset is gone or whose action was
// disabled (or disabled and enabled again) by an earlier handler.
struct InputActionNotice {
    enum class Kind { Started, Performed, Canceled };

    LifeWatch assetWatch;
    InputAction* action = nullptr;
    Kind kind = Kind::Performed;
    unsigned enableCount = 0;
};

} // namespace Engine
