/*
 * Runs the tutorial on the battlefield and checks how its steps follow each other, what completes
 * them, how their hands move and which data they refuse. LoadTutorial builds the objects and the
 * selector, ShowTutorial switches the root on and runs the manager's first frame, and spawns or
 * range clicks then drive the steps. Completion happens inside the spawn or click itself, but the
 * finished step's object is gone only after the next frame, so tests run a frame before checking
 * that. TutorialDataTest reuses the same objects and calls Validate on data spoiled one field at a
 * time.
 */
#include "SelectorWidgets.h"
#include "SpawningFixture.h"

#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/StoreController.h"
#include "game/spawning/MonoTutorialDragPart.h"
#include "game/spawning/MonoTutorialManager.h"
#include "game/spawning/MonoTutorialSelectPart.h"
#include "game/spawning/ZombieSelector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Despite its name this is a time: the hand takes this many seconds for one pass from start to
// end.
constexpr float HandSpeed = 0.5f;
// Both ends lie at height 0 while the hands are built at height 200, so a test can tell that the
// hand was really placed on the start point.
const Engine::Vector2 DragStart{-100.0f, 0.0f};
const Engine::Vector2 DragEnd{100.0f, 0.0f};
const Engine::Vector2 RangeButtonPoint{0.0f, -300.0f};

// Headless frames in `seconds` of game time.
int FramesOf(float seconds) { return static_cast<int>(std::lround(seconds / Engine::Time::HeadlessFrameTime)); }

// The battlefield with the game screen's type buttons and a tutorial that starts switched off:
// a drag step needing three zombies, the select step, then a drag step needing one. Services,
// selector included, are wired by the container as the game wires them.
class TutorialTest : public SpawningFixture {
protected:
    void LoadTutorial() {
        Load([this](Engine::Scene& s) {
            Engine::SceneObject& overlay = *s.FindObject("Overlay");
            const ZombieSelectorDto selectorDto = BuildSelectorWidgets(s, overlay);
            rangeButton = selectorDto.RangeButton.Button.Get();
            meleeButton = selectorDto.MeleeButton.Button.Get();
            mutantButton = selectorDto.MutantButton.Button.Get();
            Engine::ServiceContainer& c = s.Container();
            // The record is captured by value because it is local to the load callback, while the
            // factory may run after that callback has returned.
            c.Bind<ZombieSelector>([selectorDto](Engine::ServiceContainer& r) {
                return std::make_unique<ZombieSelector>(selectorDto, r.Resolve<ISpawnerSettingService>(),
                                                        r.Resolve<StoreController>(), r.Resolve<ISoundService>());
            });
            c.AddInjector(&MonoTutorialManager::Construct);
            c.AddInjector(&MonoTutorialDragPart::Construct);
            c.AddInjector(&MonoTutorialSelectPart::Construct);

            Engine::SceneObject& root = s.CreateObject("Tutorial", &overlay);
            root.AddComponent<Engine::RectTransform>();
            // Switched off before the manager and the steps are added, so that the tutorial waits
            // for ShowTutorial.
            root.SetActive(false);
            manager = &root.AddComponent<MonoTutorialManager>();
            firstDrag = &DragStep(s, root, "FirstDrag", 3);
            select = &SelectStep(s, root);
            lastDrag = &DragStep(s, root, "LastDrag", 1);
            // The order here is the order of play: the manager shows a step when the one before it
            // completes.
            manager->steps = {firstDrag, select, lastDrag};
        });
        // Resolved here so that the selector exists and listens to the buttons before a test
        // clicks one.
        scene->Container().Resolve<ZombieSelector>();
        // Handles are kept beside the raw step pointers because completed steps are destroyed.
        // After that the pointers must not be used, while a handle can still be asked whether its
        // object lives.
        firstDragObject = &firstDrag->Object();
        selectObject = &select->Object();
        lastDragObject = &lastDrag->Object();
    }

    // What the level sequence does for a new player on the first level.
    void ShowTutorial() {
        manager->Object().SetActive(true);
        // Activation alone shows no step; the manager does that in its first frame, provided that
        // time is running.
        Frames(1);
    }

