#pragma once

#include "engine/input/Key.h"

#include <optional>
#include <string_view>

namespace Engine {

// Key names as front ends feed them and binding paths spell them: letters "a".."z", digits
// "0".."9", "f1".."f12", "escape", "space", "enter", "tab", "backspace", "upArrow", "leftShift",
// "minus", ... Matching ignores case. "back" (a phone's back button) is escape, "return" is enter.
std::optional<Key> KeyFromName(std::string_view name);

// The key that types `character` ("#(W)" in a binding path): letters and digits only.
std::optional<Key> KeyFromCharacter(char character);

// The canonical name of a key, as KeyFromName accepts it.
std::string_view KeyName(Key key);

} // namespace Engine
