#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/MonoProgressButton.h"
#include "game/economy/ShopDto.h"
#include "game/economy/StoreController.h"
#include "game/effects/ISoundService.h"
#include "game/level/ISceneService.h"
#include "game/level/MonoGameplayMenu.h"
#include "game/level/MonoLoadingScreen.h"
#include "game/level/MonoMenuController.h"
#include "game/level/MonoSceneLink.h"
#include "game/level/MonoSplashScreen.h"
#include "game/level/SceneController.h"
#include "game/settings/ExitUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Engine::Handle;
using Engine::SceneObject;

namespace {

// The level sequence reduced to what the menus read; it outlives the scenes like a saved level.
class SceneServiceStandIn final : public ISceneService {
public:
    Engine::Event& OnLevelChanged() override { return onLevelChanged; }
    int LevelToUi() const override { return levelToUi; }
    int LevelsLenght() const override { return levelsLenght; }
    void PerformSceneTransition() override {}

    int levelToUi = 1;
    // Six levels call for five progress points, one fewer than the levels, which is why most tests
    // call Start(5).
    int levelsLenght = 6;
    Engine::Event onLevelChanged;
};

// Satisfies the scene's ISoundService binding with calls that do nothing, so the menus run without
// clips or an audio setup.
class SoundStandIn final : public ISoundService {
public:
    void PlaySpawnEffect() override {}
    void PlayAttackEffect(const std::shared_ptr<const Engine::AudioClip>&) override {}
    void PlaySelectionEffect() override {}
};

// Has to differ from PassedPointColor, since GreenPoints tells passed points from untouched ones
// by colour alone.
const Engine::Color DesignerPointColor{0.3f, 0.3f, 0.3f, 1.0f};

// The widgets of one scene's menus, found again after every reload.
struct MenuWidgets {
    // These pointers refer to objects owned by the scene. After a reload, read them from w again;
    // a copy taken earlier would point into the old scene.
    MonoMenuController* menu = nullptr;
    MonoGameplayMenu* gameplayMenu = nullptr;
    Extension::ExitUI* exitUI = nullptr;
    SceneObject* gamePlayPanel = nullptr;
    SceneObject* settingButton = nullptr;
    Engine::Label* menuLabel = nullptr;
    Engine::Label* gameplayLabel = nullptr;
    std::vector<Engine::Image*> points;
    std::vector<MonoProgressButton*> buttons;
};

// A game scene with the main menu (shown), the in-level panel and menu (hidden), the settings
// button, the exit dialog and upgrade buttons for melee and range, wired as the designers do.
class Menus : public ::testing::Test {
protected:
    // The members are initialised in declaration order: the platform, then the application that
    // takes its services, then the driver that takes the application. Reordering the fields would
    // pass on objects not yet constructed.
    Menus() : app(platform.Services()), driver(app) {}

    // With inject false, no services or injectors are installed and the main menu starts hidden,
    // which leaves the test free to spoil a field and call Construct itself.
    void Start(int pointCount, bool inject = true) {
        // The builder is kept and run again by Restart, long after Start has returned, so
        // pointCount and inject are captured by value.
        app.Scenes().Register(
            {SceneController::GameScenePath, "Game", [this, pointCount, inject](Engine::Scene& scene) {
                 // Counts the runs of the builder: 1 after Start, 2 after a completed restart.
                 ++builds;
                 Build(scene, pointCount, inject);
                 if (inject) {
                     Install(scene);
                 }
             }});
        app.Scenes().LoadNow("Game");
    }

    // Returns the indices of points in the passed colour, in ascending order. A point in any
    // colour other than that or the designer's fails the test here. EXPECT is used because a fatal
    // ASSERT cannot stand in a function that returns a value.
    std::vector<int> GreenPoints() const {
        std::vector<int> green;
        for (std::size_t i = 0; i < w.points.size(); ++i) {
            if (w.points[i]->color == MonoMenuController::PassedPointColor) {
                green.push_back(static_cast<int>(i));
            } else {
                EXPECT_EQ(w.points[i]->color, DesignerPointColor) << "point " << i;
            }
        }
        return green;
    }
    float TimeScale() { return app.GetTime().TimeScale(); }

