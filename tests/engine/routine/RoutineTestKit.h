#pragma once

#include "engine/routine/RoutineScheduler.h"

#include <string>
#include <vector>

// Tests declare their scheduler after everything its routines refer to: the scheduler's
// destructor frees the frames that are still running, and their locals must find it alive.
namespace RoutineTestKit {

// Tells whether a coroutine frame is still alive: a body keeps one as a parameter or a
// local, and its destructor runs when the frame is freed.
class FrameProbe {
public:
    explicit FrameProbe(int& live) : _live(&live) { ++*_live; }
    FrameProbe(const FrameProbe& other) : _live(other._live) { ++*_live; }
    FrameProbe& operator=(const FrameProbe&) = delete;
    ~FrameProbe() { --*_live; }

private:
    int* _live;
};

using Journal = std::vector<std::string>;

inline constexpr float FrameTime = 1.0f / 60.0f;

// Both routine steps of one frame, as the scene runs them.
inline void RunFrame(Engine::RoutineScheduler& scheduler, float scaled = FrameTime, float real = FrameTime) {
    scheduler.Advance(scaled, real);
    scheduler.RunEndOfFrame();
}

} // namespace RoutineTestKit
