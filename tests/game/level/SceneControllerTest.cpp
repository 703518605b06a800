#include "engine/camera/Camera.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "game/economy/SaveKeys.h"
#include "game/level/SceneController.h"

#include <gtest/gtest.h>

#include <memory>

using Engine::Handle;
using Engine::SceneObject;

namespace {

// Drops the fighters handed to it and counts the clearings. Nothing sets the count back, so a
// start gives 1 and a start followed by a win gives 2.
class FightStandIn : public Core::Scripts::Fight::IFightManagerService {
public:
    void AddZombie(ITarget&) override {}
    void AddSoldier(ITarget&) override {}
    void ClearFighters() override { ++clears; }
    int clears = 0;
};

// Reads as 0 whatever is written to it, which leaves the number of resets as the thing a test can
// observe.
class EnergyStandIn : public IEnergyService {
public:
    void Reset() override { ++resets; }
    int Energy() const override { return 0; }
    void SetEnergy(int) override {}
    int resets = 0;
};

// The z each level asks of the camera, by zero-based level index. Start reads one entry per level,
// so it can be given at most four levels.
constexpr float LevelDepths[] = {0.0f, 40.0f, 80.0f, 120.0f};

// A game scene of `levels` battlefields, a camera and an inactive tutorial, with the controller
// built when the scene starts, as the composition root does. The tutorial's manager is switched
// off: these tests watch only whether its object is shown, not its steps.
class LevelSequence : public ::testing::Test {
protected:
    LevelSequence() : app(platform.Services()), driver(app) {}

    void Start(int levels) {
        app.Scenes().Register({SceneController::GameScenePath, "Game", [this, levels](Engine::Scene& scene) {
                                   // The builder runs again when the scene is reloaded. Without
                                   // these two resets a second load would append its levels to the
                                   // old ones and leave handles to the destroyed scene in front.
                                   dto = SceneControllerDto{};
                                   battlefields.clear();
                                   SceneObject& camera = scene.CreateObject("Camera");
                                   // None of the three coordinates is zero, so a test can tell
                                   // that the controller moved z, from -7 to the level's depth,
                                   // and left x at 3.
                                   camera.GetTransform().SetPosition({3, 10, -7});
                                   dto.Camera = Handle<Engine::Camera>(camera.AddComponent<Engine::Camera>());
                                   SceneObject& tutorial = scene.CreateObject("Tutorial");
                                   tutorial.SetActive(false);
                                   auto& manager = tutorial.AddComponent<MonoTutorialManager>();
                                   manager.SetEnabled(false);
                                   dto.TutorialManager = Handle<MonoTutorialManager>(manager);
                                   for (int i = 0; i < levels; ++i) {
                                       SceneObject& field = scene.CreateObject("Level" + std::to_string(i + 1));
                                       // Levels start switched off, so one that is found active
                                       // was switched on by the controller.
                                       field.SetActive(false);
                                       battlefields.emplace_back(field);
                                       dto.LevelObjectsAndOffset.emplace_back(Handle<SceneObject>(field), LevelDepths[i]);
                                   }
                               }});
        Load();
    }
    // The order matters: LoadNow runs the builder that fills the dto, and Active then gives the
    // scene the controller works in. The handler is added after construction, so a change raised
    // inside the constructor is not counted.
    void Load() {
        app.Scenes().LoadNow("Game");
        controller = std::make_unique<SceneController>(dto, fight, energy, *app.Scenes().Active());
        controller->OnLevelChanged().Add([this] { ++levelChanges; });
    }
    // Reads through the dto, so after a reload it gives the new scene's camera.
    float CameraZ() const { return dto.Camera->GetTransform().Position().z; }
    bool TutorialShown() const { return dto.TutorialManager->Object().ActiveSelf(); }
    int SavedLevel() { return LoadSaved(platform.Saves(), SaveKeys::Level()); }

    // The application is built from the platform's services and the driver from the application,
    // so these three have to stay declared in this order.
    Engine::RecordingPlatform platform;
    Engine::Application app;
    Engine::HeadlessDriver driver;
    SceneControllerDto dto;
    std::vector<Handle<SceneObject>> battlefields;
    FightStandIn fight;
    EnergyStandIn energy;
    std::unique_ptr<SceneController> controller;
    int levelChanges = 0;
};

} // namespace

TEST_F(LevelSequence, FirstStartShowsTheFirstLevelWithTheTutorial) {
    Start(4);
    EXPECT_EQ(controller->LevelToUi(), 1);
    EXPECT_EQ(controller->LevelsLenght(), 4);
    EXPECT_TRUE(TutorialShown());
    EXPECT_TRUE(battlefields[0]->ActiveSelf());
    // The builder left the camera at z -7, so 0 proves that it was placed at the first level's
    // depth.
    EXPECT_FLOAT_EQ(CameraZ(), 0.0f);
    EXPECT_EQ(dto.Camera->GetTransform().Position().x, 3.0f);
    EXPECT_EQ(fight.clears, 1);
    EXPECT_EQ(energy.resets, 1);
    // Gives a destruction requested at start a frame to take effect before the handles are
    // checked.
    driver.RunFrames(1);
    for (const auto& field : battlefields) {
        EXPECT_TRUE(field.Alive()) << "nothing is destroyed at the first level";
    }
    EXPECT_EQ(platform.Analytics().CountNamed("LevelStarted"), 1u);
}