    Engine::RecordingPlatform platform;
    Engine::Application app;
    Engine::HeadlessDriver driver;
    SceneServiceStandIn sceneService;
    SoundStandIn sound;
    // Copied into the shop data when the store is created, so a test has to change it before
    // Start.
    int startMoney = 1000;
    int builds = 0;
    MenuWidgets w;

private:
    template <class T>
    static T& Widget(Engine::Scene& scene, const std::string& name, SceneObject& parent) {
        SceneObject& object = scene.CreateObject(name, &parent);
        object.AddComponent<Engine::RectTransform>();
        return object.AddComponent<T>();
    }

    // Builds one complete upgrade button with the widgets its fields refer to. With maxLevel 2 it
    // gets two icon names, and it gets as many progress points as PointsUsed asks for.
    MonoProgressButton& UpgradeButton(Engine::Scene& scene, SceneObject& parent, EZombieType type) {
        SceneObject& root = scene.CreateObject("Upgrade" + std::to_string(static_cast<int>(type)), &parent);
        root.AddComponent<Engine::RectTransform>();
        auto& button = root.AddComponent<MonoProgressButton>();
        button.zombieType = type;
        button.maxLevel = 2;
        button.iconSprites = {"icon1", "icon2"};
        button.button = root.AddComponent<Engine::Button>();
        button.icon = Widget<Engine::Image>(scene, "Icon", root);
        for (int i = 0; i < MonoProgressButton::PointsUsed; ++i) {
            button.progress.emplace_back(Widget<Engine::Image>(scene, "Point" + std::to_string(i), root));
        }
        button.currentLevelText = Widget<Engine::Label>(scene, "Level", root);
        button.currentLevelProgress = Widget<Engine::Label>(scene, "Current", root);
        button.nextLevelProgress = Widget<Engine::Label>(scene, "Next", root);
        button.priceText = Widget<Engine::Label>(scene, "Price", root);
        button.levelProgress = scene.CreateObject("LevelProgress", &root);
        button.maxText = scene.CreateObject("Max", &root);
        return button;
    }

    // Without injection the main menu starts hidden, so no hook runs before a test calls Construct.
    void Build(Engine::Scene& scene, int pointCount, bool shown) {
        // Drops the previous scene's pointers. The lists below are only appended to, so without
        // this a reload would leave five stale points ahead of the five new ones.
        w = MenuWidgets{};
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        coinText = &Widget<Engine::Label>(scene, "Coins", canvas);
        // Only the menu flag of the dialog matters here; kept off so its Back input stays out.
        SceneObject& exit = scene.CreateObject("ExitDialog", &canvas);
        exit.SetActive(false);
        w.exitUI = &exit.AddComponent<Extension::ExitUI>();
        w.settingButton = &scene.CreateObject("SettingButton", &canvas);

        w.gamePlayPanel = &scene.CreateObject("GamePlayPanel", &canvas);
        // Switched off by the setup, so that Play can be seen to show it.
        w.gamePlayPanel->SetActive(false);
        SceneObject& gameplay = scene.CreateObject("GamePlayMenu", &canvas);
        // Hidden before the component is added, so the in-level menu is never briefly active
        // during the build.
        gameplay.SetActive(false);
        w.gameplayMenu = &gameplay.AddComponent<MonoGameplayMenu>();
        w.gameplayLabel = &Widget<Engine::Label>(scene, "LevelText", gameplay);
        w.gameplayMenu->levelText = w.gameplayLabel;

        SceneObject& main = scene.CreateObject("MainMenu", &canvas);
        // Set before the controller is added, for the reason given above this method; a later
        // SetActive(false) would come too late.
        main.SetActive(shown);
        w.menu = &main.AddComponent<MonoMenuController>();
        for (int i = 0; i < pointCount; ++i) {
            w.points.push_back(&Widget<Engine::Image>(scene, "Point" + std::to_string(i), main));
            // Gives the points a known colour before the menu has a chance to mark any of them as
            // passed.
            w.points.back()->color = DesignerPointColor;
            w.menu->progress.emplace_back(w.points.back());
        }
        w.menuLabel = &Widget<Engine::Label>(scene, "LevelText", main);
        w.menu->exitUI = w.exitUI;
        w.menu->gamePlayPanel = w.gamePlayPanel;
        w.menu->gamePlayMenu = gameplay;
        w.menu->settingButton = w.settingButton;
        w.menu->levelText = w.menuLabel;
        // Fixes the order that the tests index by: buttons[0] is the melee button and buttons[1]
        // the range button.
        for (EZombieType type : {EZombieType::Melee, EZombieType::Range}) {
            w.buttons.push_back(&UpgradeButton(scene, main, type));
            w.menu->progressButtons.emplace_back(w.buttons.back());
        }
    }

