/*
 * Runs a button's click in two stages, first the handlers added in code, then the actions in
 * onClick. Each action is resolved by name through a table built from its target's receivers, and
 * CheckClickActions uses the same table to report bad entries without running them.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Component.h"
#include "engine/ui/ClickReceiver.h"

#include <stdexcept>

namespace Engine {

Color Button::CurrentTint() const {
    // Tests the field alone, so a disabled component with interactable set gets normalColor.
    if (!interactable) {
        return disabledColor;
    }
    return IsPressed() ? pressedColor : normalColor;
}

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    // A handler may destroy this button, so the watch is taken first and tested before onClick is
    // read.
    const LifeWatch alive = Watch();
    _onClick.Raise();
    if (alive.Expired()) {
        return true;
    }
    // A copy: an action may change or destroy this button.
    const std::vector<ClickAction> actions = onClick;
    // Needs no member from here on: the list is local and RunAction is static. The result is
    // dropped, so a failed action does not stop the next.
    for (const ClickAction& action : actions) {
        RunAction(action);
    }
    return true;
}

namespace {

// The bindings of every receiver on the object, in component order.
ClickActionTable TableOf(const SceneObject& target) {
    ClickActionTable table;
    for (const auto& component : target.Components()) {
        if (auto* receiver = dynamic_cast<ClickReceiver*>(component.get())) {
            receiver->BindClickActions(table);
        }
    }
    return table;
}

} // namespace

bool Button::RunAction(const ClickAction& action) {
    const SceneObject* target = action.target.Get();
    return target != nullptr && TableOf(*target).Invoke(action.method, action.argument);
}

void Button::CheckClickActions() const {
    for (std::size_t i = 0; i < onClick.size(); ++i) {
        const ClickAction& action = onClick[i];
        const std::string where = "onClick[" + std::to_string(i) + "]";
        const SceneObject* target = action.target.Get();
        if (target == nullptr) {
            throw std::invalid_argument(where + ".target: no object");
        }
        if (!TableOf(*target).Has(action.method)) {
            throw std::invalid_argument(where + ".method: nothing on \"" + target->Name() + "\" answers \"" +
                                        action.method + "\"");
        }
    }
}

} // namespace Engine
