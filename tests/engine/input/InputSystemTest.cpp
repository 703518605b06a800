/*
 * Checks in which frame fed input becomes visible, through a component in a running scene and
 * through direct queries. In the scene tests a BackListener loads and enables its own asset, then
 * writes frame numbers into a Sightings record owned by the fixture; the test feeds input, lets
 * the headless driver run frames and compares those numbers with the application's frame count.
 * The plain tests use a bare InputSystem and call BeginFrame themselves. In both, input is fed
 * first, the frame is stepped next, and only then are results read.
 */
#include "InputFixture.h"

#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::InputSystem;
using Engine::Key;
using Engine::Vector2;

namespace {

// Press without arguments acts on the press and not on the release, so Back is performed in the
// frame the key goes down.
const std::string BackDocument = R"({"name": "Dialog", "maps": [{"name": "Player",
    "actions": [{"name": "Back", "type": "Button", "interactions": "Press"}],
    "bindings": [{"path": "<Keyboard>/escape", "action": "Back"}]}]})";

// What a component saw of the input in its frames.
struct Sightings {
    // Lists rather than flags: the size shows whether something was seen twice, the value shows in
    // which frame.
    std::vector<long long> backPerformed; // frame numbers
    std::vector<long long> pointerWentDown;
    std::vector<long long> backWentDown;
};

// Owns its own asset for as long as it lives, like a scene's input wrapper.
class BackListener : public Engine::Component {
    ENGINE_COMPONENT(BackListener)
public:
    explicit BackListener(Sightings* sightings) : _sightings(sightings) {}
    // The copy writes to the same record but starts without an asset or action, since a unique_ptr
    // cannot be copied; OnCreated is what fills them.
    BackListener(const BackListener& other) : Component(other), _sightings(other._sightings) {}

    void OnCreated() override {
        _input = Engine::InputActionAsset::FromJson(BackDocument, App().Service<InputSystem>());
        _input->Enable();
        // Points into the asset held by _input, so it is good only as long as that asset lives.
        _back = &_input->FindAction("Player/Back");
        _back->Performed().Add(this, &BackListener::OnBack);
    }
    // Polls the state each frame, while OnBack is called by the event. One press must show the
    // same frame number on both ways.
    void OnFrame() override {
        const InputSystem& input = App().Service<InputSystem>();
        if (input.PointerWentDown()) {
            _sightings->pointerWentDown.push_back(GetTime().FrameCount());
        }
        if (_back->WasPressedThisFrame()) {
            _sightings->backWentDown.push_back(GetTime().FrameCount());
        }
    }

private:
    void OnBack() { _sightings->backPerformed.push_back(GetTime().FrameCount()); }

    Sightings* _sightings;
    std::unique_ptr<Engine::InputActionAsset> _input;
    Engine::InputAction* _back = nullptr;
};

class SceneInput : public ::testing::Test {
protected:
    SceneInput() : app(platform.Services()), driver(app) {
        // Every listener this factory makes gets the address of the same record, so sightings from
        // before and after a reload add up in one place.
        app.Scenes().Register({"Tests/Input", "Input", [this](Engine::Scene& scene) {
                                   scene.CreateObject("Dialog").AddComponent<BackListener>(&sightings);
                               }});
        app.Scenes().LoadNow("Input");
    }
    InputSystem& Input() { return app.Service<InputSystem>(); }

    // Members are destroyed in reverse order. The record comes first because components inside the
    // application point to it, and the platform comes before the application that is built from
    // its services.
    Sightings sightings;
    Engine::RecordingPlatform platform;
    Engine::Application app;
    Engine::HeadlessDriver driver;
};

} // namespace

TEST_F(SceneInput, WhatIsFedBeforeAFrameIsSeenByThatFramesComponentsAndHandlers) {
    driver.RunFrames(1);
    Input().FeedPointer({10, 20}, true);
    Input().FeedKey("escape", true);
    driver.RunFrames(1);
    const long long frame = app.GetTime().FrameCount();
    EXPECT_EQ(sightings.pointerWentDown, std::vector<long long>{frame});
    EXPECT_EQ(sightings.backWentDown, std::vector<long long>{frame});
    EXPECT_EQ(sightings.backPerformed, std::vector<long long>{frame}) << "raised at the input step of that frame";
    // Neither the key nor the pointer has been released, so these frames show that holding does
    // not count as a new press.
    driver.RunFrames(2);
    EXPECT_EQ(sightings.pointerWentDown.size(), 1u) << "went down holds for exactly one frame";
    EXPECT_EQ(sightings.backPerformed.size(), 1u);
}

TEST_F(SceneInput, AReloadedSceneLeavesOnlyItsNewAssetListening) {
    EXPECT_EQ(Input().AssetCount(), 1u);
    app.Scenes().Reload();
    driver.RunFrames(1);
    EXPECT_EQ(Input().AssetCount(), 1u) << "the old scene's asset went with its component";
    // If the old listener's asset were still enabled, both listeners would write to the shared
    // record and the size below would be 2.
    Input().FeedKey(Key::Escape, true);
    driver.RunFrames(1);
    EXPECT_EQ(sightings.backPerformed.size(), 1u);
    app.Scenes().UnloadActive();
    // No frame is run after the unload, so the asset has to be gone by the time UnloadActive
    // returns.
    EXPECT_EQ(Input().AssetCount(), 0u);
}

TEST(InputSystem, DirectQueriesReportThePointerAndTheKeysOfThisFrame) {
    InputSystem input;
    input.FeedPointer({360, 640}, true);
    input.FeedKey("f1", true);
    // Press and release are fed before the same frame, yet a key changes only once per frame: the
    // first BeginFrame shows the press, with F1 still held, and the second shows the release.
    input.FeedKey("f1", false);
    input.BeginFrame();
    EXPECT_EQ(input.PointerPosition(), Vector2(360, 640));
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerWentUp());
    EXPECT_TRUE(input.KeyWentDown("F1"));
    EXPECT_TRUE(input.KeyHeld(Key::F1));

    input.FeedPointer({360, 640}, false);
    input.BeginFrame();
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_FALSE(input.KeyWentDown(Key::F1));
    EXPECT_TRUE(input.KeyWentUp("f1")) << "the release fed with the press comes a frame later";

    input.BeginFrame();
    EXPECT_FALSE(input.PointerWentUp());
    EXPECT_FALSE(input.KeyWentUp(Key::F1));
    EXPECT_FALSE(input.KeyHeld(Key::F1));
}

TEST(InputSystem, AnUnknownKeyNameIsAnErrorNamingIt) {
    InputSystem input;
    // Near misses: a name cut short, an empty one, and one past F12. The message must repeat the
    // name in quotes, so that even the empty name can be recognized.
    for (const std::string name : {"escap", "", "f13"}) {
        try {
            input.FeedKey(name, true);
            ADD_FAILURE() << "no error for \"" << name << '"';
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find('"' + name + '"'), std::string::npos) << error.what();
        }
    }
    // Queries reject unknown names too, instead of reporting the key as up.
    EXPECT_THROW((void)input.KeyWentDown("banana"), std::invalid_argument);
}