    void Install(Engine::Scene& scene) {
        Engine::ServiceContainer& container = scene.Container();
        // The level service, sound and saves are existing objects of the fixture, so their state
        // carries over when the scene is rebuilt; levelToUi keeps its value through a restart.
        container.BindExisting<ISceneService>(sceneService);
        container.BindExisting<ISoundService>(sound);
        container.BindExisting<Engine::SaveStore>(platform.Saves());
        // A factory rather than an existing object, since the store needs the coin label of the
        // scene just built. It reads startMoney and coinText through this when it runs, not when
        // it is registered.
        container.Bind<StoreController>([this](Engine::ServiceContainer& c) {
            ShopDto shop;
            shop.StartMoney = startMoney;
            shop.StartPrice = 100;
            shop.Multiplier = 1.5f;
            shop.CoinText = coinText;
            return std::make_unique<StoreController>(shop, c.Resolve<ISceneService>(), c.Resolve<Engine::SaveStore>(),
                                                     platform.Analytics());
        });
        // Names the methods through which components receive their services. The tests that start
        // without injection never get here, so there Construct runs only when they call it.
        container.AddInjector(&MonoProgressButton::Construct);
        container.AddInjector(&MonoMenuController::Construct);
        container.AddInjector(&MonoGameplayMenu::Construct);
    }

    // Replaced by each Build, and read by the store factory in Install.
    Engine::Label* coinText = nullptr;
};

} // namespace

struct SavedLevelCase {
    int levelToUi;
    const char* label;
    // Indices of the points expected in the passed colour. For level n these are 0 to n - 2, so
    // level 1 has none.
    std::vector<int> green;
};

class MenuOnStart : public Menus, public ::testing::WithParamInterface<SavedLevelCase> {};

TEST_P(MenuOnStart, ShowsTheLevelAndThePassedPointsWhileTimeStandsStill) {
    // Set before Start, because the menu is expected to show the saved level without any event
    // being raised.
    sceneService.levelToUi = GetParam().levelToUi;
    Start(5);
    EXPECT_EQ(w.menuLabel->text, GetParam().label);
    EXPECT_EQ(GreenPoints(), GetParam().green);
    EXPECT_TRUE(w.exitUI->IsMenu());
    // Several frames, to show that nothing in the frame loop sets time going again while the menu
    // is open.
    driver.RunFrames(5);
    EXPECT_EQ(TimeScale(), 0.0f) << "frozen until Play";
    EXPECT_TRUE(w.settingButton->ActiveSelf());
    EXPECT_FALSE(w.gamePlayPanel->ActiveSelf());
}

// Level 5 marks four of the five points and level 6, the last, marks all five; the first row
// covers the empty start.
INSTANTIATE_TEST_SUITE_P(Levels, MenuOnStart,
                         ::testing::Values(SavedLevelCase{1, "关卡 1", {}}, SavedLevelCase{2, "关卡 2", {0}},
                                           SavedLevelCase{5, "关卡 5", {0, 1, 2, 3}},
                                           SavedLevelCase{6, "关卡 6", {0, 1, 2, 3, 4}}));

