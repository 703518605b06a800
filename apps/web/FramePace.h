#pragma once

#include <optional>

// Turns the browser's animation-frame times into game frames: the display may refresh faster than
// the game's target rate (a 120 Hz phone), and a page that stalled must not jump far ahead.
class FramePace {
public:
    static constexpr double LongestStepSeconds = 0.25;

    // The seconds of game time this animation frame runs, or none when it comes too soon after the
    // last one for the target rate (0: no limit). The first frame runs a sixtieth of a second.
    std::optional<float> Step(double nowMs, int targetFrameRate);
    // After a pause: the next frame starts afresh instead of counting the time away.
    void Restart() { _lastMs.reset(); }

private:
    std::optional<double> _lastMs;
};
