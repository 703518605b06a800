#pragma once

#include "engine/scene/Component.h"

namespace Extension {

// The exit dialog opened by Back. Whether the main menu is on screen decides whether closing
// the dialog lets time run again.
class ExitUI : public Engine::Component {
    ENGINE_COMPONENT(ExitUI)
public:
    bool IsMenu() const { return _isMenu; }
    void SetIsMenu(bool value) { _isMenu = value; }

private:
    bool _isMenu = false;
};

} // namespace Extension