TEST_F(Menus, PlayHidesTheMenuShowsThePanelsAndLetsTimeRun) {
    sceneService.levelToUi = 3;
    Start(5);
    driver.RunFrames(2);
    // Called directly, with no frame run afterwards, so all the changes checked below have to
    // happen inside Play itself.
    w.menu->Play();
    EXPECT_FALSE(w.menu->Object().ActiveSelf());
    EXPECT_FALSE(w.settingButton->ActiveSelf());
    EXPECT_TRUE(w.gamePlayPanel->ActiveSelf());
    EXPECT_TRUE(w.gameplayMenu->Object().ActiveSelf());
    EXPECT_FALSE(w.exitUI->IsMenu());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(w.gameplayLabel->text, "关卡 3") << "filled when the in-level menu is shown";
}

TEST_F(Menus, InLevelLabelFollowsALevelChangeAtOnce) {
    Start(5);
    w.menu->Play();
    sceneService.levelToUi = 2;
    // Changing the number alone does not touch the label; it is the event that brings the new
    // value in.
    EXPECT_EQ(w.gameplayLabel->text, "关卡 1");
    sceneService.onLevelChanged.Raise();
    EXPECT_EQ(w.gameplayLabel->text, "关卡 2") << "before any frame runs";
}

TEST_F(Menus, RestartReloadsTheGameSceneWithTheMenuAtTheSameLevel) {
    sceneService.levelToUi = 4;
    Start(5);
    driver.RunFrames(1);
    w.menu->Play();
    driver.RunFrames(3);
    // Only requests the reload. The old scene and its widgets are still in place until the next
    // frame has run.
    w.gameplayMenu->Restart();
    EXPECT_EQ(builds, 1) << "the reload waits for the end of the frame";
    driver.RunFrames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(app.Scenes().Active()->Path(), SceneController::GameScenePath);
    // Build has refreshed w by now, so this and the following checks look at the new scene's menu,
    // not at the one hidden by Play.
    EXPECT_TRUE(w.menu->Object().ActiveSelf());
    EXPECT_EQ(w.menuLabel->text, "关卡 4");
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(w.exitUI->IsMenu());
    sceneService.levelToUi = 5;
    sceneService.onLevelChanged.Raise(); // the old menu's subscription went with its scene
    // The new in-level menu is still hidden at this point, so its label must follow the event even
    // while it is not shown.
    EXPECT_EQ(w.gameplayLabel->text, "关卡 5") << "the new menu follows the service";
}

TEST_F(Menus, FirstFrameGivesEveryUpgradeButtonThisMenu) {
    Start(5);
    // One frame is enough for the menu to hand itself to its buttons, and the pointer must be this
    // scene's controller.
    driver.RunFrames(1);
    for (const MonoProgressButton* button : w.buttons) {
        EXPECT_EQ(button->MenuController(), w.menu);
    }
}

TEST_F(Menus, APurchaseOnOneButtonRefreshesEveryButton) {
    startMoney = 150; // pays for one first step of 100, not two
    Start(5);
    driver.RunFrames(1);
    // Both buttons must be affordable first; otherwise the checks after the purchase would pass
    // without anything having changed.
    ASSERT_TRUE(w.buttons[0]->button->interactable);
    ASSERT_TRUE(w.buttons[1]->button->interactable);
    // Spends 100 of the 150, leaving 50, which is too little for the other button's first step at
    // 100.
    w.buttons[0]->Buy();
    EXPECT_EQ(w.buttons[0]->Progress(), 1);
    EXPECT_FALSE(w.buttons[0]->button->interactable);
    EXPECT_FALSE(w.buttons[1]->button->interactable) << "the other button saw the balance drop";
}

