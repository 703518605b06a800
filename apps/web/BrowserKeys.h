#pragma once

#include "engine/input/Key.h"

#include <optional>
#include <string_view>

// The engine key for a browser keyboard event's `code` ("KeyF", "Digit1", "F1", "Escape", "ArrowUp",
// "ShiftLeft", ...): the key's place on the keyboard, whatever layout types on it. None for keys the
// engine has no name for.
std::optional<Engine::Key> KeyFromBrowserCode(std::string_view code);
