/*
 * Runs the tutorial steps as a chain: StartStep hands a step a callback, and that callback reaches
 * CompleteStep, which refills the energy and starts the next step or saves the tutorial as done.
 * Begin starts the chain once, from OnFirstFrame or a later OnFrame, when time is running.
 */
#include "game/spawning/MonoTutorialManager.h"

#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TransformTweens.h"
#include "game/economy/SaveKeys.h"

#include <cstddef>
#include <stdexcept>
#include <string>

void MonoTutorialManager::Validate() const {
    const std::string where = "MonoTutorialManager on \"" + Object().Name() + "\": steps: ";
    if (steps.size() < static_cast<std::size_t>(StepCount)) {
        throw std::invalid_argument(where + "needs " + std::to_string(StepCount) + " steps, has " +
                                    std::to_string(steps.size()));
    }
    for (int i = 0; i < StepCount; ++i) {
        if (!steps[static_cast<std::size_t>(i)]) {
            throw std::invalid_argument(where + "step " + std::to_string(i) + " is not set");
        }
    }
}

void MonoTutorialManager::OnFirstFrame() {
    Validate();
    if (_energyService == nullptr) {
        throw std::logic_error("MonoTutorialManager on \"" + Object().Name() + "\": no energy service was injected");
    }
    // Zero scale keeps the tutorial invisible until Begin scales it up, however long time stays
    // frozen.
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    if (TimeRuns()) {
        Begin();
    }
}

void MonoTutorialManager::OnFrame() {
    if (!_begun && TimeRuns()) {
        Begin();
    }
}

bool MonoTutorialManager::TimeRuns() const { return GetTime().DeltaTime() > 0.0f; }

void MonoTutorialManager::Begin() {
    _begun = true;
    StartStep(0);
    // At a frame length of 0.016 s the pop-in takes 5 * 0.016 = 0.08 s.
    Engine::Tweens::Scale(GetScene().Tweens(), GetTransform(), {1.0f, 1.0f, 1.0f}, PopInFrames * GetTime().DeltaTime())
        .SetOwner(this);
}

void MonoTutorialManager::CompleteStep() {
    ++_completedSteps;
    _energyService->Reset();
    if (_completedSteps >= StepCount) {
        Save(App().Saves(), SaveKeys::Tutorial(), true);
        return;
    }
    // The number of completed steps is also the index of the next one: after the first step it is
    // 1, the second entry.
    StartStep(_completedSteps);
}

void MonoTutorialManager::StartStep(int index) {
    // The step holds a callback that captures `this`, so the watch stops it from reaching a
    // manager that no longer exists.
    const Engine::LifeWatch watch = Watch();
    steps[static_cast<std::size_t>(index)]->Initialize([this, watch] {
        if (!watch.Expired()) {
            CompleteStep();
        }
    });
}
