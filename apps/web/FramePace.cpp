#include "apps/web/FramePace.h"

#include <algorithm>

std::optional<float> FramePace::Step(double nowMs, int targetFrameRate) {
    if (!_lastMs) {
        _lastMs = nowMs;
        return 1.0f / 60.0f;
    }
    const double elapsedMs = nowMs - *_lastMs;
    // Animation frames arrive with jitter: a frame a little early for the rate still runs.
    constexpr double ToleranceMs = 2.0;
    if (targetFrameRate > 0 && elapsedMs < 1000.0 / targetFrameRate - ToleranceMs) {
        return std::nullopt;
    }
    _lastMs = nowMs;
    return static_cast<float>(std::clamp(elapsedMs / 1000.0, 0.0, LongestStepSeconds));
}