TEST(SplashScreen, ReportsTheMenuLoadThenSwitchesToTheGameSceneInTheBackground) {
    Engine::RecordingPlatform platform;
    Engine::Application app(platform.Services());
    Engine::HeadlessDriver driver(app);
    // Holds the number of reports seen at each build of the game scene. The expected {1} therefore
    // proves three things: one build, one report, and the report made before the build. A count
    // taken at the end could not show the order.
    std::vector<std::size_t> reportsWhenGameBuilt;
    app.Scenes().Register({"Core/Scenes/Splash", "Splash", [](Engine::Scene& scene) {
                               scene.CreateObject("Splash").AddComponent<MonoSplashScreen>();
                           }});
    app.Scenes().Register({SceneController::GameScenePath, "Game", [&](Engine::Scene&) {
                               reportsWhenGameBuilt.push_back(platform.Analytics().CountNamed("MainMenuLoaded"));
                           }});
    app.Scenes().LoadNow("Splash");
    EXPECT_EQ(platform.Analytics().CountNamed("MainMenuLoaded"), 0u) << "waits for the first frame";
    // Leaves a few frames for the report, the background load and the switch. The test fixes only
    // the outcome, not the frame in which each occurs.
    driver.RunFrames(4);
    EXPECT_EQ(app.Scenes().ActiveName(), "Game");
    EXPECT_EQ(reportsWhenGameBuilt, std::vector<std::size_t>{1}) << "reported once, before the game scene is built";
}

TEST(LoadingScreen, OpensMergeInTheBackground) {
    Engine::RecordingPlatform platform;
    Engine::Application app(platform.Services());
    Engine::HeadlessDriver driver(app);
    int mergeBuilds = 0;
    app.Scenes().Register({"Core/Scenes/Loading", "Loading", [](Engine::Scene& scene) {
                               scene.CreateObject("Loading").AddComponent<MonoLoadingScreen>();
                           }});
    app.Scenes().Register({"Scenes/Merge", "Merge", [&](Engine::Scene&) { ++mergeBuilds; }});
    app.Scenes().LoadNow("Loading");
    // Loading the screen must not build the next scene on the spot; that waits until frames run.
    EXPECT_EQ(mergeBuilds, 0);
    driver.RunFrames(4);
    EXPECT_EQ(app.Scenes().ActiveName(), "Merge");
    // Exactly one build over the four frames, so the screen must not ask for the scene again on
    // later frames.
    EXPECT_EQ(mergeBuilds, 1);
}

// Designer data the menus cannot run with: each case breaks one field, then calls Construct.
struct BadDataCase {
    const char* name;
    int levelsLenght;
    int pointCount;
    // An empty function, given as nullptr in the table, means that no reference is broken and only
    // the counts matter.
    std::function<void(MenuWidgets&)> breakIt;
    const char* field; // empty: the data is good
};

class MenuDesignerData : public Menus, public ::testing::WithParamInterface<BadDataCase> {};

TEST_P(MenuDesignerData, ConstructNamesTheObjectAndTheField) {
    const BadDataCase& c = GetParam();
    sceneService.levelsLenght = c.levelsLenght;
    // Starts without injection, so the menu has not yet seen its data when breakIt clears a field
    // in it.
    Start(c.pointCount, false);
    // Calling an empty std::function would throw std::bad_function_call, so rows without a
    // breaking step skip it.
    if (c.breakIt) {
        c.breakIt(w);
    }
    if (std::string(c.field).empty()) {
        EXPECT_NO_THROW(w.menu->Construct(sceneService));
        return;
    }
    try {
        w.menu->Construct(sceneService);
        FAIL() << "accepted bad data";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("'MainMenu'"), std::string::npos) << message;
        // The colon pins the end of the field name. Without it, an expected "progress" would also
        // be found in a message about "progress[2]" or "progressButtons[1]".
        EXPECT_NE(message.find(std::string(c.field) + ":"), std::string::npos) << message;
    }
}

