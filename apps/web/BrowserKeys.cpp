#include "apps/web/BrowserKeys.h"

#include "engine/input/KeyNames.h"

#include <array>
#include <string>
#include <utility>

namespace {

// The codes whose engine name is not the code itself (matching ignores case).
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> Renamed{{
    {"ArrowUp", "upArrow"},
    {"ArrowDown", "downArrow"},
    {"ArrowLeft", "leftArrow"},
    {"ArrowRight", "rightArrow"},
    {"ShiftLeft", "leftShift"},
    {"ShiftRight", "rightShift"},
    {"ControlLeft", "leftCtrl"},
    {"ControlRight", "rightCtrl"},
    {"AltLeft", "leftAlt"},
    {"AltRight", "rightAlt"},
    {"BracketLeft", "leftBracket"},
    {"BracketRight", "rightBracket"},
}};

// "KeyF" and "Digit1" name one character; nothing else with those prefixes exists.
std::optional<std::string_view> Stripped(std::string_view code, std::string_view prefix) {
    if (code.size() == prefix.size() + 1 && code.substr(0, prefix.size()) == prefix) {
        return code.substr(prefix.size());
    }
    return std::nullopt;
}

} // namespace

std::optional<Engine::Key> KeyFromBrowserCode(std::string_view code) {
    if (const auto letter = Stripped(code, "Key")) {
        return Engine::KeyFromCharacter((*letter)[0]);
    }
    if (const auto digit = Stripped(code, "Digit")) {
        return Engine::KeyFromCharacter((*digit)[0]);
    }
    for (const auto& [browser, engine] : Renamed) {
        if (code == browser) {
            return Engine::KeyFromName(engine);
        }
    }
    if (code == "Equal") {
        return Engine::KeyFromName("equals");
    }
    // The rest share their names: "Escape", "F1", "Space", "Enter", "NumpadEnter", "Minus", "Quote", ...
    return Engine::KeyFromName(code);
}
