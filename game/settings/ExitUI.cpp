/*
 * Opens the exit dialog on Back by freezing the time scale at 0, and closes it on Continue. The
 * scale returns to 1 only while _isMenu is false, so behind a menu time stays as it was. OnCreated
 * subscribes to Back, and OnDestroyed has to undo that before the input wrapper is released.
 */
#include "game/settings/ExitUI.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Application.h"

#include <stdexcept>

namespace Extension {

void ExitUI::Validate() const {
    if (!_main) {
        throw std::invalid_argument("ExitUI on '" + Object().Name() + "': field '_main' is not set");
    }
}

void ExitUI::OnCreated() {
    Validate();
    _input = std::make_unique<PlayerInput>(App().Service<Engine::InputSystem>());
    _input->Enable();
    _main->SetActive(false);
    _input->Player().Back().Performed().Add(this, &ExitUI::ButtonBack);
}

void ExitUI::OnDestroyed() {
    // Still null when Validate threw in OnCreated, as the wrapper is made after it.
    if (_input) {
        _input->Player().Back().Performed().Remove(this, &ExitUI::ButtonBack);
        _input.reset(); // its asset leaves the input system with it
    }
}

void ExitUI::ButtonBack() {
    if (auto* main = _main.Get()) {
        main->SetActive(true);
    }
    App().GetTime().SetTimeScale(0.0f);
}

void ExitUI::Continue() {
    if (auto* main = _main.Get()) {
        main->SetActive(false);
    }
    if (!_isMenu) {
        App().GetTime().SetTimeScale(1.0f);
    }
}

void ExitUI::Exit() { App().Quit(); }

} // namespace Extension
