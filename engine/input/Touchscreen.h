#pragma once

#include "engine/input/ButtonState.h"
#include "engine/input/PointerTrack.h"
#include "engine/math/Vector2.h"

namespace Engine {

// A touchscreen's primary touch (the first finger down): whether it touches, where (screen pixels
// from the bottom-left corner, y up) and how far it moved since the previous frame. The position
// stays where the finger was lifted; the delta is zero on the frame a touch begins, because a new
// finger does not travel from where the last one left.
class Touchscreen {
public:
    // Takes effect at the next frame's input step.
    void Feed(Vector2 position, bool touching) { _primary.Feed(position, touching); }
    // Engine side: start a frame.
    void Advance() { _primary.Advance(); }

    Vector2 Position() const { return _primary.Position(); }
    Vector2 Delta() const {
        return _primary.HeldBefore() ? _primary.Position() - _primary.PreviousPosition() : Vector2::Zero();
    }
    const ButtonState& Press() const { return _primary.Press(); }

private:
    PointerTrack _primary;
};

} // namespace Engine
