#pragma once

#include "engine/input/ButtonState.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Engine {

// The samples of one pointer (the mouse, or a finger) fed between frames, turned into one state
// per frame. A frame takes the samples in order but at most one change of the press: a press and
// its release fed between the same two frames show as down in one frame and up in the next, so a
// quick tap is never lost.
class PointerTrack {
public:
    void Feed(Vector2 position, bool pressed) { _pending.push_back({position, pressed}); }

    // Engine side: start a frame.
    void Advance();

    Vector2 Position() const { return _position; }
    // Where the pointer was in the previous frame.
    Vector2 PreviousPosition() const { return _previousPosition; }
    const ButtonState& Press() const { return _press; }
    // Whether the press was held in the previous frame.
    bool HeldBefore() const { return _heldBefore; }

private:
    struct Sample {
        Vector2 position;
        bool pressed = false;
    };

    std::vector<Sample> _pending;
    Vector2 _position;
    Vector2 _previousPosition;
    ButtonState _press;
    bool _heldBefore = false;
};

} // namespace Engine
