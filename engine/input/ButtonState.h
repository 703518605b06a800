#pragma once

namespace Engine {

// One button as the current frame sees it. A button that went down this frame is also held,
// because a release fed in the same frame waits for the next one.
struct ButtonState {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;

    constexpr bool operator==(const ButtonState&) const = default;
};

} // namespace Engine