// Six levels need five points and one level needs none. Four points for six levels is a fault of
// the whole list, reported as "progress", while an unset entry is reported with its index, as in
// "progress[2]".
INSTANTIATE_TEST_SUITE_P(
    Fields, MenuDesignerData,
    ::testing::Values(
        BadDataCase{"OnePointPerLevelButTheLast", 6, 5, nullptr, ""},
        BadDataCase{"OneLevelNeedsNoPoint", 1, 0, nullptr, ""}, BadDataCase{"OnePointShort", 6, 4, nullptr, "progress"},
        BadDataCase{"PointNotSet", 6, 5, [](MenuWidgets& m) { m.menu->progress[2].Reset(); }, "progress[2]"},
        BadDataCase{"ExitUI", 6, 5, [](MenuWidgets& m) { m.menu->exitUI.Reset(); }, "exitUI"},
        BadDataCase{"GamePlayPanel", 6, 5, [](MenuWidgets& m) { m.menu->gamePlayPanel.Reset(); }, "gamePlayPanel"},
        BadDataCase{"GamePlayMenu", 6, 5, [](MenuWidgets& m) { m.menu->gamePlayMenu.Reset(); }, "gamePlayMenu"},
        BadDataCase{"SettingButton", 6, 5, [](MenuWidgets& m) { m.menu->settingButton.Reset(); }, "settingButton"},
        BadDataCase{"LevelText", 6, 5, [](MenuWidgets& m) { m.menu->levelText.Reset(); }, "levelText"},
        BadDataCase{"ProgressButton", 6, 5, [](MenuWidgets& m) { m.menu->progressButtons[1].Reset(); },
                    "progressButtons[1]"}),
    [](const ::testing::TestParamInfo<BadDataCase>& param) { return std::string(param.param.name); });

TEST_F(Menus, GameplayMenuWithoutItsLabelIsRefused) {
    Start(5, false);
    w.gameplayMenu->levelText.Reset();
    try {
        w.gameplayMenu->Construct(sceneService);
        FAIL() << "accepted a missing label";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("'GamePlayMenu'.levelText"), std::string::npos) << error.what();
    }
    // Nothing was injected in this scene, so the count starts from zero. The label has to be
    // checked before subscribing, or the refused menu would leave a handler behind in a service
    // that lives longer than it.
    EXPECT_EQ(sceneService.onLevelChanged.HandlerCount(), 0u) << "nothing subscribed on refusal";
}

TEST(SceneLink, OpensItsSceneAtTheEndOfTheFrameAndNamesAMissingOne) {
    Engine::RecordingPlatform platform;
    Engine::Application app(platform.Services());
    Engine::HeadlessDriver driver(app);
    MonoSceneLink* link = nullptr;
    app.Scenes().Register({"Core/Scenes/Merge", "Merge", [&](Engine::Scene& scene) {
                               // The link lives in the Merge scene, so the pointer stays usable
                               // after the failed open and must not be used once the game scene
                               // has taken over.
                               link = &scene.CreateObject("BackButton").AddComponent<MonoSceneLink>();
                           }});
    app.Scenes().Register({SceneController::GameScenePath, "Game", [](Engine::Scene&) {}});
    app.Scenes().LoadNow("Merge");

    link->scene = "Shop";
    link->Open();
    driver.RunFrames(1);
    EXPECT_EQ(app.Scenes().ActiveName(), "Merge") << "no such scene: the player stays";
    // ASSERT stops the test here if no line was logged, as the next checks index the first entry.
    // The log has to name both the scene asked for and the object that asked.
    ASSERT_EQ(platform.LogLines().Lines().size(), 1u);
    EXPECT_NE(platform.LogLines().Lines()[0].text.find("\"Shop\""), std::string::npos);
    EXPECT_NE(platform.LogLines().Lines()[0].text.find("BackButton"), std::string::npos);

    // The same link is used again, which shows that a failed open does not block a later valid
    // one.
    link->scene = "Game";
    link->Open();
    EXPECT_EQ(app.Scenes().ActiveName(), "Merge") << "the load waits for the end of the frame";
    driver.RunFrames(1);
    EXPECT_EQ(app.Scenes().ActiveName(), "Game");
}
