#pragma once

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"

// A drawn cursor: a screen-space object that follows the mouse pointer and shrinks while the
// button is held. It hides the system pointer; F1 brings it back and hides it again.
class MonoCursor : public Engine::Component {
    ENGINE_COMPONENT(MonoCursor)
public:
    static constexpr float PressedScale = 0.9f;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Engine::Camera* _camera = nullptr; // kept, not used
};
