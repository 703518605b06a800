#pragma once

#include "engine/input/InputDevices.h"
#include "engine/input/InputValueKind.h"
#include "engine/input/Key.h"
#include "engine/math/Vector2.h"

#include <string_view>

namespace Engine {

// One control of one device, named by a binding path and looked up once:
//   "<Mouse>/position", "<Mouse>/delta", "<Mouse>/press" (also "<Mouse>/leftButton");
//   "<Touchscreen>/primaryTouch/position", ".../delta", ".../press" (also without "primaryTouch/");
//   "<Keyboard>/escape" (any name of KeyNames.h), "<Keyboard>/#(W)" (the key that types W).
// Names ignore case.
class ControlPath {
public:
    enum class Device { Mouse, Touchscreen, Keyboard };
    enum class Control { Press, Position, Delta, Key };

    // Throws std::invalid_argument naming what is wrong with the path.
    static ControlPath Parse(std::string_view path);

    Device GetDevice() const { return _device; }
    Control GetControl() const { return _control; }
    Key GetKey() const { return _key; }
    InputValueKind ValueKind() const {
        return _control == Control::Position || _control == Control::Delta ? InputValueKind::Vector2
                                                                           : InputValueKind::Float;
    }

    // The control's value this frame; a float control gives (value, 0).
    Vector2 Read(const InputDevices& devices) const;

private:
    ControlPath(Device device, Control control, Key key = Key::A) : _device(device), _control(control), _key(key) {}

    Device _device;
    Control _control;
    Key _key;
};

} // namespace Engine
