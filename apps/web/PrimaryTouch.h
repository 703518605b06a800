#pragma once

#include <optional>

// Which finger is the finger: the first touch to start while none is down, until it ends or is
// cancelled. Other fingers are ignored, as the game is played with one.
class PrimaryTouch {
public:
    // True when this touch became the primary one.
    bool Start(long identifier);
    // True when the touch is the primary one.
    bool Is(long identifier) const { return _primary == identifier; }
    // True when the primary touch ended (it is released then).
    bool End(long identifier);
    bool Down() const { return _primary.has_value(); }

private:
    std::optional<long> _primary;
};
