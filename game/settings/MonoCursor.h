#pragma once

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"

namespace Engine {
class InputSystem;
}

// A drawn cursor: a screen-space object that follows the mouse pointer and shrinks while the
// button is held. It hides the system pointer; F1 brings it back and hides it again. Where the
// pointer is a finger on a touch screen the drawn cursor hides too (scale 0), back when a mouse moves.
class MonoCursor : public Engine::Component {
    ENGINE_COMPONENT(MonoCursor)
public:
    static constexpr float PressedScale = 0.9f;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Resize(const Engine::InputSystem& input, bool finger);

    Engine::Camera* _camera = nullptr; // kept, not used
    bool _hiddenForFinger = false;
};
