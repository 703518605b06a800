/*
 * Lets a UI test build a scene in code and drive it by frames and pointer events. Load registers
 * the test's build function, loads the scene and returns it; after that Frames advances the
 * application, while Press, Hold and Release go to the active scene's event system. The static Add
 * helpers serve the build function and place elements from the parent's bottom-left corner.
 * ClickCounter is a component that a test can attach to record button clicks.
 */
#pragma once

#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>
#include <utility>

// An application with recording platform services and one scene of UI built by a test.
class UiFixture {
public:
    UiFixture() : app(platform.Services()), driver(app) {}

    Engine::Scene& Load(std::function<void(Engine::Scene&)> build) {
        app.Scenes().Register({"Tests/Ui", "Ui", std::move(build)});
        app.Scenes().LoadNow("Ui");
        return *app.Scenes().Active();
    }
    // Needs a scene in place, so Load comes first; Events and the pointer calls go through here
    // too.
    Engine::Scene& Active() { return *app.Scenes().Active(); }
    Engine::EventSystem& Events() { return Active().System<Engine::EventSystem>(); }
    void Frames(int count) { driver.RunFrames(count); }

    // The two flags say whether the pointer went down and whether it came up in this call; Hold
    // passes neither.
    void Press(Engine::Vector2 at) { Events().ProcessPointer(at, true, false); }
    void Hold(Engine::Vector2 at) { Events().ProcessPointer(at, false, false); }
    void Release(Engine::Vector2 at) { Events().ProcessPointer(at, false, true); }

    static Engine::Canvas& AddCanvas(Engine::Scene& scene, std::string name = "Canvas", int sortOrder = 0) {
        auto& canvas = scene.CreateObject(std::move(name)).AddComponent<Engine::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }
    // A child whose rectangle, at scale 1, runs from `min` to `min + size` in its parent's
    // rectangle measured from the parent's bottom-left corner.
    static Engine::RectTransform& AddRect(Engine::SceneObject& parent, std::string name, Engine::Vector2 min,
                                          Engine::Vector2 size) {
        auto& rect = parent.CreateChild(std::move(name)).AddComponent<Engine::RectTransform>();
        // With both anchors and the pivot at zero, the position is the bottom-left corner and
        // sizeDelta is the whole size.
        rect.anchorMin = rect.anchorMax = rect.pivot = Engine::Vector2::Zero();
        rect.anchoredPosition = min;
        rect.sizeDelta = size;
        return rect;
    }
    static Engine::Button& AddButton(Engine::SceneObject& parent, std::string name, Engine::Vector2 min,
                                     Engine::Vector2 size) {
        Engine::SceneObject& object = AddRect(parent, std::move(name), min, size).Object();
        auto& button = object.AddComponent<Engine::Button>();
        // The button tints the Image on its own object.
        button.targetGraphic = &object.AddComponent<Engine::Image>();
        return button;
    }
    static Engine::Image& AddPanel(Engine::SceneObject& parent, std::string name, Engine::Vector2 min,
                                   Engine::Vector2 size) {
        return AddRect(parent, std::move(name), min, size).Object().AddComponent<Engine::Image>();
    }

    // Construction follows this order: app takes its services from platform, and driver takes app,
    // so each must stay below what it uses.
    Engine::RecordingPlatform platform;
    Engine::Application app;
    Engine::HeadlessDriver driver;
};

// Counts the clicks of the buttons it is added to.
class ClickCounter : public Engine::Component {
    ENGINE_COMPONENT(ClickCounter)
public:
    void Count() { ++clicks; }
    void Listen(Engine::Button& button) { button.OnClick().Add(this, &ClickCounter::Count); }

    int clicks = 0;
};
