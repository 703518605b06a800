/*
 * Turns queued key events into per-frame states, keeping in the queue what must wait. Fed down,
 * up, down for one key, a frame takes the first and keeps the other two in order.
 */
#include "engine/input/Keyboard.h"

#include <cstddef>

namespace Engine {

void Keyboard::Advance() {
    std::array<bool, KeyCount> changed{};
    for (ButtonState& state : _keys) {
        state.wentDown = false;
        state.wentUp = false;
    }
    std::size_t kept = 0;
    for (const KeyEvent& event : _pending) {
        const std::size_t index = KeyIndex(event.key);
        if (changed[index]) {
            // Compacts in place; kept never passes the event being read.
            _pending[kept++] = event; // the key already changed this frame: wait for the next one
            continue;
        }
        ButtonState& state = _keys[index];
        if (event.down == state.held) {
            continue;
        }
        state.held = event.down;
        state.wentDown = event.down;
        state.wentUp = !event.down;
        changed[index] = true;
    }
    _pending.resize(kept);
}

} // namespace Engine
