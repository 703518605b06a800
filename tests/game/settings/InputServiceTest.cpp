/*
 * Checks the keyboard service that each scene builds for itself, and the Controls wrapper it reads
 * its keys through. The fixture tests feed keys, run frames and count scene builds, so a reload
 * shows up as one more build. The Controls tests use a bare InputSystem and call BeginFrame
 * themselves, without any scene. Asset and handler counts show whether a service or wrapper that
 * is finished has let go of the input.
 */
#include "game/settings/InputService.h"

#include "engine/scene/SceneFixture.h"

#include "engine/input/InputActionError.h"
#include "engine/input/InputSystem.h"
#include "game/settings/Controls.h"
#include "game/settings/ControlsJson.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

using Core::Scripts::Input::Controls;
using Core::Scripts::Input::InputService;

// Two scenes that each make the keyboard service eagerly and tear it down with them, as the
// game scene does; builds counts how often each scene was built.
class InputServiceTest : public testing::Test {
protected:
    // Both scenes are registered but one is loaded, so each test starts with one build of Game and
    // none of Merge.
    void SetUp() override {
        Register("Core/Scenes/Game", "Game");
        Register("Core/Scenes/Merge", "Merge");
        fixture.app.Scenes().LoadNow("Game");
    }

    void Register(const std::string& path, const std::string& name) {
        // The builder counts in the fixture, not in the scene, so the numbers survive each reload.
        fixture.app.Scenes().Register({path, name, [this, name](Engine::Scene& scene) {
                                           ++builds[name];
                                           scene.CreateObject("Battlefield");
                                           Engine::Application& app = scene.App();
                                           // Eager makes the service with the scene, which the
                                           // tests need because they press keys without resolving
                                           // it first. The teardown hook calls LateDispose so that
                                           // the old service stops listening; otherwise one press
                                           // after a reload would reach the services of both
                                           // scenes. The application is captured by reference and
                                           // belongs to the fixture.
                                           scene.Container()
                                               .Bind<InputService>([&app](Engine::ServiceContainer&) {
                                                   return std::make_unique<InputService>(
                                                       app.Service<Engine::InputSystem>(), app.Scenes(), app.GetLog());
                                               })
                                               .Eager()
                                               .OnTeardown([](InputService& service) { service.LateDispose(); });
                                       }});
    }

    Engine::InputSystem& Input() { return fixture.app.Service<Engine::InputSystem>(); }
    // Resolves from the active scene's container, so a reference obtained before a reload must be
    // fetched again after it.
    InputService& Service() { return fixture.Active().Container().Resolve<InputService>(); }

    // A tap of the key: down for one frame, up the next. A reload asked for happens at the end of
    // the first of the two frames.
    void Tap(Engine::Key key) {
        Input().FeedKey(key, true);
        fixture.Frames(1);
        Input().FeedKey(key, false);
        fixture.Frames(1);
    }

    SceneFixture fixture;
    std::map<std::string, int> builds;
};

TEST_F(InputServiceTest, RReloadsTheActiveSceneByItsName) {
    Tap(Engine::Key::R);
    EXPECT_EQ(builds["Game"], 2);
    EXPECT_EQ(fixture.app.Scenes().ActiveName(), "Game");

    // Load leaves a request that the next frame carries out. Merge is then built once by that and
    // once more by the key, while Game stays at 2, which shows that the key follows the active
    // scene and not a fixed name.
    fixture.app.Scenes().Load("Merge");
    fixture.Frames(1);
    Tap(Engine::Key::R);
    EXPECT_EQ(builds["Merge"], 2);
    EXPECT_EQ(builds["Game"], 2);
    EXPECT_EQ(fixture.app.Scenes().ActiveName(), "Merge");
}

class InputServiceQuietKeys : public InputServiceTest, public testing::WithParamInterface<Engine::Key> {};

