#pragma once

#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/settings/Controls.h"

namespace Engine {
class InputSystem;
}

namespace Core::Scripts::Input {

// The development keys: r reloads the active scene, f asks for a development pause (there is
// none in a release build), d has no handler. Made eagerly with the game scene and torn down
// with it, so each loaded scene has exactly one listener on each key.
class InputService {
public:
    InputService(Engine::InputSystem& input, Engine::SceneManager& scenes, Engine::Log& log);
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    // Teardown: stops listening (Restart, then Pause) and disables the keys.
    void LateDispose();

    Controls& GetControls() { return _controls; }

private:
    // Runs once, from the constructor.
    void Initialize();
    void PerformButtonPause();
    void PerformButtonRestart();

    Controls _controls;
    Engine::SceneManager& _scenes;
    Engine::Log& _log;
};

} // namespace Core::Scripts::Input
