#pragma once

#include <chrono>

// Holds the window to the game's target frame rate, never above MaxRate: a frame that ran late
// is not made up for by rushing the next ones.
class FramePacer {
public:
    static constexpr int MaxRate = 60;

    // The frames per second to hold for a game's target (-1 or 0: as fast as allowed).
    static int RateFor(int targetFrameRate);
    // Sleeps until the next frame is due.
    void WaitForNextFrame(int targetFrameRate);

private:
    std::chrono::steady_clock::time_point _due{};
};
