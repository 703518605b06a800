#pragma once

#include "engine/input/ButtonState.h"
#include "engine/input/PointerTrack.h"
#include "engine/math/Vector2.h"

namespace Engine {

// The mouse: a position in screen pixels and the left button. Screen pixels count from the
// bottom-left corner with y up, as the cameras do; a front end whose window reports y from the
// top feeds (x, screen height - y).
class Mouse {
public:
    // Takes effect at the next frame's input step.
    void Feed(Vector2 position, bool leftPressed) { _track.Feed(position, leftPressed); }
    // Engine side: start a frame.
    void Advance() { _track.Advance(); }

    Vector2 Position() const { return _track.Position(); }
    // How far the pointer moved since the previous frame.
    Vector2 Delta() const { return _track.Position() - _track.PreviousPosition(); }
    const ButtonState& LeftButton() const { return _track.Press(); }

private:
    PointerTrack _track;
};

} // namespace Engine