// f (no development pause outside the editor) and d (no handler) leave the game as it was.
TEST_P(InputServiceQuietKeys, KeyChangesNothing) {
    fixture.app.GetTime().SetTimeScale(1.0f);
    Input().FeedKey(GetParam(), true);
    fixture.Frames(1);
    // A reload already carried out would show in the build count and one still waiting shows here,
    // so both are checked.
    EXPECT_FALSE(fixture.app.Scenes().HasPendingRequest());
    Input().FeedKey(GetParam(), false);
    fixture.Frames(1);
    EXPECT_EQ(builds["Game"], 1);
    EXPECT_FLOAT_EQ(fixture.app.GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(fixture.platform.Quit().Requested());
}

INSTANTIATE_TEST_SUITE_P(DevelopmentKeys, InputServiceQuietKeys, testing::Values(Engine::Key::F, Engine::Key::D));

TEST_F(InputServiceTest, AfterReloadsOneRPressReloadsOnce) {
    fixture.app.Scenes().Reload();
    fixture.Frames(1);
    fixture.app.Scenes().Reload();
    fixture.Frames(1);
    // One build from SetUp and two from the reloads. One more press may add exactly one, whatever
    // number of services came before.
    ASSERT_EQ(builds["Game"], 3);

    Tap(Engine::Key::R);
    EXPECT_EQ(builds["Game"], 4) << "a torn-down scene's service still listens";
    // The new service has one handler on each action, so nothing was added twice.
    EXPECT_EQ(Service().GetControls().Keyboard().Pause().Performed().HandlerCount(), 1u);
    EXPECT_EQ(Service().GetControls().Keyboard().Restart().Performed().HandlerCount(), 1u);
}

TEST_F(InputServiceTest, LateDisposeStopsListeningAndDisablesTheKeys) {
    // The service is disposed by hand while its scene stays active, so it can still be questioned
    // afterwards and the missing reload is due to LateDispose alone.
    InputService& service = Service();
    EXPECT_TRUE(service.GetControls().Keyboard().enabled());
    service.LateDispose();
    EXPECT_FALSE(service.GetControls().Keyboard().enabled());
    EXPECT_EQ(service.GetControls().Keyboard().Pause().Performed().HandlerCount(), 0u);
    EXPECT_EQ(service.GetControls().Keyboard().Restart().Performed().HandlerCount(), 0u);

    Tap(Engine::Key::R);
    EXPECT_EQ(builds["Game"], 1);
    EXPECT_FALSE(fixture.app.Scenes().HasPendingRequest());
}

// The built-in document: each key drives its own action and no other.
TEST(Controls, EachDevelopmentKeyPerformsItsOwnAction) {
    Engine::InputSystem input;
    Controls controls(input);
    controls.Enable();
    Controls::KeyboardActions keyboard = controls.Keyboard();
    std::map<std::string, int> performed;
    for (Engine::InputAction* action : {&keyboard.Pause(), &keyboard.Debug(), &keyboard.Restart()}) {
        // The action pointer is captured by value because the loop variable changes, and the map
        // by reference so that all three handlers count in one place.
        action->Performed().Add([&performed, action] { ++performed[action->Name()]; }, controls.asset().Watch());
    }

    const std::pair<Engine::Key, const char*> taps[] = {
        {Engine::Key::F, "Pause"}, {Engine::Key::D, "Debug"}, {Engine::Key::R, "Restart"}};
    std::map<std::string, int> expected;
    // The whole map is compared after each tap. An action driven by the wrong key would appear as
    // an extra entry, and one performed on release as well would count 2. After F it holds Pause
    // 1, and after D it holds Pause 1 and Debug 1.
    for (const auto& [key, action] : taps) {
        input.FeedKey(key, true);
        input.BeginFrame();
        input.FeedKey(key, false);
        input.BeginFrame();
        ++expected[action];
        EXPECT_EQ(performed, expected) << action;
    }
    EXPECT_EQ(controls.NewcontrolschemeScheme().name, "New control scheme");
    EXPECT_EQ(controls.NewcontrolschemeScheme().bindingGroup, "New control scheme");
    // Compares addresses: the path of map and action has to lead to the same object as the typed
    // accessor, not to an equal copy.
    EXPECT_EQ(controls.FindAction("Keyboard/Restart"), &keyboard.Restart());
}

TEST(Controls, DisabledKeysPerformNothing) {
    Engine::InputSystem input;
    Controls controls(input);
    int performed = 0;
    controls.Keyboard().Restart().Performed().Add([&performed] { ++performed; }, controls.asset().Watch());
    input.FeedKey(Engine::Key::R, true);
    input.BeginFrame();
    EXPECT_EQ(performed, 0) << "the wrapper starts disabled";

    controls.Enable();
    // R has been down since before Enable, so it is let go first and the next feed is a fresh
    // press.
    input.FeedKey(Engine::Key::R, false);
    input.BeginFrame();
    input.FeedKey(Engine::Key::R, true);
    input.BeginFrame();
    EXPECT_EQ(performed, 1);

    controls.Disable();
    // The same release and press as above, now with the keys disabled, so the count has to stay at
    // 1.
    input.FeedKey(Engine::Key::R, false);
    input.BeginFrame();
    input.FeedKey(Engine::Key::R, true);
    input.BeginFrame();
    EXPECT_EQ(performed, 1);
}

TEST(Controls, DisposeReleasesTheAsset) {
    Engine::InputSystem input;
    Controls controls(input);
    // The count is compared with the one before, so the test does not depend on how many assets a
    // wrapper registers alongside others.
    const std::size_t registered = input.AssetCount();
    controls.Dispose();
    EXPECT_EQ(input.AssetCount(), registered - 1);
    EXPECT_TRUE(controls.IsDisposed());
    // Enable and Disable do nothing harmful on a disposed wrapper, while the accessors throw
    // because there is no asset left to refer to.
    EXPECT_NO_THROW(controls.Enable());
    EXPECT_NO_THROW(controls.Disable());
    EXPECT_THROW(controls.Keyboard(), std::logic_error);
    EXPECT_THROW((void)controls.asset(), std::logic_error);
}

// The built-in document with one name replaced.
std::string Renamed(const std::string& name) {
    std::string text(ControlsJson());
    // Searches for the key and the value together, so other fields that mention the same name stay
    // as they are. The document has to contain the pair with exactly this spacing, and the first
    // match is the one replaced.
    const std::string quoted = "\"name\": \"" + name + "\"";
    const std::size_t at = text.find(quoted);
    EXPECT_NE(at, std::string::npos) << name;
    text.replace(at, quoted.size(), "\"name\": \"Renamed\"");
    return text;
}

class ControlsDamaged : public testing::TestWithParam<const char*> {};

TEST_P(ControlsDamaged, AMissingMapOrActionIsNamed) {
    const std::string missing = GetParam();
    Engine::InputSystem input;
    try {
        // Looks up the map and its three actions while constructing, so a missing one is reported
        // here and not at the first key press.
        Controls controls(Renamed(missing), input);
        FAIL() << "no error without " << missing;
    } catch (const Engine::InputActionError& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
    // The asset was not there before the attempt, so a count of zero means that the failed
    // constructor released what it had registered.
    EXPECT_EQ(input.AssetCount(), 0u) << "a failed wrapper keeps no asset";
}

INSTANTIATE_TEST_SUITE_P(Names, ControlsDamaged, testing::Values("Keyboard", "Pause", "Debug", "Restart"));

TEST(Controls, AMissingControlSchemeIsNamedOnFirstUse) {
    Engine::InputSystem input;
    // Stands outside the try block: building the wrapper has to succeed, and the missing scheme is
    // reported when it is asked for.
    Controls controls(Renamed("New control scheme"), input);
    try {
        (void)controls.NewcontrolschemeScheme();
        FAIL() << "no error without the control scheme";
    } catch (const Engine::InputActionError& error) {
        EXPECT_NE(std::string(error.what()).find("New control scheme"), std::string::npos) << error.what();
    }
}

} // namespace
