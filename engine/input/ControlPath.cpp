/*
 * Translates a textual control path into a device, a control and possibly a key, then reads that
 * control from the current device states. Parse does the string matching once, so Read just
 * switches on the stored enums. Both kinds of control come back as a Vector2, with a button's
 * value in x.
 */
#include "engine/input/ControlPath.h"

#include "engine/input/KeyNames.h"
#include "engine/input/NameMatch.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<ControlPath::Control> PointerControl(std::string_view name) {
    if (SameIgnoringCase(name, "position")) {
        return ControlPath::Control::Position;
    }
    if (SameIgnoringCase(name, "delta")) {
        return ControlPath::Control::Delta;
    }
    if (SameIgnoringCase(name, "press")) {
        return ControlPath::Control::Press;
    }
    return std::nullopt;
}

std::optional<Key> KeyboardKey(std::string_view name) {
    // "#(W)": the key that types the character W.
    if (name.size() == 4 && name[0] == '#' && name[1] == '(' && name[3] == ')') {
        // Exactly one character fits between the brackets; a longer text such as "#(AB)" is looked
        // up as a key name instead.
        return KeyFromCharacter(name[2]);
    }
    return KeyFromName(name);
}

} // namespace

ControlPath ControlPath::Parse(std::string_view path) {
    const std::size_t close = path.find('>');
    // The size test comes before path[close + 1] is read, and it also demands at least one
    // character after the slash: in "<Mouse>/" close is 6 and the size is 8, so 6 + 2 >= 8 rejects
    // it.
    if (path.empty() || path.front() != '<' || close == std::string_view::npos || close + 2 >= path.size() ||
        path[close + 1] != '/') {
        throw std::invalid_argument("control path " + Quoted(path) + " is not of the form \"<Device>/control\"");
    }
    // In "<Mouse>/delta" close is 6, so the device is the five characters from index 1 and the
    // control starts at index 8.
    const std::string_view device = path.substr(1, close - 1);
    const std::string_view control = path.substr(close + 2);
    // Builds the exception without throwing it; the device branches throw it when their lookup
    // finds nothing.
    const auto unknownControl = [&] {
        return std::invalid_argument("control path " + Quoted(path) + ": the " + std::string(device) +
                                     " has no control " + Quoted(control));
    };

    if (SameIgnoringCase(device, "Mouse")) {
        if (SameIgnoringCase(control, "leftButton")) {
            return {Device::Mouse, Control::Press};
        }
        if (const auto kind = PointerControl(control)) {
            return {Device::Mouse, *kind};
        }
        throw unknownControl();
    }
    if (SameIgnoringCase(device, "Touchscreen")) {
        constexpr std::string_view Primary = "primaryTouch/";
        // The size must exceed the prefix, so "primaryTouch/" alone is not stripped to an empty
        // name but fails as an unknown control.
        const bool primary =
            control.size() > Primary.size() && SameIgnoringCase(control.substr(0, Primary.size()), Primary);
        if (const auto kind = PointerControl(primary ? control.substr(Primary.size()) : control)) {
            return {Device::Touchscreen, *kind};
        }
        throw unknownControl();
    }
    if (SameIgnoringCase(device, "Keyboard")) {
        if (const auto key = KeyboardKey(control)) {
            // The key is stored only here; the other devices keep the constructor's default, which
            // Read does not use for them.
            return {Device::Keyboard, Control::Key, *key};
        }
        throw unknownControl();
    }
    throw std::invalid_argument("control path " + Quoted(path) + ": unknown device <" + std::string(device) +
                                "> (known: <Mouse>, <Touchscreen>, <Keyboard>)");
}

Vector2 ControlPath::Read(const InputDevices& devices) const {
    // Buttons are all or nothing here: 1 while held, otherwise 0. The value goes in x because
    // float readers take that component.
    const auto pressed = [](const ButtonState& button) { return Vector2(button.held ? 1.0f : 0.0f, 0.0f); };
    switch (_device) {
    case Device::Mouse:
        switch (_control) {
        case Control::Position: return devices.mouse.Position();
        case Control::Delta: return devices.mouse.Delta();
        case Control::Press:
        // Parse pairs Control::Key with the keyboard alone; the case is listed so that the switch
        // covers the whole enum.
        case Control::Key: return pressed(devices.mouse.LeftButton());
        }
        break;
    case Device::Touchscreen:
        switch (_control) {
        case Control::Position: return devices.touchscreen.Position();
        case Control::Delta: return devices.touchscreen.Delta();
        case Control::Press:
        case Control::Key: return pressed(devices.touchscreen.Press());
        }
        break;
    case Device::Keyboard: return pressed(devices.keyboard.State(_key));
    }
    return Vector2::Zero();
}

} // namespace Engine
