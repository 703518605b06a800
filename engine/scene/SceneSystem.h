#pragma once

namespace Engine {

// A per-scene world service (physics, navigation, animation, ...) that the frame drives.
// Created on first use through Scene::System<T>() and owned by the scene; systems outlive
// every object of the scene, so components may unregister from them when destroyed.
class SceneSystem {
public:
    SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;
    virtual ~SceneSystem() = default;

    // Lower runs first within a frame step (bodies move before agents, for example).
    virtual int Order() const { return 0; }
    // Step 1, after the engine-wide input step: read this frame's input (the UI's pointer).
    virtual void InputStep() {}
    // Step 2: one fixed step of `fixedDelta` scaled seconds.
    virtual void FixedStep(float fixedDelta) { (void)fixedDelta; }
    // Step 6: animation advances by the scaled delta.
    virtual void AnimationStep(float deltaTime) { (void)deltaTime; }
};

} // namespace Engine
