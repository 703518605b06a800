/*
 * Gives scene tests a whole engine application that runs without a window, plus a component that
 * logs its own lifecycle. A test hands a build function to the fixture, which registers and loads
 * it as a scene, then steps frames by count through the driver.
 */
#pragma once

#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/HeadlessDriver.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// An application with recording platform services and one scene built by a test.
class SceneFixture {
public:
    // Members are built in declaration order, so the platform must stay above the application, and
    // the application above the driver that takes it.
    SceneFixture() : app(platform.Services()), driver(app) {}

    // The build function has already run when this returns. A later scene switch replaces the
    // returned scene, so call Active() again afterwards.
    Engine::Scene& Load(std::function<void(Engine::Scene&)> build, std::string name = "Test") {
        app.Scenes().Register({"Tests/" + name, name, std::move(build)});
        app.Scenes().LoadNow(name);
        return *app.Scenes().Active();
    }
    Engine::Scene& Active() { return *app.Scenes().Active(); }
    void Frames(int count) { driver.RunFrames(count); }

    Engine::RecordingPlatform platform;
    Engine::Application app;
    Engine::HeadlessDriver driver;
};

// Writes every hook it receives into a shared journal as "<name>.<hook>".
class JournalComponent : public Engine::Component {
    ENGINE_COMPONENT(JournalComponent)
public:
    JournalComponent() = default;
    JournalComponent(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(&journal) {}

    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { ++frames; }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

    int frames = 0;

private:
    void Note(const char* hook) {
        // A default-constructed component has no journal: it stays silent but still counts frames.
        if (_journal != nullptr) {
            _journal->push_back(_name + "." + hook);
        }
    }
    std::string _name;
    std::vector<std::string>* _journal = nullptr;
};
