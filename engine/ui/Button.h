#pragma once

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ClickAction.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UncopiedEvent.h"

#include <string>
#include <vector>

namespace Engine {

class EventSystem;

// A control that calls its click handlers when the pointer is pressed and released over it (the
// event system decides that) while it is interactable. It catches the pointer over its object's
// rectangle, and so do presses on the images under it in the hierarchy. A button that is not
// interactable gets no click and still blocks what lies below it. The renderer tints
// targetGraphic with CurrentTint(). Click handlers belong to this button: a copy starts with none.
// The designer-set `onClick` actions are copied with the button and run after the handlers: each
// calls its method on every ClickReceiver of its target object.
class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    Color disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
    Handle<Graphic> targetGraphic;
    std::vector<ClickAction> onClick;

    void VisitFields(FieldVisitor& fields) override {
        fields.Field("interactable", interactable);
        fields.Field("normalColor", normalColor);
        fields.Field("pressedColor", pressedColor);
        fields.Field("disabledColor", disabledColor);
        fields.Field("targetGraphic", targetGraphic);
        fields.Field("onClick", onClick);
    }

    // Throws std::invalid_argument naming the action when its target is missing or answers no
    // method of that name.
    void CheckClickActions() const;

    // Add, remove or clear handlers here.
    Event& OnClick() { return _onClick; }

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // Held down by the pointer that was pressed on it and is still over it.
    bool IsPressed() const { return _pressed && IsInteractable(); }
    Color CurrentTint() const;

    // Raises the click handlers now when the button is interactable; true if it did.
    bool Click();

    void OnEnabled() override { _pressed = false; }
    void OnDisabled() override { _pressed = false; }

private:
    friend class EventSystem;

    // False when the target is gone or nothing on it answers the method.
    static bool RunAction(const ClickAction& action);

    UncopiedEvent _onClick;
    bool _pressed = false;
};

} // namespace Engine
