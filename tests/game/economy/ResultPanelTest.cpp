/*
 * Plays the result panel of a level inside a scene built in code. SetResult pays the coins, stops
 * the draw input, fills the labels and starts a timed sequence: the parts slide in and, after a
 * win, the level's point turns green and the label moves on. Continue then asks the level service
 * for the next level after a win, or requests a reload of the scene after a loss. Tests step
 * through the sequence with RunTo and read the widgets between steps. After a reload Bind must run
 * before the panel or store is used again.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/camera/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/MonoResultPanel.h"
#include "game/economy/ShopDto.h"
#include "game/economy/StoreController.h"
#include "game/effects/ISoundService.h"
#include "game/level/ISceneService.h"
#include "game/spawning/MonoDrawerController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A level sequence of `levels` levels that steps on by one level per transition and notes whether
// the panel still showed when it was asked.
class PanelLevels final : public ISceneService {
public:
    Engine::Event& OnLevelChanged() override { return _onLevelChanged; }
    int LevelToUi() const override { return levelToUi; }
    int LevelsLenght() const override { return levels; }
    // The note is taken before the level moves, so a test can prove that the panel asks first and
    // hides afterwards. The level wraps as in the game: with five levels, 4 becomes 5 and 5
    // becomes 1.
    void PerformSceneTransition() override {
        panelShownAtTransition.push_back(panel != nullptr && panel->Object().ActiveSelf());
        levelToUi = levelToUi >= levels ? 1 : levelToUi + 1;
    }

    // Counts from 1. A test sets it before SetResult, which takes the label and the number of
    // green points from it.
    int levelToUi = 1;
    int levels = 5;
    // Set by Bind; a reload makes a new panel, so the old pointer must not be used after one.
    const MonoResultPanel* panel = nullptr;
    std::vector<bool> panelShownAtTransition;

private:
    Engine::Event _onLevelChanged;
};

// Counts the clicks on the continue button through their sound; the other effects are ignored.
class ClickSound final : public ISoundService {
public:
    void PlaySpawnEffect() override {}
    void PlayAttackEffect(const std::shared_ptr<const Engine::AudioClip>&) override {}
    void PlaySelectionEffect() override { ++selections; }
    int selections = 0;
};

// The grey differs from green in red, green and blue alike, so a fade between the two shows in
// each of those channels.
const Engine::Color PointColor{0.3f, 0.3f, 0.3f, 1.0f};
const Engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};
const Engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr int StartMoney = 100;

// The game scene "Game" with an inactive result panel (background, result and earned labels and
// the continue button under it), a row of five grey level points with the level label beside it,
// and the draw input. The panel is injected by the scene's container with a store on the
// fixture's save store.
class ResultPanelTest : public testing::Test {
protected:
    void SetUp() override { Load(); }

    // The number of points is kept in a member because Build takes no count, and it runs again
    // when the panel reloads the scene.
    void Load(int points = 5) {
        pointCount = points;
        fixture.Load([this](Engine::Scene& s) { Build(s); }, "Game");
        Bind();
    }

    // The handles of the scene now active (after a reload too).
    void Bind() {
        Engine::Scene& s = fixture.Active();
        // The flag includes inactive objects; the panel starts hidden and would not be found
        // without it.
        panel = s.FindComponent<MonoResultPanel>(true);
        levels.panel = panel;
        // This has to be the store the container gave to the panel, since the tests read from it
        // the money the panel paid in.
        store = &s.Container().Resolve<StoreController>();
    }

    // Takes a time on the test's own clock, not a duration: RunTo(0.1f) and then RunTo(0.3f) runs
    // 0.2 seconds more. The small tolerance keeps float rounding from adding a frame. With frames
    // of a sixtieth, 0.1 stops after 6, because 6/60 is no longer below 0.0999.
    void RunTo(float seconds) {
        while (static_cast<float>(framesRun) * Engine::Time::HeadlessFrameTime < seconds - 1e-4f) {
            fixture.Frames(1);
            ++framesRun;
        }
    }

    // Looks at the panel's own flag, whatever the state of its parents.
    bool Shown() const { return panel->Object().ActiveSelf(); }
    const std::string& LevelLabel() const { return panel->_levelInfo.LevelText->text; }
    Engine::Color Point(int index) const {
        return panel->_levelInfo.ProgressPoints[static_cast<std::size_t>(index)]->color;
    }
    Engine::Vector2 At(const Engine::Component& widget) const {
        return widget.GetComponent<Engine::RectTransform>()->anchoredPosition;
    }
    // Clicks the widget directly, so the button's place on the screen does not matter. A failed
    // assertion leaves this helper but not the test that called it.
    void Continue() { ASSERT_TRUE(panel->continueButton->Click()); }

    SceneFixture fixture;
    PanelLevels levels;
    ClickSound sound;
    MonoResultPanel* panel = nullptr;
    StoreController* store = nullptr;
    int pointCount = 5;
    // Goes up with each build of the scene, so a value of 2 proves that a reload really happened.
    int builds = 0;
    // Counts the frames run through RunTo alone. Frames run directly on the fixture are not added,
    // and neither Load nor Bind resets it.
    int framesRun = 0;

private:
    // The RectTransform is what the panel moves when it slides a part in; a result label without
    // one is refused by Construct.
    template <class T>
    static T& Widget(Engine::Scene& s, const std::string& name, Engine::SceneObject& parent) {
        Engine::SceneObject& object = s.CreateObject(name, &parent);
        object.AddComponent<Engine::RectTransform>();
        return object.AddComponent<T>();
    }

    void Build(Engine::Scene& s) {
        ++builds;
        Engine::SceneObject& eye = s.CreateObject("Main Camera");
        eye.SetTag(std::string(Engine::Camera::MainCameraTag));
        eye.AddComponent<Engine::Camera>();
        Engine::SceneObject& overlay = s.CreateObject("Canvas");
        overlay.AddComponent<Engine::Canvas>();
        Engine::Label& coins = Widget<Engine::Label>(s, "Coins", overlay);
        MonoDrawerController& drawer = s.CreateObject("Drawer").AddComponent<MonoDrawerController>();

        // The level row is a sibling of the panel and not its child, so hiding or destroying the
        // panel leaves the label and the points in place.
        Engine::SceneObject& row = s.CreateObject("LevelRow", &overlay);
        row.AddComponent<Engine::RectTransform>();
        Engine::Label& levelText = Widget<Engine::Label>(s, "Level", row);
        std::vector<Engine::Handle<Engine::Image>> points;
        for (int i = 0; i < pointCount; ++i) {
            Engine::Image& point = Widget<Engine::Image>(s, "Point" + std::to_string(i), row);
            point.color = PointColor;
            points.emplace_back(&point);
        }

        Engine::SceneObject& root = s.CreateObject("ResultPanel", &overlay);
        root.AddComponent<Engine::RectTransform>();
        Engine::Image& background = root.AddComponent<Engine::Image>();
        MonoResultPanel& made = root.AddComponent<MonoResultPanel>();
        made.background = &background;
        made.result = &Widget<Engine::Label>(s, "Result", root);
        made.earned = &Widget<Engine::Label>(s, "Earned", root);
        made.continueButton = &Widget<Engine::Button>(s, "Continue", root);
        made._levelInfo.LevelText = &levelText;
        made._levelInfo.ProgressPoints = points;
        made.drawerController = &drawer;
        // Hidden as in the game before a result; SetResult is what shows it.
        root.SetActive(false);

        Engine::ServiceContainer& c = s.Container();
        // The fakes belong to the test and not to the scene, so their counts and the current level
        // carry over when the scene is rebuilt.
        c.BindExisting<ISceneService>(levels);
        c.BindExisting<ISoundService>(sound);
        // The factory can run after Build has returned, so it captures these pointers by value and
        // no references to locals. The platform belongs to the fixture and keeps its saves across
        // a reload, which is how paid coins reach the next store.
        Engine::RecordingPlatform* platform = &fixture.platform;
        Engine::Label* coinLabel = &coins;
        c.Bind<StoreController>([platform, coinLabel](Engine::ServiceContainer& r) {
            ShopDto shop;
            shop.StartMoney = StartMoney;
            shop.StartPrice = 100;
            shop.Multiplier = 1.5f;
            shop.CoinText = coinLabel;
            return std::make_unique<StoreController>(shop, r.Resolve<ISceneService>(), platform->Saves(),
                                                     platform->Analytics());
        });
        c.AddInjector(&MonoResultPanel::Construct);
    }
};

// One outcome and what the panel must show for it. The expected balance is not listed, since it
// follows from the start money: 100 + 25 = 125.
struct OutcomeCase {
    bool isWin;
    int earnedMoney;
    const char* resultText;
    Engine::Color background;
    const char* earnedText;
};

class ResultPanelOutcome : public ResultPanelTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(ResultPanelOutcome, ShowsTheOutcomeAndPaysOnEither) {
    const OutcomeCase& c = GetParam();
    // On level 3 the points at index 0 and 1 stand for levels already won, and index 2 is the
    // current one, which must still be grey at this moment.
    levels.levelToUi = 3;
    panel->SetResult(c.isWin, c.earnedMoney);

    EXPECT_TRUE(Shown());
    EXPECT_EQ(panel->result->text, c.resultText);
    EXPECT_EQ(panel->background->color, c.background);
    EXPECT_EQ(panel->earned->text, c.earnedText);
    EXPECT_EQ(store->Money(), StartMoney + c.earnedMoney);
    EXPECT_EQ(LevelLabel(), "等级 3");
    EXPECT_EQ(Point(0), Green) << "levels already passed";
    EXPECT_EQ(Point(1), Green);
    EXPECT_EQ(Point(2), PointColor) << "the current level is not marked at once";
    EXPECT_EQ(Point(4), PointColor);
}

// A loss pays the same as a win, and earning nothing is still written out as +0.
INSTANTIATE_TEST_SUITE_P(Outcomes, ResultPanelOutcome,
                         testing::Values(OutcomeCase{true, 25, "你赢了", Green, "<sprite name=coinChapter> +25"},
                                         OutcomeCase{false, 25, "你输了", Red, "<sprite name=coinChapter> +25"},
                                         OutcomeCase{true, 0, "你赢了", Green, "<sprite name=coinChapter> +0"},
                                         OutcomeCase{false, 0, "你输了", Red, "<sprite name=coinChapter> +0"}));

struct SecondResultCase {
    bool firstWin;
    bool secondWin;
};

class ResultPanelSecondResult : public ResultPanelTest, public testing::WithParamInterface<SecondResultCase> {};

// A second result before Continue must change nothing: the balance ends at 110 and not 150, the
// first text stays, and the button keeps a single listener, so one click cannot act twice.
TEST_P(ResultPanelSecondResult, OnlyTheFirstResultOfALevelIsShownAndPaid) {
    panel->SetResult(GetParam().firstWin, 10);
    panel->SetResult(GetParam().secondWin, 40);
    EXPECT_EQ(panel->result->text, GetParam().firstWin ? "你赢了" : "你输了");
    EXPECT_EQ(panel->earned->text, "<sprite name=coinChapter> +10");
    EXPECT_EQ(store->Money(), StartMoney + 10);
    EXPECT_EQ(panel->continueButton->OnClick().HandlerCount(), 1u);
}

// Covers a win followed by a loss, the reverse, and a repeated win.
INSTANTIATE_TEST_SUITE_P(Pairs, ResultPanelSecondResult,
                         testing::Values(SecondResultCase{true, false}, SecondResultCase{false, true},
                                         SecondResultCase{true, true}));

TEST_F(ResultPanelTest, PaidCoinsAreSaved) {
    panel->SetResult(false, 30);
    // Reads the save store and not the controller, so 130 proves that the payment was written as
    // well as counted. It is a loss, so saving does not depend on winning.
    EXPECT_EQ(LoadSaved(fixture.platform.Saves(), SaveKeys::Money(0)), StartMoney + 30);
}

TEST_F(ResultPanelTest, LossKeepsTheCurrentLevelOnTheLabelAndMarksNothingNew) {
    levels.levelToUi = 2;
    panel->SetResult(false, 8);
    // Three seconds lie beyond the moment, near 2.6, when a win would have coloured the point and
    // changed the label.
    RunTo(3.0f);
    EXPECT_EQ(LevelLabel(), "等级 2");
    EXPECT_EQ(Point(0), Green);
    EXPECT_EQ(Point(1), PointColor);
}

// The parts overlap in time. The result text moves first, from x = -1000 to 0; by 0.3 seconds it
// stands still and the earned text is on its way; by 0.5 that has arrived and the button is rising
// from y = -1000 to its place at -400. The checks before the first frame make sure that no part
// flashes at its final place.
TEST_F(ResultPanelTest, PartsSlideInOneAfterAnother) {
    panel->SetResult(false, 1);
    EXPECT_FLOAT_EQ(At(*panel->result).x, -1000.0f) << "start applied at once";
    EXPECT_FLOAT_EQ(At(*panel->earned).x, -1000.0f);
    EXPECT_FLOAT_EQ(At(*panel->continueButton).y, -1000.0f);

    RunTo(0.1f);
    EXPECT_GT(At(*panel->result).x, -1000.0f);
    EXPECT_LT(At(*panel->result).x, 0.0f);
    EXPECT_FLOAT_EQ(At(*panel->earned).x, -1000.0f);
    RunTo(0.3f);
    EXPECT_FLOAT_EQ(At(*panel->result).x, 0.0f);
    EXPECT_GT(At(*panel->earned).x, -1000.0f);
    EXPECT_LT(At(*panel->earned).x, 0.0f);
    EXPECT_FLOAT_EQ(At(*panel->continueButton).y, -1000.0f);
    RunTo(0.5f);
    EXPECT_FLOAT_EQ(At(*panel->earned).x, 0.0f);
    EXPECT_GT(At(*panel->continueButton).y, -1000.0f);
    EXPECT_LT(At(*panel->continueButton).y, -400.0f);
    RunTo(0.65f);
    EXPECT_FLOAT_EQ(At(*panel->continueButton).y, -400.0f);
}

// The sequence follows scaled time: at scale 0 three seconds of frames move nothing, although the
// starting positions were already applied. The win's level change waits as well.
TEST_F(ResultPanelTest, SlideInStandsStillWhileTheGameIsFrozen) {
    panel->SetResult(true, 1);
    fixture.app.GetTime().SetTimeScale(0.0f);
    RunTo(3.0f);
    EXPECT_FLOAT_EQ(At(*panel->result).x, -1000.0f);
    EXPECT_EQ(LevelLabel(), "等级 1");
}

// After the slide-in comes a pause, still running at 1.58 seconds. Then the point fades from grey
// to green, and the label changes when the fade is over. The checks at 2.58 and 2.62 hold that
// moment between them, so a change to any duration in the sequence is likely to need new times
// here.
TEST_F(ResultPanelTest, WinningLevelOneOfFiveMarksItsPointThenShowsTheNextLevel) {
    panel->SetResult(true, 12);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Point(i), PointColor) << "point " << i;
    }
    RunTo(1.58f);
    EXPECT_EQ(Point(0), PointColor) << "still in the pause";
    EXPECT_EQ(LevelLabel(), "等级 1");
    RunTo(2.1f);
    // Strict bounds on both sides prove a gradual change: red falls from 0.3 towards 0 while green
    // rises from 0.3 towards 1.
    EXPECT_GT(Point(0).r, Green.r) << "on its way from grey to green";
    EXPECT_LT(Point(0).r, PointColor.r);
    EXPECT_GT(Point(0).g, PointColor.g);
    EXPECT_LT(Point(0).g, Green.g);
    RunTo(2.58f);
    EXPECT_EQ(LevelLabel(), "等级 1");
    RunTo(2.62f);
    EXPECT_EQ(Point(0), Green);
    EXPECT_EQ(LevelLabel(), "等级 2");
    EXPECT_EQ(Point(1), PointColor);
}

// The label must not run on to a sixth level. The wrap to level 1 belongs to the level service and
// happens at Continue, not while the panel is showing.
TEST_F(ResultPanelTest, WinningTheLastLevelKeepsItsNumber) {
    levels.levelToUi = 5;
    panel->SetResult(true, 3);
    RunTo(3.0f);
    EXPECT_EQ(LevelLabel(), "等级 5");
    EXPECT_EQ(Point(4), Green);
    Continue();
    EXPECT_EQ(levels.panelShownAtTransition.size(), 1u);
    EXPECT_EQ(levels.levelToUi, 1) << "the level sequence starts again";
}

TEST_F(ResultPanelTest, WinActionAdvancesThenHides) {
    panel->SetResult(true, 3);
    Continue();
    EXPECT_EQ(sound.selections, 1);
    EXPECT_EQ(levels.panelShownAtTransition, std::vector<bool>{true}) << "the transition comes before the hiding";
    EXPECT_FALSE(Shown());
    // After a win the same scene goes on; reloading it is the loss action's way.
    EXPECT_FALSE(fixture.app.Scenes().HasPendingRequest());
}

// At 0.1 seconds the button has not begun to move, yet its listener must already work, and
// Continue must not wait for the sequence to end.
TEST_F(ResultPanelTest, ContinueWorksWhileThePartsStillSlideIn) {
    panel->SetResult(true, 3);
    RunTo(0.1f);
    Continue();
    EXPECT_EQ(levels.panelShownAtTransition.size(), 1u);
    EXPECT_FALSE(Shown());
}

// A loss asks for no level transition, so the same level is played again. The panel hides at once,
// while the reload is a request that takes effect in the next frame.
TEST_F(ResultPanelTest, LossActionHidesAndReloadsTheGameScene) {
    levels.levelToUi = 2;
    panel->SetResult(false, 3);
    Continue();
    EXPECT_EQ(sound.selections, 1);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(levels.panelShownAtTransition.empty());
    fixture.Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(fixture.app.Scenes().ActiveName(), "Game");
    // The rebuilt scene has a new panel and a new store; the pointers from before the reload must
    // not be used any more.
    Bind();
    EXPECT_FALSE(Shown());
    // 103 can only come from the save store, because a new store without saved money would start
    // at 100.
    EXPECT_EQ(store->Money(), StartMoney + 3) << "the coins stay paid across the reload";
}

TEST_F(ResultPanelTest, ContinueListenerIsReplacedOnTheNextLevel) {
    panel->SetResult(true, 5);
    Continue();
    ASSERT_EQ(levels.levelToUi, 2);

    // Continue has made the panel ready for another result, so this one is shown and paid in full,
    // unlike a second result on the same level.
    panel->SetResult(true, 5);
    EXPECT_EQ(LevelLabel(), "等级 2");
    EXPECT_EQ(Point(0), Green);
    Continue();
    // A listener left over from the first level would run along with the new one and bring the
    // count to 3.
    EXPECT_EQ(levels.panelShownAtTransition.size(), 2u) << "one transition for each continue";
    EXPECT_EQ(sound.selections, 2);

    panel->SetResult(false, 5);
    Continue();
    EXPECT_EQ(levels.panelShownAtTransition.size(), 2u) << "the loss action alone";
    EXPECT_TRUE(fixture.app.Scenes().HasPendingRequest());
    // Three results of 5 coins each: 100 + 15.
    EXPECT_EQ(store->Money(), StartMoney + 15);
}

// The drawer is checked as enabled first, so the later check proves that the result switched it
// off.
TEST_F(ResultPanelTest, ResultStopsTheDrawInput) {
    ASSERT_TRUE(panel->drawerController->Enabled());
    panel->SetResult(false, 0);
    EXPECT_FALSE(panel->drawerController->Enabled());
}

TEST_F(ResultPanelTest, DestroyedPanelDropsItsSlideInWithoutCompleting) {
    // The level row lies outside the panel's object, so it outlives the panel.
    const Engine::Image& point = *panel->_levelInfo.ProgressPoints[0];
    const Engine::Label& level = *panel->_levelInfo.LevelText;
    panel->SetResult(true, 3);
    // At 1.8 seconds the point's fade is under way, so the panel is destroyed in the middle of a
    // change.
    RunTo(1.8f);
    fixture.Active().Destroy(panel->Object());
    RunTo(1.82f); // gone at the end of that frame
    // A copy, because point is a reference whose colour could still change. The two assertions
    // below make sure it is a colour from inside the fade; with an end colour the comparison at 4
    // seconds would prove little.
    const Engine::Color midway = point.color;
    ASSERT_NE(midway, Green);
    ASSERT_NE(midway, PointColor);
    RunTo(4.0f);
    EXPECT_EQ(point.color, midway);
    EXPECT_EQ(level.text, "等级 1");
}

// Breaks one piece of the designer data; the error names the panel's object and the field.
struct DesignerFault {
    // Text the error message must contain; for a bad point it carries the index.
    const char* field;
    std::function<void(MonoResultPanel&)> breakIt;
};

class ResultPanelDesignerData : public ResultPanelTest, public testing::WithParamInterface<DesignerFault> {};

// Loading the scene has already injected the panel once with good data. The test then breaks one
// field and calls Construct again by hand, with the same services.
TEST_P(ResultPanelDesignerData, ConstructRefusesIt) {
    GetParam().breakIt(*panel);
    // Stays in place if nothing is thrown, so both searches below fail and print it.
    std::string message = "no error";
    try {
        panel->Construct(levels, *store, sound);
    } catch (const std::invalid_argument& error) {
        message = error.what();
    }
    EXPECT_NE(message.find("'ResultPanel'"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
}

// The shortened row leaves four points for five levels, while the emptied handle keeps the count
// right and must be found by looking at the points themselves. The last case has a valid label,
// but one that lacks the part the slide-in moves.
INSTANTIATE_TEST_SUITE_P(
    Faults, ResultPanelDesignerData,
    testing::Values(
        DesignerFault{"continueButton", [](MonoResultPanel& p) { p.continueButton.Reset(); }},
        DesignerFault{"background", [](MonoResultPanel& p) { p.background.Reset(); }},
        DesignerFault{"_levelInfo.LevelText", [](MonoResultPanel& p) { p._levelInfo.LevelText.Reset(); }},
        DesignerFault{"earned", [](MonoResultPanel& p) { p.earned.Reset(); }},
        DesignerFault{"result", [](MonoResultPanel& p) { p.result.Reset(); }},
        DesignerFault{"drawerController", [](MonoResultPanel& p) { p.drawerController.Reset(); }},
        DesignerFault{"ProgressPoints", [](MonoResultPanel& p) { p._levelInfo.ProgressPoints.pop_back(); }},
        DesignerFault{"ProgressPoints[3]", [](MonoResultPanel& p) { p._levelInfo.ProgressPoints[3].Reset(); }},
        DesignerFault{"result", [](MonoResultPanel& p) {
                          // A label placed without a rectangle cannot slide.
                          Engine::SceneObject& bare = p.GetScene().CreateObject("Bare", &p.Object());
                          p.result = &bare.AddComponent<Engine::Label>();
                      }}));

// The boundary of the rule on points: the five points of the scene serve five levels, and a sixth
// level is one too many. More points than levels are not covered here.
TEST_F(ResultPanelTest, AsManyPointsAsLevelsIsEnough) {
    levels.levels = 5;
    EXPECT_NO_THROW(panel->Construct(levels, *store, sound));
    levels.levels = 6;
    EXPECT_THROW(panel->Construct(levels, *store, sound), std::invalid_argument);
}

} // namespace