    // A spawn at a fresh point of the field, each a few units from the last.
    void SpawnZombie() { Spawner().Spawn({-8.0f + 4.0f * static_cast<float>(spawned++), 0.0f, 2.0f}); }
    void SpawnZombies(int count) {
        for (int i = 0; i < count; ++i) {
            SpawnZombie();
        }
    }

    static bool Gone(const Engine::Handle<Engine::SceneObject>& object) { return !object.Alive(); }
    bool TutorialSaved() { return LoadSaved(fixture.platform.Saves(), SaveKeys::Tutorial()); }

    // The third spawn completes the step at once. The frame after it removes the step's object and
    // is also the first frame of the select step, which the hand tests count on.
    void CompleteFirstDrag() {
        SpawnZombies(3);
        Frames(1);
    }

    MonoTutorialManager* manager = nullptr;
    MonoTutorialDragPart* firstDrag = nullptr;
    MonoTutorialSelectPart* select = nullptr;
    MonoTutorialDragPart* lastDrag = nullptr;
    Engine::Handle<Engine::SceneObject> firstDragObject;
    Engine::Handle<Engine::SceneObject> selectObject;
    Engine::Handle<Engine::SceneObject> lastDragObject;
    Engine::Button* meleeButton = nullptr;
    Engine::Button* rangeButton = nullptr;
    Engine::Button* mutantButton = nullptr;
    int spawned = 0;

private:
    static Engine::RectTransform& Rect(Engine::Scene& s, Engine::SceneObject& parent, const std::string& name,
                                       Engine::Vector2 at) {
        Engine::SceneObject& object = s.CreateObject(name, &parent);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.anchoredPosition = at;
        return rect;
    }

    static MonoTutorialDragPart& DragStep(Engine::Scene& s, Engine::SceneObject& root, const std::string& name,
                                          int requiredCount) {
        Engine::SceneObject& object = s.CreateObject(name, &root);
        object.AddComponent<Engine::RectTransform>();
        object.SetActive(false);
        auto& step = object.AddComponent<MonoTutorialDragPart>();
        step.speed = HandSpeed;
        step.requiredCount = requiredCount;
        // Hands live beside the steps, so that a step's end can be seen to stop its hand.
        step.hand = &Rect(s, root, name + "Hand", {0.0f, 200.0f});
        // The end points are children of the step, unlike the hand, and so go away with it.
        step.start = &Rect(s, object, name + "Start", DragStart);
        step.end = &Rect(s, object, name + "End", DragEnd);
        return step;
    }

    static MonoTutorialSelectPart& SelectStep(Engine::Scene& s, Engine::SceneObject& root) {
        Engine::SceneObject& object = s.CreateObject("Select", &root);
        object.AddComponent<Engine::RectTransform>();
        object.SetActive(false);
        auto& step = object.AddComponent<MonoTutorialSelectPart>();
        step.hand = &Rect(s, root, "SelectHand", {0.0f, 200.0f});
        // Starts at half size so that the test can see the scale being set to 1 when the hand's
        // animation is built.
        step.hand->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
        step.end = &Rect(s, object, "SelectEnd", RangeButtonPoint);
        return step;
    }
};

TEST_F(TutorialTest, WhileTheTutorialIsNotShownNoStepCountsOrCompletes) {
    LoadTutorial();
    Frames(2);
    // Three spawns are just what the first drag step needs, and the click is what the select step
    // needs, so a step that listened too early would complete here.
    SpawnZombies(3);
    rangeButton->Click();
    Frames(2);
    EXPECT_EQ(firstDrag->CreatedZombieCount(), 0);
    EXPECT_EQ(lastDrag->CreatedZombieCount(), 0);
    EXPECT_EQ(manager->CompletedSteps(), 0);
    EXPECT_FALSE(firstDragObject->ActiveSelf());
    EXPECT_FALSE(selectObject->ActiveSelf());
    // Three zombies at 3 each are paid; a completed step would have filled the energy up again.
    EXPECT_EQ(energy->Energy(), MaxEnergy - 3 * 3) << "no refill without a completed step";
    EXPECT_FALSE(TutorialSaved());
}

