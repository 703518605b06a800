#pragma once

#include "engine/scene/Application.h"
#include "engine/scene/Time.h"

#include <cmath>

namespace Engine {

// Runs the application without a window at a fixed frame time, so runs are repeatable.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Application& app, float frameTime = Time::HeadlessFrameTime)
        : _app(&app), _frameTime(frameTime) {}

    void RunFrames(int count) {
        for (int i = 0; i < count && !_app->QuitRequested(); ++i) {
            _app->RunFrame(_frameTime);
        }
    }
    // Enough frames to cover `seconds` of real time.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::ceil(seconds / _frameTime - 1e-4f))); }

private:
    Application* _app;
    float _frameTime;
};

} // namespace Engine
