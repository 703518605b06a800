/*
 * Turns pointer positions and press or release flags into button clicks. InputStep feeds
 * ProcessPointer, which stores the position before Press and Release use it. Both find their
 * button through ButtonAt, which climbs from the element Raycast hits. The pressed button is kept
 * in a handle between frames, and a click needs the release to find that same button again.
 * Layouts are worked out afresh in each hit test.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Application.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Engine {
namespace {

bool TakesPointer(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            // An image that is no raycast target does not end the search: a button or slider on
            // the same object can still take the pointer.
            if (image->raycastTarget) {
                return true;
            }
        } else if (dynamic_cast<const Button*>(component.get()) != nullptr ||
                   dynamic_cast<const Slider*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

// Walks the tree in reverse drawing order (last child first, children before their parent), so
// the first element found under the point is the top-most one.
SceneObject* HitInTree(SceneObject& object, const RectLayout& parentLayout, Vector2 point) {
    RectLayout layout = parentLayout;
    bool hasRect = false;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        // A canvas that is not running hides its whole subtree from the pointer, even children
        // that are active themselves.
        if (!canvas->IsActiveAndEnabled()) {
            return nullptr;
        }
        layout = canvas->Layout();
        hasRect = true;
    } else if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        layout = rect->LayoutIn(parentLayout);
        hasRect = true;
    }
    // Children are tried before the parent's own rectangle is tested, so a child that sticks out
    // of its parent can still be hit. An object without a rectangle passes its parent's layout on
    // and is never hit itself.
    for (std::size_t i = object.ChildCount(); i-- > 0;) {
        SceneObject& child = object.GetChild(i);
        if (!child.ActiveSelf()) {
            continue;
        }
        if (SceneObject* hit = HitInTree(child, layout, point)) {
            return hit;
        }
    }
    if (hasRect && TakesPointer(object) && layout.rect.Contains(point)) {
        return &object;
    }
    return nullptr;
}

Button* EnabledButton(const SceneObject& object) {
    for (Button* button : object.GetComponents<Button>()) {
        if (button->IsActiveAndEnabled()) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

SceneObject* EventSystem::Raycast(Vector2 screenPoint) {
    CanvasRegistry* registry = _scene->FindSystem<CanvasRegistry>();
    if (registry == nullptr) {
        return nullptr;
    }
    const std::vector<Canvas*>& canvases = registry->RootsInDrawOrder();
    for (std::size_t i = canvases.size(); i-- > 0;) { // top-most canvas first
        // The empty layout is only a starting value: a root carries a canvas, whose own layout
        // replaces it.
        if (SceneObject* hit = HitInTree(canvases[i]->Object(), RectLayout{}, screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) {
    // A hit on an image inside a button climbs to that button. Disabled buttons are passed over,
    // and the climb goes on.
    for (SceneObject* node = Raycast(screenPoint); node != nullptr; node = node->Parent()) {
        if (Button* button = EnabledButton(*node)) {
            return button;
        }
        if (node->GetComponent<Canvas>() != nullptr) {
            break; // a press does not leave the canvas it landed on
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() { return _hasPointer && IsOverUI(_pointer); }

void EventSystem::ProcessPointer(Vector2 screenPosition, bool pressedThisFrame, bool releasedThisFrame) {
    _pointer = screenPosition;
    _hasPointer = true;
    if (pressedThisFrame) {
        Press();
    }
    if (releasedThisFrame) {
        Release();
    } else if (Button* held = _pressed.Get()) {
        // Sliding off the button clears its pressed look and sliding back restores it; the handle
        // stays set throughout, so the click is still possible.
        held->_pressed = ButtonAt(_pointer) == held;
    }
}

void EventSystem::Press() {
    if (Button* previous = _pressed.Get()) {
        previous->_pressed = false; // its release never came
    }
    _pointerDown = true;
    Button* target = ButtonAt(_pointer);
    // A button that is not interactable still absorbs the press: nothing behind or above it is
    // tried.
    _pressed = target != nullptr && target->IsInteractable() ? target : nullptr;
}

void EventSystem::Release() {
    _pointerDown = false;
    Button* pressed = _pressed.Get();
    // Cleared before Click runs, so code called by the click already sees no pressed button.
    _pressed.Reset();
    if (pressed == nullptr) {
        return;
    }
    pressed->_pressed = false;
    if (ButtonAt(_pointer) == pressed) {
        pressed->Click();
    }
}

} // namespace Engine

namespace Engine {

void EventSystem::InputStep() {
    if (InputSystem* input = _scene->App().FindService<InputSystem>()) {
        ProcessPointer(input->PointerPosition(), input->PointerWentDown(), input->PointerWentUp());
    }
}

} // namespace Engine
