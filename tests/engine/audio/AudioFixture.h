/*
 * Sets up an application with a recording audio device, loads a scene holding one audio source and
 * offers two clips to play through it. The members depend on one another in declaration order: app
 * takes its services from platform, and device comes from app.
 */
#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

#include <memory>

// An application whose audio output records, with one scene holding an effects source.
class AudioFixture {
public:
    AudioFixture()
        : app(platform.Services()),
          device(app.Service<Engine::AudioOutput>().UseDevice<Engine::RecordingAudioDevice>()) {
        app.Scenes().Register({"Tests/Audio", "Audio", [this](Engine::Scene& scene) {
                                   // Runs during LoadNow below, so source is set by the time the
                                   // constructor ends. The builder captures this, so the fixture
                                   // must stay at its address.
                                   source = &scene.CreateObject("Effects").AddComponent<Engine::AudioSource>();
                               }});
        app.Scenes().LoadNow("Audio");
    }

    Engine::RecordingPlatform platform;
    Engine::Application app;
    Engine::RecordingAudioDevice& device; // owned by the application's audio output
    Engine::AudioSource* source = nullptr;
    std::shared_ptr<const Engine::AudioClip> spawn = std::make_shared<Engine::AudioClip>("Spawn", 0.5f);
    std::shared_ptr<const Engine::AudioClip> hit = std::make_shared<Engine::AudioClip>("Hit", 0.25f);
};
