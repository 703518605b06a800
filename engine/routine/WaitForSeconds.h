#pragma once

#include "engine/routine/WaitSeconds.h"

namespace Engine {

// Awaited in a routine: resumes once this many seconds of scaled game time have passed.
// Scaled time stands still while the time scale is 0, and so does this wait. Zero seconds
// resumes at the next routine step.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : _seconds(CheckedWaitSeconds(seconds, "WaitForSeconds")) {}
    float Seconds() const { return _seconds; }

private:
    float _seconds;
};

} // namespace Engine
