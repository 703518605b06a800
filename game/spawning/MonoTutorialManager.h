#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/spawning/IEnergyService.h"
#include "game/spawning/MonoTutorialPart.h"

#include <vector>

// The first level's tutorial: runs its steps one after another, refills the energy after each and
// remembers in the save store once all are done. The level sequence switches its object on while
// the tutorial is not completed; the object stays after the last step. The level is loaded behind
// the main menu, which freezes time until Play: the first step waits for time to run, so that no
// hint or hand is drawn over the menu.
class MonoTutorialManager : public Engine::Component {
    ENGINE_COMPONENT(MonoTutorialManager)
public:
    static constexpr int StepCount = 3;
    // The pop-in lasts this many frames of the first frame's length.
    static constexpr float PopInFrames = 5.0f;

    // The steps in order; the first StepCount are run.
    std::vector<Engine::Handle<MonoTutorialPart>> steps;

    void VisitFields(Engine::FieldVisitor& fields) override { fields.Field("steps", steps); }
    // Throws std::invalid_argument naming the object and "steps" when fewer than StepCount steps
    // are set or one of them is missing.
    void Validate() const;

    void Construct(IEnergyService& energyService) { _energyService = &energyService; }
    IEnergyService* EnergyService() const { return _energyService; }
    int CompletedSteps() const { return _completedSteps; }

    // Starts the first step and pops the tutorial in, at once when time runs, else on the first
    // frame that time runs again. Throws as Validate does, and std::logic_error naming the object
    // when Construct was never called.
    void OnFirstFrame() override;
    void OnFrame() override;
    // The callback of every step.
    void CompleteStep();

private:
    // This frame moved the game on: the pop-in's length is measured in such frames.
    bool TimeRuns() const;
    void Begin();
    void StartStep(int index);

    bool _begun = false;
    int _completedSteps = 0;
    IEnergyService* _energyService = nullptr; // a container service, outlives this
};
