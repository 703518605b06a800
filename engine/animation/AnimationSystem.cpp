/*
 * Steps registered controllers through an array of pointers, where each controller remembers its
 * own slot so that leaving needs no search. Leaving nulls the slot and counts a hole. The next
 * step closes the holes before any controller runs, so slots never shift under the loop.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/AnimationController.h"

namespace Engine {

void AnimationSystem::Register(AnimationController& controller) {
    // The remembered slot may be stale, so it counts only if the array holds this controller
    // there; registering twice then changes nothing.
    const std::size_t slot = controller._systemSlot;
    if (slot < _controllers.size() && _controllers[slot] == &controller) {
        return;
    }
    controller._systemSlot = _controllers.size();
    _controllers.push_back(&controller);
}

void AnimationSystem::Unregister(AnimationController& controller) {
    const std::size_t slot = controller._systemSlot;
    if (slot >= _controllers.size() || _controllers[slot] != &controller) {
        return;
    }
    // A hole keeps the order and is safe in the middle of a step; the next step closes it.
    _controllers[slot] = nullptr;
    ++_holes;
}

void AnimationSystem::AnimationStep(float deltaTime) {
    Compact();
    if (deltaTime <= 0.0f) {
        return;
    }
    // Fixed before the loop, so controllers appended meanwhile wait; indexing also survives a
    // reallocation by push_back.
    const std::size_t count = _controllers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (AnimationController* controller = _controllers[i]) {
            controller->Step(deltaTime);
        }
    }
}

void AnimationSystem::Compact() {
    if (_holes == 0) {
        return;
    }
    // [A, null, B] becomes [A, B] with B's slot going from 2 to 1; `next` never overtakes the read
    // position.
    std::size_t next = 0;
    for (AnimationController* controller : _controllers) {
        if (controller != nullptr) {
            controller->_systemSlot = next;
            _controllers[next++] = controller;
        }
    }
    _controllers.resize(next);
    _holes = 0;
}

} // namespace Engine
