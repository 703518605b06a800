#pragma once

#include "engine/scene/SceneSystem.h"

#include <cstddef>
#include <vector>

namespace Engine {

class AnimationController;
class Scene;

// Advances the running animation controllers of a scene in the animation step, in the order they
// started running. A controller enabled during the step (by an event handler) starts next frame.
class AnimationSystem final : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene) { (void)scene; }

    void Register(AnimationController& controller);
    void Unregister(AnimationController& controller);
    std::size_t Count() const { return _controllers.size() - _holes; }

    // Nothing moves and no event fires while the game is frozen (a delta of 0).
    void AnimationStep(float deltaTime) override;

private:
    void Compact();

    std::vector<AnimationController*> _controllers; // null where one left since the last step
    std::size_t _holes = 0;
};

} // namespace Engine
