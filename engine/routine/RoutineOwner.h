#pragma once

#include "engine/core/Lifetime.h"

namespace Engine {

// Who a routine belongs to: `key` groups the owner's routines for StopByName and StopAll
// (usually the component itself), `watch` tells whether the owner still exists. A routine
// whose owner has gone is destroyed without being resumed again.
struct RoutineOwner {
    const void* key = nullptr;
    LifeWatch watch;
};

} // namespace Engine
