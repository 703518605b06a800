#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// The keys a keyboard reports. Their names ("escape", "f1", "a", "0", ...) are in KeyNames.h.
// clang-format off
enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Space, Enter, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Backslash, Semicolon, Quote, Backquote, LeftBracket, RightBracket,
};
// clang-format on

inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::RightBracket) + 1;

constexpr std::size_t KeyIndex(Key key) { return static_cast<std::size_t>(key); }

} // namespace Engine
