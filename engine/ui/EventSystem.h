#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/Button.h"

namespace Engine {

class Scene;
class SceneObject;

// Routes the pointer to the UI of one scene. The input side feeds it once per frame with the
// pointer's screen position (pixels from the bottom-left) and whether it went down or up in that
// frame; a press and a release in the same frame are a tap, the press handled first.
//
// Elements that take the pointer: images that are raycast targets, buttons and sliders, on active
// objects under a running canvas, each over its object's rectangle. Of several under one point the
// top-most takes it: the one drawn last (a later sibling, a deeper child, a canvas with a higher
// sort order). A press goes to the nearest enabled button at or above the element hit, and the
// button is clicked when the release happens over that same button while it is interactable.
class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene& scene) : _scene(&scene) {}

    void ProcessPointer(Vector2 screenPosition, bool pressedThisFrame, bool releasedThisFrame);
    // Feeds itself from the application's input system when the scene has one in use.
    void InputStep() override;

    // Whether the pointer's last position lies over an element that takes the pointer, as the UI
    // stands now (false before the pointer was first fed).
    bool IsPointerOverUI();
    bool IsOverUI(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }
    // The top-most element taking the pointer at a screen point, or null; for this call only.
    SceneObject* Raycast(Vector2 screenPoint);
    // The button a press at the point would go to (perhaps not interactable), or null.
    Button* ButtonAt(Vector2 screenPoint);

    Vector2 PointerPosition() const { return _pointer; }
    bool PointerDown() const { return _pointerDown; }
    // The button the pointer went down on and that may still be clicked, or null.
    Button* PressedButton() const { return _pressed.Get(); }

private:
    void Press();
    void Release();

    Scene* _scene; // owns this system
    Vector2 _pointer;
    bool _hasPointer = false;
    bool _pointerDown = false;
    Handle<Button> _pressed;
};

} // namespace Engine
