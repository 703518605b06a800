#pragma once

#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace Engine {

// The devices the input system reads, fed by the front end (or a test), never by the OS directly.
struct InputDevices {
    Mouse mouse;
    Touchscreen touchscreen;
    Keyboard keyboard;

    void Advance() {
        mouse.Advance();
        touchscreen.Advance();
        keyboard.Advance();
    }
};

} // namespace Engine
