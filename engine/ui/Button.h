#pragma once

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UncopiedEvent.h"

namespace Engine {

class EventSystem;

// A control that calls its click handlers when the pointer is pressed and released over it (the
// event system decides that) while it is interactable. It catches the pointer over its object's
// rectangle, and so do presses on the images under it in the hierarchy. A button that is not
// interactable gets no click and still blocks what lies below it. The renderer tints
// targetGraphic with CurrentTint(). Click handlers belong to this button: a copy starts with none.
class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    Color disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
    Handle<Graphic> targetGraphic;

    void VisitFields(FieldVisitor& fields) override {
        fields.Field("interactable", interactable);
        fields.Field("normalColor", normalColor);
        fields.Field("pressedColor", pressedColor);
        fields.Field("disabledColor", disabledColor);
        fields.Field("targetGraphic", targetGraphic);
    }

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

    UncopiedEvent _onClick;
    bool _pressed = false;
};

} // namespace Engine
