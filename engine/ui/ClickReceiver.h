#pragma once

#include "engine/ui/ClickActionTable.h"

namespace Engine {

// Implemented by a component (beside Component) whose methods designers put on buttons. A
// button asks every receiver on its action's target object for its bindings when it is clicked,
// and the loader asks at load time to check the method names.
class ClickReceiver {
public:
    ClickReceiver() = default;
    ClickReceiver(const ClickReceiver&) = default;
    ClickReceiver& operator=(const ClickReceiver&) = default;
    virtual ~ClickReceiver() = default;

    virtual void BindClickActions(ClickActionTable& table) = 0;
};

} // namespace Engine