TEST_F(LevelSequence, SavedLevelIsShownAtOnceAndTheLevelsBelowAreDestroyed) {
    // The saved index counts from zero and LevelToUi from one: 3 is shown as level 4 and puts the
    // camera at LevelDepths[3], which is 120.
    Save(platform.Saves(), SaveKeys::Level(), 3);
    Save(platform.Saves(), SaveKeys::Tutorial(), true);
    Start(4);
    EXPECT_EQ(controller->LevelToUi(), 4);
    EXPECT_FALSE(TutorialShown());
    EXPECT_TRUE(battlefields[3]->ActiveSelf());
    EXPECT_FLOAT_EQ(CameraZ(), 120.0f);
    driver.RunFrames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(battlefields[static_cast<std::size_t>(i)].Alive()) << "level " << i;
    }
    EXPECT_TRUE(battlefields[3].Alive());
}

// The first level alone does not bring the tutorial up; the saved flag keeps it hidden there too.
TEST_F(LevelSequence, TutorialDoneKeepsItOffAtTheFirstLevel) {
    Save(platform.Saves(), SaveKeys::Tutorial(), true);
    Start(2);
    EXPECT_FALSE(TutorialShown());
}

class SavedLevelOutsideTheList : public LevelSequence, public ::testing::WithParamInterface<int> {};

TEST_P(SavedLevelOutsideTheList, StartsAtTheFirstLevel) {
    Save(platform.Saves(), SaveKeys::Level(), GetParam());
    Start(4);
    EXPECT_EQ(controller->LevelToUi(), 1);
    EXPECT_FLOAT_EQ(CameraZ(), 0.0f);
    EXPECT_TRUE(battlefields[0]->ActiveSelf());
}

// With four levels the usable indexes are 0 to 3, so -1 and 4 are the nearest values outside on
// either side and 99 lies far beyond.
INSTANTIATE_TEST_SUITE_P(Saves, SavedLevelOutsideTheList, ::testing::Values(-1, 4, 99));

TEST_F(LevelSequence, WinningGlidesTheCameraInRealTimeWhileTheGameIsFrozen) {
    Start(4);
    driver.RunFrames(2);
    // Forgets changes raised during the first frames, so the count below belongs to the win alone.
    levelChanges = 0;
    // No frame runs between this call and RunSeconds, so the checks in between see what the call
    // does before it returns.
    controller->PerformSceneTransition();
    EXPECT_EQ(SavedLevel(), 1) << "saved before anything moves";
    EXPECT_EQ(fight.clears, 2);
    EXPECT_EQ(energy.resets, 2);
    EXPECT_EQ(levelChanges, 1) << "raised at once, while the camera still glides";
    EXPECT_EQ(app.GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(battlefields[0]->ActiveSelf() && battlefields[1]->ActiveSelf()) << "both on during the glide";
    // With the time scale at 0, scaled time stands still, so the camera can get past 0 only on
    // real time. After half a second it has to be strictly between the two depths, and after 1.05
    // seconds in all it has arrived at 40.
    driver.RunSeconds(0.5f);
    EXPECT_GT(CameraZ(), 0.0f);
    EXPECT_LT(CameraZ(), 40.0f);
    EXPECT_EQ(app.GetTime().TimeScale(), 0.0f);
    driver.RunSeconds(0.55f);
    EXPECT_FLOAT_EQ(CameraZ(), 40.0f);
    EXPECT_EQ(app.GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(battlefields[0]->ActiveSelf());
    EXPECT_TRUE(battlefields[0].Alive()) << "the level left behind is switched off, not destroyed";
    EXPECT_EQ(controller->LevelToUi(), 2);
    EXPECT_EQ(platform.Analytics().CountNamed("LevelCompleted"), 1u);
}

// The length of the level list and the zero-based index saved before the start, which has to be
// the last one of that list.
struct LastLevel {
    int levels;
    int savedLevel;
};

class WinningTheLastLevel : public LevelSequence, public ::testing::WithParamInterface<LastLevel> {};

TEST_P(WinningTheLastLevel, SavesZeroAndReloadsTheScene) {
    Save(platform.Saves(), SaveKeys::Level(), GetParam().savedLevel);
    Start(GetParam().levels);
    // Taken before the win because the reload's builder overwrites the dto. This handle going dead
    // is what proves that a new scene was built.
    const Handle<SceneObject> oldCamera(dto.Camera->Object());
    controller->PerformSceneTransition();
    EXPECT_EQ(SavedLevel(), 0);
    EXPECT_EQ(app.GetTime().TimeScale(), 0.0f);
    driver.RunFrames(1);
    EXPECT_FALSE(oldCamera.Alive()) << "the scene was reloaded";
    EXPECT_EQ(app.Scenes().ActiveName(), "Game");
    EXPECT_EQ(app.GetTime().TimeScale(), 0.0f) << "stays frozen through the reload";
}

// The second row has a single level, so the first level is also the last and a win there has to
// reload as well.
INSTANTIATE_TEST_SUITE_P(Lists, WinningTheLastLevel, ::testing::Values(LastLevel{4, 3}, LastLevel{1, 0}));

TEST_F(LevelSequence, AnEmptyLevelListIsADesignerError) {
    app.Scenes().Register({SceneController::GameScenePath, "Game", [](Engine::Scene&) {}});
    app.Scenes().LoadNow("Game");
    SceneControllerDto empty;
    // A camera is supplied so that the error cannot be about a missing one; the message has to
    // name the level list.
    empty.Camera = Handle<Engine::Camera>(app.Scenes().Active()->CreateObject("Camera").AddComponent<Engine::Camera>());
    try {
        SceneController broken(empty, fight, energy, *app.Scenes().Active());
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("LevelObjectsAndOffset"), std::string::npos) << error.what();
    }
}
