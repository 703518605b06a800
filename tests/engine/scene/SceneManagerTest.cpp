/*
 * Exercises how scenes are registered, looked up, switched, reloaded and built in the background.
 * Two small scenes count their builds in a shared Counts record, and the splash scene holds a
 * component that asks for the game scene from inside its frame. The tests step frames one by one,
 * because ordinary load requests take effect at the end of a frame while LoadNow acts at once.
 */
#include "SceneFixture.h"

#include <gtest/gtest.h>

using Engine::Handle;
using Engine::SceneObject;

namespace {
// Asks for a scene load from inside a frame.
class Loader : public Engine::Component {
    ENGINE_COMPONENT(Loader)
public:
    Loader() = default;
    Loader(std::string target, std::string* activeAfterRequest) : _target(std::move(target)), _sink(activeAfterRequest) {}
    void OnFrame() override {
        // The active name is read straight after the request, so the sink shows whether the switch
        // happened inside the call or was put off.
        App().Scenes().Load(_target);
        if (_sink != nullptr) {
            *_sink = App().Scenes().ActiveName();
        }
    }

private:
    std::string _target;
    std::string* _sink = nullptr;
};

struct Counts {
    int gameBuilds = 0;
    int splashBuilds = 0;
    std::string activeAfterRequest;
};

// The registered builders keep a reference to counts, and a reload runs them again. The record
// must therefore live as long as the application can still build scenes.
void RegisterScenes(Engine::Application& app, Counts& counts) {
    app.Scenes().Register({"Core/Scenes/Splash", "Splash", [&counts](Engine::Scene& scene) {
                               ++counts.splashBuilds;
                               scene.CreateObject("SplashRoot").AddComponent<Loader>("Game", &counts.activeAfterRequest);
                           }});
    app.Scenes().Register({"Core/Scenes/Game", "Game", [&counts](Engine::Scene& scene) {
                               ++counts.gameBuilds;
                               scene.CreateObject("GameRoot");
                           }});
}
} // namespace

TEST(SceneManager, ScenesAreFoundByPathOrNameAndUnknownOnesAreErrors) {
    Counts counts; // outlives the fixture
    SceneFixture fixture;
    RegisterScenes(fixture.app, counts);
    EXPECT_TRUE(fixture.app.Scenes().Has("Game"));
    EXPECT_TRUE(fixture.app.Scenes().Has("Core/Scenes/Game"));
    EXPECT_THROW(fixture.app.Scenes().Load("Nowhere"), std::invalid_argument);
    // Reuses a path that is already registered, under a new name; the registration has to throw.
    EXPECT_THROW(fixture.app.Scenes().Register({"Core/Scenes/Game", "Other", {}}), std::invalid_argument);
    fixture.app.Scenes().LoadNow("Core/Scenes/Game");
    EXPECT_EQ(fixture.app.Scenes().ActiveName(), "Game");
}

TEST(SceneManager, LoadAskedInsideAFrameHappensAtItsEnd) {
    Counts counts; // outlives the fixture
    SceneFixture fixture;
    RegisterScenes(fixture.app, counts);
    fixture.app.Scenes().LoadNow("Splash");
    // A handle can be asked whether its target still exists, whereas a raw pointer would dangle
    // once the splash scene is destroyed.
    const Handle<Loader> loaderHandle(fixture.Active().FindComponent<Loader>());
    ASSERT_TRUE(loaderHandle.Alive());
    fixture.Frames(1);
    EXPECT_EQ(counts.activeAfterRequest, "Splash") << "the request does not switch scenes mid-frame";
    EXPECT_FALSE(loaderHandle.Alive()) << "the splash scene is gone after the frame";
    EXPECT_EQ(fixture.app.Scenes().ActiveName(), "Game");
    EXPECT_EQ(counts.gameBuilds, 1);
    EXPECT_NE(fixture.Active().FindObject("GameRoot"), nullptr);
}

TEST(SceneManager, ReloadThrowsTheWholeGraphAwayAndBuildsAFreshOne) {
    Counts counts; // outlives the fixture
    SceneFixture fixture;
    RegisterScenes(fixture.app, counts);
    fixture.app.Scenes().LoadNow("Game");
    const Handle<SceneObject> oldRoot(fixture.Active().FindObject("GameRoot"));
    fixture.app.GetTime().SetTimeScale(1.0f);
    // Lets scene time build up first, so that the small value checked at the end shows a restart.
    fixture.Frames(30);
    fixture.app.Scenes().Reload();
    EXPECT_TRUE(oldRoot.Alive()) << "requests wait for the end of a frame";
    fixture.Frames(1);
    EXPECT_FALSE(oldRoot.Alive());
    // One build from LoadNow and one from the reload.
    EXPECT_EQ(counts.gameBuilds, 2);
    EXPECT_NE(fixture.Active().FindObject("GameRoot"), oldRoot.Get());
    EXPECT_LT(fixture.app.GetTime().SinceSceneStart(), 0.05f) << "scene time restarts with the scene";
}

TEST(SceneManager, BackgroundLoadBuildsFirstAndSwitchesWhenAllowed) {
    Counts counts; // outlives the fixture
    SceneFixture fixture;
    RegisterScenes(fixture.app, counts);
    fixture.app.Scenes().LoadNow("Game");
    // Passing false holds the switch back until AllowActivation is called.
    Engine::BackgroundLoad& load = fixture.app.Scenes().LoadInBackground("Splash", false);
    EXPECT_FALSE(load.IsDone());
    fixture.Frames(1);
    // IsDone reports that the scene is built, not that it is active: the splash builder has run
    // once while the game scene stays current.
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(counts.splashBuilds, 1);
    EXPECT_EQ(fixture.app.Scenes().ActiveName(), "Game") << "built, not yet switched";
    // Further frames must not switch either, since permission has not been given.
    fixture.Frames(3);
    EXPECT_EQ(fixture.app.Scenes().ActiveName(), "Game");
    load.AllowActivation();
    fixture.Frames(1);
    EXPECT_EQ(fixture.app.Scenes().ActiveName(), "Splash");
}
