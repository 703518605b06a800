#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

// Checks a wait length for WaitForSeconds and WaitForRealSeconds; `what` names the wait.
inline float CheckedWaitSeconds(float seconds, const char* what) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        throw std::invalid_argument(std::string(what) + ": seconds must be finite and not negative, got " +
                                    std::to_string(seconds));
    }
    return seconds;
}

} // namespace Engine
