/*
 * Translates key names and typed characters into Key values and back. One name table serves both
 * directions: position i holds the name of the key whose enumeration value is i, so a search hit
 * converts straight into a key. Aliases are tried after the canonical names and work only for
 * reading, so a key found through one is still reported under its canonical name.
 */
#include "engine/input/KeyNames.h"

#include "engine/input/NameMatch.h"

#include <array>
#include <cstddef>
#include <utility>

namespace Engine {
namespace {

// Canonical names, in the order of the enumeration.
// clang-format off
constexpr std::array<std::string_view, KeyCount> CanonicalNames = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
    "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "escape", "space", "enter", "tab", "backspace", "delete", "insert", "home", "end", "pageUp", "pageDown",
    "upArrow", "downArrow", "leftArrow", "rightArrow",
    "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt",
    "minus", "equals", "comma", "period", "slash", "backslash", "semicolon", "quote", "backquote", "leftBracket",
    "rightBracket",
};
// clang-format on

constexpr std::array<std::pair<std::string_view, Key>, 4> Aliases = {{
    {"back", Key::Escape},
    {"return", Key::Enter},
    {"esc", Key::Escape},
    {"numpadEnter", Key::Enter},
}};

} // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < CanonicalNames.size(); ++i) {
        if (SameIgnoringCase(CanonicalNames[i], name)) {
            // Valid only while table and enumeration share their order: "0" sits at index 26, the
            // value of Digit0.
            return static_cast<Key>(i);
        }
    }
    for (const auto& [alias, key] : Aliases) {
        if (SameIgnoringCase(alias, name)) {
            return key;
        }
    }
    return std::nullopt;
}

// Counts from the start of a contiguous run of keys: 'C' is lowered to 'c', offset 2 from 'a',
// giving Key::C. Punctuation yields nullopt.
std::optional<Key> KeyFromCharacter(char character) {
    const char lower = (character >= 'A' && character <= 'Z') ? static_cast<char>(character - 'A' + 'a') : character;
    if (lower >= 'a' && lower <= 'z') {
        return static_cast<Key>(KeyIndex(Key::A) + static_cast<std::size_t>(lower - 'a'));
    }
    if (lower >= '0' && lower <= '9') {
        return static_cast<Key>(KeyIndex(Key::Digit0) + static_cast<std::size_t>(lower - '0'));
    }
    return std::nullopt;
}

// The index is unchecked, so the key must be a real enumerator.
std::string_view KeyName(Key key) { return CanonicalNames[KeyIndex(key)]; }

} // namespace Engine
