#pragma once

namespace Engine {

// The engine's clock. DeltaTime is the real frame time (capped at MaxDeltaTime) times the
// time scale; fixed physics steps of FixedDeltaTime consume scaled time, none at scale 0.
class Time {
public:
    static constexpr float FixedDeltaTime = 0.02f;
    static constexpr float MaxDeltaTime = 0.1f;
    static constexpr float HeadlessFrameTime = 1.0f / 60.0f;

    float TimeScale() const { return _timeScale; }
    // Takes effect from the next frame; negative scales are treated as 0.
    void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled game time since the active scene started.
    float SinceSceneStart() const { return _sceneTime; }
    float RealTimeSinceStartup() const { return _realTime; }
    long long FrameCount() const { return _frameCount; }

    int TargetFrameRate() const { return _targetFrameRate; }
    // Honoured by the windowed front ends; -1 means as fast as the display allows.
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // Engine side: start a frame of `realDelta` seconds and tell how many fixed steps it owes.
    int BeginFrame(float realDelta) {
        _unscaledDeltaTime = realDelta < 0.0f ? 0.0f : (realDelta > MaxDeltaTime ? MaxDeltaTime : realDelta);
        _deltaTime = _unscaledDeltaTime * _timeScale;
        _realTime += _unscaledDeltaTime;
        _sceneTime += _deltaTime;
        ++_frameCount;
        _fixedAccumulator += _deltaTime;
        int steps = 0;
        // A small tolerance so that 0.02 s worth of frames is never a step short by rounding.
        while (_fixedAccumulator >= FixedDeltaTime - 1e-6f) {
            _fixedAccumulator -= FixedDeltaTime;
            ++steps;
        }
        return steps;
    }
    void ResetSceneTime() {
        _sceneTime = 0.0f;
        _fixedAccumulator = 0.0f;
    }

private:
    float _timeScale = 1.0f;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _sceneTime = 0.0f;
    float _realTime = 0.0f;
    float _fixedAccumulator = 0.0f;
    long long _frameCount = 0;
    int _targetFrameRate = -1;
};

} // namespace Engine
