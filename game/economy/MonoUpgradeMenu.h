#pragma once

#include "engine/scene/Component.h"

// The menu that owns the upgrade buttons, as the buttons see it: after a purchase every button
// re-checks what the new balance can buy.
class MonoUpgradeMenu : public Engine::Component {
public:
    virtual void ValidateButtons() = 0;
};
