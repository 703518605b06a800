#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/HeadlessDriver.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An application with recording platform services and one scene built by a test, run in
// headless frames of 1/60 s.
class AnimationFixture {
public:
    AnimationFixture() : app(platform.Services()), driver(app) {}

    Engine::Scene& Load(std::function<void(Engine::Scene&)> build) {
        app.Scenes().Register({"Tests/Animation", "Animation", std::move(build)});
        app.Scenes().LoadNow("Animation");
        return *app.Scenes().Active();
    }
    void Frames(int count) { driver.RunFrames(count); }

    std::size_t Warnings() const { return platform.LogLines().CountAt(Engine::LogLevel::Warning); }

    Engine::RecordingPlatform platform;
    Engine::Application app;
    Engine::HeadlessDriver driver;
};

inline std::shared_ptr<const Engine::AnimationClip> MakeClip(std::string name, float length, bool loop,
                                                             std::vector<Engine::AnimationEvent> events = {},
                                                             std::vector<Engine::AnimationTrack> tracks = {}) {
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->events = std::move(events);
    clip->tracks = std::move(tracks);
    return clip;
}

// A creature's controller: Idle and Run switched by the bool "Run", Run's speed scaled by
// "RunMultiplier", and a looping Attack whose blow ("Strike") lands 0.31 s into its 0.5 s clip.
// The model's arm swings in the attack: its local x goes 0 -> 1 over the first half of the clip.
inline std::shared_ptr<Engine::AnimatorController> MakeCreatureController() {
    using namespace Engine;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Creature";
    controller->parameters = {{"Run", AnimatorParameterType::Bool, false, 0.0f},
                              {"RunMultiplier", AnimatorParameterType::Float, false, 1.0f}};
    AnimationTrack arm;
    arm.path = "Model/Arm";
    arm.position = {{0.0f, {0, 0, 0}}, {0.25f, {1, 0, 0}}};
    controller->states = {{"Idle", MakeClip("IdleClip", 1.0f, true), 1.0f, ""},
                          {"Run", MakeClip("RunClip", 1.0f, true), 1.0f, "RunMultiplier"},
                          {"Attack", MakeClip("AttackClip", 0.5f, true, {{0.31f, "Strike"}}, {arm}), 1.0f, ""}};
    controller->initialState = "Idle";
    AnimatorTransition toRun;
    toRun.from = "Idle";
    toRun.to = "Run";
    toRun.conditions = {{"Run", true}};
    toRun.duration = 0.1f;
    AnimatorTransition toIdle;
    toIdle.from = "Run";
    toIdle.to = "Idle";
    toIdle.conditions = {{"Run", false}};
    toIdle.duration = 0.1f;
    controller->transitions = {toRun, toIdle};
    return controller;
}

// Answers the animation events "Strike" (a member function) and "Step" (a lambda) by counting.
class StrikeCounter : public Engine::Component, public Engine::AnimationEventReceiver {
    ENGINE_COMPONENT(StrikeCounter)
public:
    void BindAnimationEvents(Engine::AnimationEventTable& table) override {
        table.Bind("Strike", *this, &StrikeCounter::Strike);
        table.Bind("Step", [this] { ++steps; });
    }
    void Strike() {
        ++strikes;
        if (onStrike) {
            onStrike();
        }
    }

    int strikes = 0;
    int steps = 0;
    std::function<void()> onStrike;
};

// A creature: a root with the controller and a counter, and the model's arm below it.
struct Creature {
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* arm = nullptr;
    Engine::AnimationController* animation = nullptr;
    StrikeCounter* counter = nullptr;
};

inline Creature MakeCreature(Engine::Scene& scene, std::shared_ptr<const Engine::AnimatorController> controller,
                             std::string name = "Creature") {
    Creature creature;
    creature.root = &scene.CreateObject(std::move(name));
    creature.arm = &creature.root->CreateChild("Model").CreateChild("Arm");
    creature.animation = &creature.root->AddComponent<Engine::AnimationController>(std::move(controller));
    creature.counter = &creature.root->AddComponent<StrikeCounter>();
    return creature;
}
