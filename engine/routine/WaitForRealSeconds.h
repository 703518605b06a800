#pragma once

#include "engine/routine/WaitSeconds.h"

namespace Engine {

// Awaited in a routine: resumes once this many seconds of real (unscaled) time have passed,
// frozen game or not.
class WaitForRealSeconds {
public:
    explicit WaitForRealSeconds(float seconds) : _seconds(CheckedWaitSeconds(seconds, "WaitForRealSeconds")) {}
    float Seconds() const { return _seconds; }

private:
    float _seconds;
};

} // namespace Engine
