#include "engine/ui/Button.h"

#include "engine/scene/CloneMap.h"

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

void Button::RemapReferences(const CloneMap& map) { map.Remap(targetGraphic); }

} // namespace Engine
