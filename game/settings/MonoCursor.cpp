/*
 * Moves the drawn cursor to the pointer every frame and lets its scale tell the state: 1 at rest,
 * PressedScale while pressed, 0 for a finger. The system pointer is hidden on the first frame, and
 * F1 then flips its visibility.
 */
#include "game/settings/MonoCursor.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SystemCursor.h"

void MonoCursor::OnFirstFrame() {
    App().Service<Engine::SystemCursor>().SetVisible(false);
    _camera = Engine::Camera::Main(GetScene());
}

void MonoCursor::Resize(const Engine::InputSystem& input, bool finger) {
    if (finger) {
        GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        _hiddenForFinger = true;
        return;
    }
    // A press is tested first, so a mouse click that ends finger mode shows at 0.9 and not at 1.
    // Without _hiddenForFinger, a mouse that merely moves would leave the scale at 0.
    if (input.PointerWentDown()) {
        GetTransform().SetLocalScale({PressedScale, PressedScale, PressedScale});
    } else if (input.PointerWentUp() || _hiddenForFinger) {
        GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    _hiddenForFinger = false;
}

void MonoCursor::OnFrame() {
    const Engine::InputSystem& input = App().Service<Engine::InputSystem>();
    const Engine::Vector2 pointer = input.PointerPosition();
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        rect->SetPosition(pointer);
    } else {
        GetTransform().SetPosition({pointer.x, pointer.y, 0.0f});
    }
    Resize(input, App().Service<Engine::SystemCursor>().PointerIsFinger());
    if (input.KeyWentDown(Engine::Key::F1)) {
        Engine::SystemCursor& cursor = App().Service<Engine::SystemCursor>();
        cursor.SetVisible(!cursor.Visible());
    }
}
