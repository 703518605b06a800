#include "engine/ui/Button.h"

namespace Engine {

Color Button::CurrentTint() const {
    if (!interactable) {
        return disabledColor;
    }
    return IsPressed() ? pressedColor : normalColor;
}

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    _onClick.Raise();
    return true;
}

} // namespace Engine
