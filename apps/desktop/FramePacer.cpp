/*
 * Limits the frame rate by sleeping until a due time that moves on by about one period per call.
 */
#include "apps/desktop/FramePacer.h"

#include <thread>

int FramePacer::RateFor(int targetFrameRate) {
    return targetFrameRate > 0 && targetFrameRate < MaxRate ? targetFrameRate : MaxRate;
}

void FramePacer::WaitForNextFrame(int targetFrameRate) {
    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / RateFor(targetFrameRate)));
    const Clock::time_point now = Clock::now();
    // At 60 the period is about 16.7 ms: due at 100 and now 105 gives 116.7, but now 150 gives
    // 166.7, so lost frames are dropped.
    _due = _due + period < now ? now + period : _due + period;
    std::this_thread::sleep_until(_due);
}
