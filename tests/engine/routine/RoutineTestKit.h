#pragma once

#include "engine/routine/NextFrame.h"
#include "engine/routine/Routine.h"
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

// Counts how often a never-ending loop resumes, and whether its frame is still alive.
struct Tally {
    int live = 0;
    int resumptions = 0;
};

inline Engine::Routine Loop(Tally& tally) {
    const FrameProbe probe(tally.live);
    while (true) {
        co_await Engine::NextFrame{};
        ++tally.resumptions;
    }
}

} // namespace RoutineTestKit
