/*
 * Connects the Pause and Restart keys to their handlers for as long as the service lives. The
 * constructor enables the controls and subscribes; LateDispose undoes both in reverse order.
 */
#include "game/settings/InputService.h"

namespace Core::Scripts::Input {

InputService::InputService(Engine::InputSystem& input, Engine::SceneManager& scenes, Engine::Log& log)
    : _controls(input), _scenes(scenes), _log(log) {
    Initialize();
}

void InputService::Initialize() {
    _controls.Enable();
    _controls.Keyboard().Pause().Performed().Add(this, &InputService::PerformButtonPause);
    _controls.Keyboard().Restart().Performed().Add(this, &InputService::PerformButtonRestart);
}

void InputService::LateDispose() {
    // Controls that are already disposed are left alone, so the accessors below run only on live
    // ones.
    if (_controls.IsDisposed()) {
        return;
    }
    _controls.Keyboard().Restart().Performed().Remove(this, &InputService::PerformButtonRestart);
    _controls.Keyboard().Pause().Performed().Remove(this, &InputService::PerformButtonPause);
    _controls.Disable();
}

void InputService::PerformButtonPause() {
    // There is no editor to pause into; the line tells the developer the key arrived.
    _log.Debug("Pause key: no development pause in this build");
}

void InputService::PerformButtonRestart() {
    // Held in a string of its own while Load runs; an empty name means there is nothing to reload.
    const std::string name = _scenes.ActiveName();
    if (!name.empty()) {
        _scenes.Load(name);
    }
}

} // namespace Core::Scripts::Input
