/*
 * Reduces queued pointer samples to one state per frame, stopping before a sample that would
 * reverse this frame's press change.
 */
#include "engine/input/PointerTrack.h"

#include <cstddef>

namespace Engine {

void PointerTrack::Advance() {
    _previousPosition = _position;
    _heldBefore = _press.held;
    bool held = _heldBefore;
    std::size_t taken = 0;
    for (; taken < _pending.size(); ++taken) {
        const Sample& sample = _pending[taken];
        const bool changedThisFrame = held != _heldBefore;
        if (changedThisFrame && sample.pressed != held) {
            // Its position waits too: after press at A, move to B, release at C, this frame ends
            // at B.
            break; // this one undoes the change: it belongs to the next frame
        }
        held = sample.pressed;
        _position = sample.position;
    }
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(taken));
    _press = {held, held && !_heldBefore, !held && _heldBefore};
}

} // namespace Engine
