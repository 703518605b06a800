#pragma once

#include "engine/input/ButtonState.h"
#include "engine/input/Key.h"

#include <array>
#include <vector>

namespace Engine {

// The keyboard's keys. Each key changes at most once per frame: a key pressed and released
// between two frames is down in one frame and up in the next.
class Keyboard {
public:
    // Takes effect at the next frame's input step.
    void Feed(Key key, bool down) { _pending.push_back({key, down}); }
    // Engine side: start a frame.
    void Advance();

    const ButtonState& State(Key key) const { return _keys[KeyIndex(key)]; }

private:
    struct KeyEvent {
        Key key = Key::A;
        bool down = false;
    };

    std::array<ButtonState, KeyCount> _keys{};
    std::vector<KeyEvent> _pending;
};

} // namespace Engine