TEST_F(TutorialTest, TheFirstFrameShowsTheFirstStepAndPopsTheTutorialIn) {
    LoadTutorial();
    ShowTutorial();
    EXPECT_TRUE(firstDragObject->ActiveSelf());
    EXPECT_FALSE(selectObject->ActiveSelf());
    EXPECT_FALSE(lastDragObject->ActiveSelf());
    // The pop-in starts from 0 and lasts five frames of the first frame's length.
    const Engine::Transform& transform = manager->GetTransform();
    EXPECT_GT(transform.LocalScale().x, 0.0f);
    EXPECT_LT(transform.LocalScale().x, 1.0f);
    // The frame in ShowTutorial was the first of the five, so these bring the count to four and
    // the next frame finishes the pop-in.
    Frames(3);
    EXPECT_LT(transform.LocalScale().x, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(transform.LocalScale().y, 1.0f);
}

// The first level loads behind the main menu, which stands time still until Play.
TEST_F(TutorialTest, BehindAFrozenMenuNothingShowsUntilTimeRuns) {
    LoadTutorial();
    Engine::Time& time = scene->App().GetTime();
    // Time is stopped before the tutorial is shown, so the manager's first frame already has no
    // time to work with.
    time.SetTimeScale(0.0f);
    ShowTutorial();
    // Ten frames are twice the length of the pop-in, so one counted in frames without regard to
    // the time scale would be over by now.
    Frames(10);
    EXPECT_FALSE(firstDragObject->ActiveSelf()) << "the first hint is drawn over the menu";
    EXPECT_FLOAT_EQ(manager->GetTransform().LocalScale().x, 0.0f);

    time.SetTimeScale(1.0f);
    // The scale is still below 1 after two frames, which shows that the frozen frames were not
    // counted into the animation.
    Frames(2);
    EXPECT_TRUE(firstDragObject->ActiveSelf());
    const float popping = manager->GetTransform().LocalScale().x;
    EXPECT_GT(popping, 0.0f);
    EXPECT_LT(popping, 1.0f) << "the pop-in still lasts a few frames";
    Frames(5);
    EXPECT_FLOAT_EQ(manager->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(TutorialTest, TheDragStepCountsOnlyZombiesCreatedWhileShown) {
    LoadTutorial();
    SpawnZombie(); // before the step is shown
    // Pays back the 3 energy of the early zombie. The three counted ones need 9 of the 10, and the
    // 7 left would pay for only two.
    energy->Reset();
    ShowTutorial();
    SpawnZombies(2);
    EXPECT_EQ(firstDrag->CreatedZombieCount(), 2);
    EXPECT_EQ(manager->CompletedSteps(), 0);
    EXPECT_FALSE(selectObject->ActiveSelf());
    SpawnZombie();
    // No frame has run since the third spawn: the count, the completion and the showing of the
    // next step all happen within that call.
    EXPECT_EQ(manager->CompletedSteps(), 1);
    EXPECT_TRUE(selectObject->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(Gone(firstDragObject));
    SpawnZombies(2); // after the step is gone: the select step is due, nothing else
    EXPECT_EQ(manager->CompletedSteps(), 1);
}

// Each case leaves one reason for refusal: the occupied point comes with full energy, and the low
// energy of 2 comes with a free point.
struct RefusalCase {
    std::string name;
    int energyBefore;
    bool occupied;
};

class TutorialRefusalTest : public TutorialTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(TutorialRefusalTest, AZombieTheSpawnerRefusesDoesNotCount) {
    const RefusalCase& c = GetParam();
    LoadTutorial();
    ShowTutorial();
    SpawnZombie();
    energy->SetEnergy(c.energyBefore);
    if (c.occupied) {
        // Repeats the point of the first SpawnZombie, where spawned was 0 and x therefore -8.
        Spawner().Spawn({-8.0f, 0.0f, 2.0f}); // where the first one stands
    } else {
        SpawnZombie();
    }
    EXPECT_EQ(firstDrag->CreatedZombieCount(), 1);
    EXPECT_EQ(fight->ZombieList().size(), 1u);
}

// Zombies cost 3; the budget holds 10.
INSTANTIATE_TEST_SUITE_P(Refusals, TutorialRefusalTest,
                         testing::Values(RefusalCase{"OccupiedPoint", 10, true}, RefusalCase{"LowEnergy", 2, false}),
                         [](const testing::TestParamInfo<RefusalCase>& param) { return param.param.name; });

TEST_F(TutorialTest, TheSelectStepCompletesOnlyOnARangePressWhileShown) {
    LoadTutorial();
    ShowTutorial();
    // A press made too early is not remembered; the select step still waits for a new one after it
    // is shown.
    rangeButton->Click(); // while the drag step is shown
    CompleteFirstDrag();
    ASSERT_TRUE(selectObject->ActiveSelf());
    EXPECT_EQ(manager->CompletedSteps(), 1);
    // The other two types go through the same selector but do not raise the event the step listens
    // to.
    meleeButton->Click();
    mutantButton->Click();
    Frames(1);
    EXPECT_EQ(manager->CompletedSteps(), 1);
    EXPECT_FALSE(lastDragObject->ActiveSelf());
    rangeButton->Click();
    EXPECT_EQ(manager->CompletedSteps(), 2);
    EXPECT_TRUE(lastDragObject->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(Gone(selectObject));
    rangeButton->Click(); // the step is gone and no longer listens
    EXPECT_EQ(manager->CompletedSteps(), 2);
}

TEST_F(TutorialTest, EveryCompletionRefillsLowEnergyAndTheThirdSavesTheFlag) {
    LoadTutorial();
    ShowTutorial();
    CompleteFirstDrag();
    EXPECT_EQ(energy->Energy(), MaxEnergy) << "three zombies of cost 3 were paid, then refilled";
    // Low enough that the refill after the select step is visible; a full budget would hide a
    // missing one.
    energy->SetEnergy(1);
    rangeButton->Click();
    EXPECT_EQ(energy->Energy(), MaxEnergy);
    EXPECT_FALSE(TutorialSaved());
    Frames(1);
    // Enough for one zombie of cost 3, which leaves 1, so the full budget seen afterwards can only
    // come from the refill.
    energy->SetEnergy(4);
    SpawnZombie(); // the last drag step needs one
    EXPECT_EQ(manager->CompletedSteps(), 3);
    EXPECT_EQ(energy->Energy(), MaxEnergy);
    EXPECT_TRUE(TutorialSaved());
    Frames(1);
    EXPECT_TRUE(Gone(lastDragObject));
    EXPECT_TRUE(manager->Object().ActiveSelf()) << "the tutorial's own object stays";
    // With all three steps done a further zombie moves nothing on, and the completed count stays
    // at 3.
    SpawnZombie();
    EXPECT_EQ(manager->CompletedSteps(), 3);
}

TEST_F(TutorialTest, TheDragHandSlidesFromStartToEndAndBackForever) {
    LoadTutorial();
    ShowTutorial();
    Frames(1); // the step's first frame places the hand and takes the first step of the slide
    const Engine::RectTransform& hand = *firstDrag->hand;
    EXPECT_GT(hand.anchoredPosition.x, DragStart.x);
    EXPECT_LT(hand.anchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(hand.anchoredPosition.y, DragStart.y);
    // One frame of the slide has already run, so one less than a full pass brings the hand to the
    // end point.
    Frames(FramesOf(HandSpeed) - 1);
    for (int pass = 1; pass <= 4; ++pass) {
        // Odd passes finish at x = 100 and even ones back at x = -100. Four passes show that the
        // slide repeats and does not stop after one return.
        const float expected = pass % 2 == 1 ? DragEnd.x : DragStart.x;
        EXPECT_NEAR(hand.anchoredPosition.x, expected, 0.5f) << "pass " << pass;
        Frames(FramesOf(HandSpeed));
    }
}

TEST_F(TutorialTest, TheSelectHandMovesToTheButtonThenPulses) {
    LoadTutorial();
    ShowTutorial();
    CompleteFirstDrag(); // its last frame is the select step's first
    const Engine::RectTransform& hand = *select->hand;
    const Engine::Transform& handTransform = hand.GetTransform();
    EXPECT_FLOAT_EQ(handTransform.LocalScale().x, 1.0f) << "the scale is set to 1 when the animation is built";
    // The hand travels from height 200 to -300; after a single frame it has left 200 but is still
    // above 0.
    EXPECT_LT(hand.anchoredPosition.y, 200.0f);
    EXPECT_GT(hand.anchoredPosition.y, 0.0f);
    // The first frame of the move ran in CompleteFirstDrag, hence one less here.
    Frames(FramesOf(MonoTutorialSelectPart::MoveDuration) - 1);
    EXPECT_NEAR(hand.anchoredPosition.y, RangeButtonPoint.y, 0.5f);
    EXPECT_NEAR(handTransform.LocalScale().x, 1.0f, 1e-3f);
    const int pulse = FramesOf(MonoTutorialSelectPart::PulseDuration);
    for (int half = 1; half <= 12; ++half) {
        Frames(pulse);
        // Each round is half a pulse: after the 1st, 3rd and 5th the hand is at PulseScale, after
        // the 2nd, 4th and 6th back at 1. Twelve halves make six whole pulses, and the z scale has
        // to follow x.
        const float expected = half % 2 == 1 ? MonoTutorialSelectPart::PulseScale : 1.0f;
        EXPECT_NEAR(handTransform.LocalScale().x, expected, 1e-3f) << "half pulse " << half;
        EXPECT_NEAR(handTransform.LocalScale().z, expected, 1e-3f) << "half pulse " << half;
    }
    EXPECT_NEAR(hand.anchoredPosition.y, RangeButtonPoint.y, 0.5f);
}

TEST_F(TutorialTest, ADestroyedStepStopsItsHandAndStopsListening) {
    LoadTutorial();
    ShowTutorial();
    Engine::Event& rangePresses = scene->Container().Resolve<ZombieSelector>().OnChangeUnitTutorial();
    // Both counts are taken once the steps listen, so they include the handlers of the two steps
    // destroyed below. Each destruction must lower its count by exactly one, which leaves the
    // handlers of others in place.
    const std::size_t zombieHandlers = fight->OnZombieCreated().HandlerCount();
    const std::size_t rangeHandlers = rangePresses.HandlerCount();

    // Stops in the middle of a pass, where a hand that kept running would clearly change its x
    // within the next half pass.
    Seconds(HandSpeed / 2.0f);
    // The reference stays valid after the step is destroyed because the hand is a child of the
    // tutorial root, not of the step.
    const Engine::RectTransform& dragHand = *firstDrag->hand;
    scene->Destroy(*firstDragObject);
    Frames(1); // destroyed at the end of this frame
    const float dragX = dragHand.anchoredPosition.x;
    Seconds(HandSpeed / 2.0f);
    EXPECT_FLOAT_EQ(dragHand.anchoredPosition.x, dragX) << "the drag hand moved after its step was destroyed";
    EXPECT_EQ(fight->OnZombieCreated().HandlerCount(), zombieHandlers - 1);

    // The drag step was destroyed without being completed, so the test starts the select step
    // itself, with a completion callback that does nothing.
    select->Initialize([] {});
    Frames(1);
    Seconds(MonoTutorialSelectPart::MoveDuration / 2.0f);
    const Engine::RectTransform& selectHand = *select->hand;
    scene->Destroy(*selectObject);
    Frames(1);
    const float selectY = selectHand.anchoredPosition.y;
    // A full move time covers the half of the move that was left and runs on into the pulse, so
    // both the position and the scale would give away an animation still running.
    Seconds(MonoTutorialSelectPart::MoveDuration);
    EXPECT_FLOAT_EQ(selectHand.anchoredPosition.y, selectY) << "the select hand moved after its step was destroyed";
    EXPECT_FLOAT_EQ(selectHand.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(rangePresses.HandlerCount(), rangeHandlers - 1);
}

// Declared ahead because LoadCase holds functions that take the test class, while that class needs
// LoadCase as its parameter type.
class TutorialDataTest;

struct LoadCase {
    std::string name;
    std::string expected; // the object and the field the error must name
    std::function<void(TutorialDataTest&)> spoil;
    std::function<void(TutorialDataTest&)> validate;
};

// The steps are protected members of the fixture; these public accessors let the functions in the
// case table reach them.
class TutorialDataTest : public TutorialTest, public testing::WithParamInterface<LoadCase> {
public:
    MonoTutorialManager& Manager() { return *manager; }
    MonoTutorialDragPart& FirstDrag() { return *firstDrag; }
    MonoTutorialSelectPart& Select() { return *select; }
};

TEST_P(TutorialDataTest, DesignerDataWithAGapIsRefusedNamingObjectAndField) {
    const LoadCase& c = GetParam();
    LoadTutorial();
    // The data must pass before it is spoiled, otherwise the error caught below could have another
    // cause than the field under test.
    EXPECT_NO_THROW(c.validate(*this)) << "the fixture's data is whole";
    c.spoil(*this);
    try {
        c.validate(*this);
        FAIL() << "accepted: " << c.name;
    } catch (const std::invalid_argument& error) {
        // Only invalid_argument is caught, so an error of another type also fails the test.
        EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
}

// Each case names one of these, so that only the object it spoiled is validated.
void ValidateManager(TutorialDataTest& test) { test.Manager().Validate(); }
void ValidateDrag(TutorialDataTest& test) { test.FirstDrag().Validate(); }
void ValidateSelect(TutorialDataTest& test) { test.Select().Validate(); }

// The expected text joins the quoted object name and the field, so an error that names the right
// field on the wrong object does not match. Two steps are refused just like none, and a list of
// three with one empty entry is refused too.
INSTANTIATE_TEST_SUITE_P(
    Data, TutorialDataTest,
    testing::Values(LoadCase{"TwoSteps", "\"Tutorial\": steps",
                             [](TutorialDataTest& test) { test.Manager().steps.pop_back(); }, ValidateManager},
                    LoadCase{"NoSteps", "\"Tutorial\": steps",
                             [](TutorialDataTest& test) { test.Manager().steps.clear(); }, ValidateManager},
                    LoadCase{"MissingStep", "\"Tutorial\": steps",
                             [](TutorialDataTest& test) { test.Manager().steps[1].Reset(); }, ValidateManager},
                    LoadCase{"DragWithoutHand", "\"FirstDrag\": hand",
                             [](TutorialDataTest& test) { test.FirstDrag().hand.Reset(); }, ValidateDrag},
                    LoadCase{"DragWithoutStart", "\"FirstDrag\": start",
                             [](TutorialDataTest& test) { test.FirstDrag().start.Reset(); }, ValidateDrag},
                    LoadCase{"DragWithoutEnd", "\"FirstDrag\": end",
                             [](TutorialDataTest& test) { test.FirstDrag().end.Reset(); }, ValidateDrag},
                    LoadCase{"DragCountZero", "\"FirstDrag\": requiredCount",
                             [](TutorialDataTest& test) { test.FirstDrag().requiredCount = 0; }, ValidateDrag},
                    LoadCase{"DragNegativeSpeed", "\"FirstDrag\": speed",
                             [](TutorialDataTest& test) { test.FirstDrag().speed = -1.0f; }, ValidateDrag},
                    LoadCase{"SelectWithoutEnd", "\"Select\": end",
                             [](TutorialDataTest& test) { test.Select().end.Reset(); }, ValidateSelect},
                    LoadCase{"SelectWithoutHand", "\"Select\": hand",
                             [](TutorialDataTest& test) { test.Select().hand.Reset(); }, ValidateSelect}),
    [](const testing::TestParamInfo<LoadCase>& param) { return param.param.name; });

} // namespace
