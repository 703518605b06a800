/*
 * Drives the exit dialog with key presses and direct calls, and watches whether its window is
 * active, how fast time runs and whether quitting was requested. The component and its window sit
 * on separate objects, so hiding the window leaves the component listening. Key states are fed
 * first and take effect when a frame runs. The helpers look the dialog up in the active scene at
 * each call, so they still work after a reload.
 */
#include "game/settings/ExitUI.h"

#include "engine/scene/SceneFixture.h"

#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Extension::ExitUI;

// A game scene with the exit dialog: the component on its own object and the dialog window
// `_main` it shows and hides.
class ExitUITest : public testing::Test {
protected:
    void SetUp() override { fixture.Load(Build, "Game"); }

    static void Build(Engine::Scene& scene) {
        Engine::SceneObject& dialog = scene.CreateObject("Dialog");
        scene.CreateObject("Exit").AddComponent<ExitUI>().SetMain(&dialog);
    }

    // Dereferences the search result, so it needs a scene that still has a dialog; the test that
    // destroys it checks the time scale instead.
    ExitUI& Dialog() { return *fixture.Active().FindComponent<ExitUI>(true); }
    bool Shown() { return Dialog().Main()->ActiveSelf(); }
    float TimeScale() { return fixture.app.GetTime().TimeScale(); }
    Engine::InputSystem& Input() { return fixture.app.Service<Engine::InputSystem>(); }

    // Press and release get a frame each, so the key is up again and the next call counts as a new
    // press.
    void PressBack() {
        Input().FeedKey(Engine::Key::Escape, true);
        fixture.Frames(1);
        Input().FeedKey(Engine::Key::Escape, false);
        fixture.Frames(1);
    }
    // The reload is carried out in the frame that follows, and references to the old scene's
    // objects must not be used after it.
    void Reload() {
        fixture.app.Scenes().Reload();
        fixture.Frames(1);
    }

    SceneFixture fixture;
};

TEST_F(ExitUITest, TheDialogStartsHiddenWithTimeRunning) {
    fixture.Frames(1);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Dialog().IsMenu());
}

TEST_F(ExitUITest, BackDuringALevelFreezesAndShowsAndContinueResumes) {
    PressBack();
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);

    Dialog().Continue();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(ExitUITest, OtherKeysDoNotOpenTheDialog) {
    // Checked after each key, not once at the end, so that a key opening the dialog cannot be
    // hidden by a later one closing it.
    for (Engine::Key key : {Engine::Key::F, Engine::Key::D, Engine::Key::R, Engine::Key::Backspace}) {
        Input().FeedKey(key, true);
        fixture.Frames(1);
        Input().FeedKey(key, false);
        fixture.Frames(1);
        EXPECT_FALSE(Shown());
        EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    }
}

struct ContinueCase {
    bool isMenu;
    float timeScaleAfterContinue;
};

class ExitUIContinue : public ExitUITest, public testing::WithParamInterface<ContinueCase> {};

// Over the main menu the game stays frozen after Continue; during a level it runs again.
TEST_P(ExitUIContinue, ContinueRestartsTimeOnlyOutsideTheMainMenu) {
    const ContinueCase& row = GetParam();
    // Set before the key press, so both the opening and Continue run with the same setting. The
    // dialog has to open in either case.
    Dialog().SetIsMenu(row.isMenu);
    PressBack();
    ASSERT_TRUE(Shown());

    Dialog().Continue();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(TimeScale(), row.timeScaleAfterContinue);
}

INSTANTIATE_TEST_SUITE_P(Menus, ExitUIContinue, testing::Values(ContinueCase{false, 1.0f}, ContinueCase{true, 0.0f}));

TEST_F(ExitUITest, ExitRequestsQuit) {
    PressBack();
    // Opening the dialog must not ask to quit by itself. The platform records the request, so the
    // test keeps running after Exit.
    EXPECT_FALSE(fixture.platform.Quit().Requested());
    Dialog().Exit();
    EXPECT_TRUE(fixture.platform.Quit().Requested());
}

TEST_F(ExitUITest, AfterReloadsBackReachesOnlyTheLiveDialog) {
    fixture.Frames(1);
    // Used as a baseline because the number of assets may include others than the dialog's. An old
    // dialog that kept its input would raise the count by one at each reload.
    const std::size_t assetsWithOneDialog = Input().AssetCount();
    ASSERT_GE(assetsWithOneDialog, 1u);

    for (int reload = 0; reload < 3; ++reload) {
        Reload();
        EXPECT_EQ(Input().AssetCount(), assetsWithOneDialog) << "the old dialog's input outlived it";
    }
    EXPECT_FALSE(Shown());
    PressBack();
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
}

TEST_F(ExitUITest, ADestroyedDialogNoLongerListens) {
    fixture.Frames(1);
    const std::size_t assetsWithDialog = Input().AssetCount();
    // Destruction is complete after the next frame, and exactly one asset has to go with the
    // dialog. A handler left behind would then freeze time on the key press below.
    fixture.Active().Destroy(Dialog().Object());
    fixture.Frames(1);
    EXPECT_EQ(Input().AssetCount(), assetsWithDialog - 1);

    PressBack();
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST(ExitUIData, ADialogWithoutItsWindowIsNamed) {
    // Has its own fixture because the shared one builds a dialog that already has its window.
    SceneFixture fixture;
    Engine::Scene& scene = fixture.Load([](Engine::Scene&) {});
    Engine::SceneObject& object = scene.CreateObject("Exit");
    object.SetActive(false); // not created yet, so only the check runs
    auto& dialog = object.AddComponent<ExitUI>();
    try {
        dialog.Validate();
        FAIL() << "no error for a missing _main";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("'Exit'"), std::string::npos) << message;
        EXPECT_NE(message.find("'_main'"), std::string::npos) << message;
    }
    // The same component passes once the window is set, so Validate judges the present state and
    // not an earlier failure.
    dialog.SetMain(&scene.CreateObject("Dialog"));
    EXPECT_NO_THROW(dialog.Validate());
}

} // namespace
