/*
 * Checks which events, phases and values an action gives for a sequence of input, for buttons,
 * pass-through actions and value actions. Each test loads a small document, feeds device state and
 * then runs a frame, because the action's state is brought up to date there and not while feeding.
 * Events are collected in a log that is emptied when taken, so the checks after each frame see
 * only new events. Phase, value and the pressed and released flags are read from the action
 * itself, and the flags hold for a single frame, so they have to be checked before the next one
 * runs.
 */
#include "InputFixture.h"

#include "engine/input/InputActionPhase.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::InputActionPhase;
using Engine::Key;
using Engine::Vector2;
using Events = std::vector<std::string>;

// The behavior number decides which edge performs: 0 the press, 1 the release, 2 both. Plain
// "Press" acts like 0. With 1 the action waits in Started while the key is held, and its release
// performs instead of canceling. The row with pressPoint=1 shows that a key, which gives 1 when
// down, still reaches a press point equal to its full value.
TEST(InputAction, PressInteractionBehaviorsDecideWhatPressAndReleaseRaise) {
    struct Case {
        std::string interactions;
        Events onPress;
        InputActionPhase whileHeld;
        Events onRelease;
    };
    const std::vector<Case> cases = {
        {"Press", {"started", "performed"}, InputActionPhase::Performed, {"canceled"}},
        {"Press(behavior=0)", {"started", "performed"}, InputActionPhase::Performed, {"canceled"}},
        {"Press(behavior=1)", {"started"}, InputActionPhase::Started, {"performed"}},
        {"Press(behavior=2)", {"started", "performed"}, InputActionPhase::Performed, {"performed"}},
        {"Press(pressPoint=1,behavior=2)", {"started", "performed"}, InputActionPhase::Performed, {"performed"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.interactions);
        // A new fixture for each row, so that no held key or phase carries over from the row
        // before.
        InputFixture fixture;
        Engine::InputAction& action =
            fixture.LoadEnabled(OneActionDocument("Button", test.interactions, {"<Keyboard>/space"}));
        EventLog log(action);

        fixture.input.FeedKey(Key::Space, true);
        fixture.Frame();
        EXPECT_EQ(log.Take(), test.onPress);
        EXPECT_EQ(action.Phase(), test.whileHeld);
        fixture.Frame();
        EXPECT_EQ(log.Take(), Events{}) << "holding raises nothing more";
        fixture.input.FeedKey(Key::Space, false);
        fixture.Frame();
        EXPECT_EQ(log.Take(), test.onRelease);
        // After the release the action is back in Waiting for all rows, whether it ended with
        // performed or canceled.
        EXPECT_EQ(action.Phase(), InputActionPhase::Waiting);
        EXPECT_TRUE(log.PhasesMatchedEvents());
    }
}

TEST(InputAction, AButtonStartsAndPerformsOnThePressAndCancelsOnTheRelease) {
    InputFixture fixture;
    Engine::InputAction& action = fixture.LoadEnabled(OneActionDocument("Button", "", {"<Mouse>/press"}));
    EventLog log(action);
    EXPECT_EQ(action.Phase(), InputActionPhase::Waiting);

    fixture.input.FeedPointer({1, 1}, true);
    fixture.Frame();
    EXPECT_EQ(log.Take(), (Events{"started", "performed"}));
    EXPECT_EQ(action.Phase(), InputActionPhase::Performed);
    EXPECT_TRUE(action.IsPressed());
    EXPECT_TRUE(action.WasPressedThisFrame());
    EXPECT_FLOAT_EQ(action.ReadValue<float>(), 1.0f);

    // The position changes but the button stays down, so the pointer is fed again without the
    // action seeing a change in its own control.
    fixture.input.FeedPointer({2, 2}, true);
    fixture.Frame();
    EXPECT_EQ(log.Take(), Events{}) << "moving while held is no new press";
    EXPECT_FALSE(action.WasPressedThisFrame()) << "went down holds for one frame only";
    EXPECT_TRUE(action.IsPressed());

    fixture.input.FeedPointer({2, 2}, false);
    fixture.Frame();
    EXPECT_EQ(log.Take(), Events{"canceled"});
    EXPECT_TRUE(action.WasReleasedThisFrame());
    EXPECT_FALSE(action.IsPressed());
    EXPECT_FLOAT_EQ(action.ReadValue<float>(), 0.0f);
    fixture.Frame();
    EXPECT_FALSE(action.WasReleasedThisFrame());
    EXPECT_TRUE(log.PhasesMatchedEvents());
}

// If only the latest state counted, the frame would find the finger up and the tap would be lost.
// The press is therefore shown in the first frame and the release is held over to the second. A
// quick tap thus takes the same path through the events as a long press, just one frame long.
TEST(InputAction, APressAndReleaseFedBetweenTwoFramesIsSeenAsATap) {
    InputFixture fixture;
    // Behavior 2 performs on both edges, so the log shows the release as a second "performed" in
    // the frame where it is seen.
    Engine::InputAction& touch =
        fixture.LoadEnabled(OneActionDocument("Button", "Press(behavior=2)", {"<Touchscreen>/primaryTouch/press"}));
    EventLog log(touch);
    fixture.input.FeedTouch({300, 500}, true);
    fixture.input.FeedTouch({300, 500}, false);

    fixture.Frame();
    EXPECT_TRUE(touch.WasPressedThisFrame());
    EXPECT_TRUE(touch.IsPressed()) << "the tap is pressed for a whole frame";
    EXPECT_FALSE(touch.WasReleasedThisFrame());
    EXPECT_EQ(log.Take(), (Events{"started", "performed"}));

    fixture.Frame();
    EXPECT_FALSE(touch.WasPressedThisFrame());
    EXPECT_TRUE(touch.WasReleasedThisFrame());
    EXPECT_EQ(log.Take(), Events{"performed"});

    fixture.Frame();
    EXPECT_FALSE(touch.WasReleasedThisFrame());
    EXPECT_EQ(log.Take(), Events{});
}

// The button takes the larger of its two controls. Mouse down gives max(0, 1) = 1, finger down
// gives max(1, 1) = 1, and mouse up gives max(1, 0) = 1, so the value does not drop until the
// finger lifts as well.
TEST(InputAction, OfTwoBoundControlsTheStrongestDrivesAButton) {
    InputFixture fixture;
    Engine::InputAction& action = fixture.LoadEnabled(
        OneActionDocument("Button", "Press(behavior=2)", {"<Touchscreen>/primaryTouch/press", "<Mouse>/press"}));
    EventLog log(action);
    fixture.input.FeedPointer({0, 0}, true);
    fixture.Frame();
    fixture.input.FeedTouch({0, 0}, true);
    fixture.Frame();
    fixture.input.FeedPointer({0, 0}, false);
    fixture.Frame();
    EXPECT_TRUE(action.IsPressed()) << "the finger still holds it";
    // Nothing was taken from the log during the three frames, so one started and one performed
    // also prove that the second control going down was no new press and the first going up no
    // release.
    EXPECT_EQ(log.Take(), (Events{"started", "performed"}));
    fixture.input.FeedTouch({0, 0}, false);
    fixture.Frame();
    EXPECT_EQ(log.Take(), Events{"performed"});
    EXPECT_FALSE(action.IsPressed());
}

// A pass-through action reports changes as they come, with "performed" alone and no started or
// canceled. The control that changed last supplies the value, not the strongest one.
TEST(InputAction, PassThroughPositionsFollowWhicheverPointerMovedLast) {
    InputFixture fixture;
    Engine::InputAction& position = fixture.LoadEnabled(
        OneActionDocument("PassThrough", "", {"<Touchscreen>/primaryTouch/position", "<Mouse>/position"}));
    EventLog log(position);

    fixture.input.FeedPointer({100, 200}, false);
    fixture.Frame();
    EXPECT_EQ(position.ReadValue<Vector2>(), Vector2(100, 200));
    EXPECT_EQ(log.Take(), Events{"performed"});

    // By size the mouse would win, as (100, 200) is about 224 long and (30, 40) only 50.
    fixture.input.FeedTouch({30, 40}, true);
    fixture.Frame();
    EXPECT_EQ(position.ReadValue<Vector2>(), Vector2(30, 40)) << "the touch moved last, though it is nearer 0";
    EXPECT_EQ(log.Take(), Events{"performed"});

    fixture.Frame();
    EXPECT_EQ(position.ReadValue<Vector2>(), Vector2(30, 40));
    EXPECT_EQ(log.Take(), Events{}) << "nothing moved";
    // With no release to wait for, the phase stays at Performed in a frame without changes.
    EXPECT_EQ(position.Phase(), InputActionPhase::Performed);

    // A move of one unit is enough for the mouse to take over again from the touch that is still
    // down.
    fixture.input.FeedPointer({101, 200}, false);
    fixture.Frame();
    EXPECT_EQ(position.ReadValue<Vector2>(), Vector2(101, 200));
}

TEST(InputAction, DeltasReadTheMoveOfThisFrame) {
    InputFixture fixture;
    Engine::InputAction& delta = fixture.LoadEnabled(
        OneActionDocument("PassThrough", "", {"<Touchscreen>/primaryTouch/delta", "<Mouse>/delta"}));
    // The first touch only sets the starting point. The next one gives (25 - 10, 5 - 10) = (15,
    // -5).
    fixture.input.FeedTouch({10, 10}, true);
    fixture.Frame();
    fixture.input.FeedTouch({25, 5}, true);
    fixture.Frame();
    EXPECT_EQ(delta.ReadValue<Vector2>(), Vector2(15, -5));
    // Nothing is fed before this frame, so the delta falls back to zero instead of repeating the
    // last move.
    fixture.Frame();
    EXPECT_EQ(delta.ReadValue<Vector2>(), Vector2(0, 0)) << "a finger standing still";

    // Again the first position is just a reference, and the second gives (90 - 100, 130 - 100) =
    // (-10, 30). The finger is still down but has a delta of zero.
    fixture.input.FeedPointer({100, 100}, false);
    fixture.Frame();
    fixture.input.FeedPointer({90, 130}, false);
    fixture.Frame();
    EXPECT_EQ(delta.ReadValue<Vector2>(), Vector2(-10, 30)) << "the mouse moved last";
}

// Mouse delta can take values between zero and the press point, which a key cannot. A value above
// zero starts the action, reaching the press point performs it, and dropping back to zero cancels
// it.
TEST(InputAction, AButtonOnAnAnalogControlStartsWhenActuatedAndPerformsAtThePressPoint) {
    InputFixture fixture;
    Engine::InputAction& action = fixture.LoadEnabled(OneActionDocument("Button", "", {"<Mouse>/delta"}));
    EventLog log(action);
    struct Step {
        float moveX;
        Events events;
        InputActionPhase phase;
    };
    // The press point lies between 0.25 and 2. Falling from 2 to 0.25 returns the phase to Started
    // without raising an event, because the control is still actuated. The rise to 3 then performs
    // again without a second "started", and only the zero step ends the whole sequence.
    const std::vector<Step> steps = {
        {0.25f, {"started"}, InputActionPhase::Started}, {2.0f, {"performed"}, InputActionPhase::Performed},
        {0.25f, {}, InputActionPhase::Started},          {3.0f, {"performed"}, InputActionPhase::Performed},
        {0.0f, {"canceled"}, InputActionPhase::Waiting},
    };
    float x = 0.0f;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        // The feed takes a position while the steps are moves, so they are summed: 0.25, 2.25,
        // 2.5, 5.5 and 5.5 again. Feeding the same position twice is what gives the last step its
        // delta of zero.
        x += steps[i].moveX;
        fixture.input.FeedPointer({x, 0}, false);
        fixture.Frame();
        EXPECT_EQ(log.Take(), steps[i].events);
        EXPECT_EQ(action.Phase(), steps[i].phase);
    }
    EXPECT_TRUE(log.PhasesMatchedEvents());
}

TEST(InputAction, AValueActionOnA2DCompositeStartsPerformsOnEveryChangeAndCancelsAtZero) {
    InputFixture fixture;
    // The composite entry has to come before its parts, which attach to it by their order in the
    // list. The paths name the keys as #(W) and the test feeds "w", so both spellings have to
    // reach the same key.
    Engine::InputAction& move = fixture.LoadEnabled(R"json({"maps": [{"name": "Map",
        "actions": [{"name": "Act", "type": "Value", "expectedControlType": "Vector2"}],
        "bindings": [
            {"name": "2D Vector", "path": "2DVector", "action": "Act", "isComposite": true},
            {"name": "up", "path": "<Keyboard>/#(W)", "action": "Act", "isPartOfComposite": true},
            {"name": "down", "path": "<Keyboard>/#(S)", "action": "Act", "isPartOfComposite": true},
            {"name": "left", "path": "<Keyboard>/#(A)", "action": "Act", "isPartOfComposite": true},
            {"name": "right", "path": "<Keyboard>/#(D)", "action": "Act", "isPartOfComposite": true}]}]})json");
    EventLog log(move);
    EXPECT_EQ(move.ValueKind(), Engine::InputValueKind::Vector2);

    fixture.input.FeedKey("w", true);
    fixture.Frame();
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0, 1));
    EXPECT_EQ(log.Take(), (Events{"started", "performed"}));

    // Up and right together would give (1, 1), with a length of about 1.41. The result is scaled
    // to length 1, so each part becomes 1 / sqrt(2), about 0.7071, and a diagonal is no stronger
    // than a straight direction.
    fixture.input.FeedKey("d", true);
    fixture.Frame();
    EXPECT_NEAR(move.ReadValue<Vector2>().x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(move.ReadValue<Vector2>().y, 0.70710678f, 1e-6f);
    EXPECT_EQ(log.Take(), Events{"performed"});

    fixture.Frame();
    EXPECT_EQ(log.Take(), Events{}) << "an unchanged value raises nothing";

    // Letting go of one of two keys changes the value but does not bring it to zero, so it
    // performs once more instead of canceling.
    fixture.input.FeedKey("w", false);
    fixture.Frame();
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(1, 0));
    EXPECT_EQ(log.Take(), Events{"performed"});

    fixture.input.FeedKey("d", false);
    fixture.Frame();
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0, 0));
    EXPECT_EQ(log.Take(), Events{"canceled"});
    EXPECT_EQ(move.Phase(), InputActionPhase::Waiting);
    EXPECT_TRUE(log.PhasesMatchedEvents());
}

TEST(InputAction, AControlHeldWhenEnabledCountsOnlyWithTheInitialStateCheck) {
    for (const bool check : {false, true}) {
        SCOPED_TRACE(check ? "with the check" : "without the check");
        InputFixture fixture;
        // Loaded without enabling, because the key has to be down before the action starts to
        // listen.
        fixture.Load(OneActionDocument("Button", "", {"<Keyboard>/space"}, check));
        Engine::InputAction& action = fixture.asset->FindAction("Map/Act");
        EventLog log(action);
        fixture.input.FeedKey(Key::Space, true);
        // Runs a frame with the key already down while the action is disabled, so the press is old
        // by the time the asset is enabled.
        fixture.Frame();
        fixture.asset->Enable();

        fixture.Frame();
        // The check turns the held key into a press at the first frame after enabling. Without it
        // the press raises nothing, and IsPressed still reports the key as it is.
        EXPECT_EQ(log.Take(), check ? (Events{"started", "performed"}) : Events{});
        EXPECT_EQ(action.WasPressedThisFrame(), check);
        EXPECT_TRUE(action.IsPressed()) << "the key is down either way";

        fixture.input.FeedKey(Key::Space, false);
        fixture.Frame();
        EXPECT_EQ(log.Take(), check ? Events{"canceled"} : Events{}) << "no release of a press never seen";

        // The release in between clears the state left from enabling, so from here on both
        // variants behave alike.
        fixture.input.FeedKey(Key::Space, true);
        fixture.Frame();
        EXPECT_EQ(log.Take(), (Events{"started", "performed"})) << "a fresh press counts in both cases";
    }
}

TEST(InputAction, ReadingTheWrongKindOfValueIsAnErrorNamingTheAction) {
    InputFixture fixture;
    fixture
        .Load(R"({"maps": [{"name": "Player", "actions": [
            {"name": "Touch", "type": "Button"}, {"name": "TouchPosition", "type": "PassThrough"},
            {"name": "Unbound", "type": "Value", "expectedControlType": "Vector2"}],
        "bindings": [{"path": "<Mouse>/press", "action": "Touch"},
                     {"path": "<Mouse>/position", "action": "TouchPosition"}]}]})")
        .Enable();
    // Returns the message of the logic_error thrown by the read, or "no error" if the read
    // succeeds, which contains neither of the texts searched for below.
    const auto messageOf = [](const auto& read) {
        try {
            read();
        } catch (const std::logic_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // The kind follows from the bound control: a press gives a float and a position a Vector2.
    // Asking for the other kind throws instead of converting, and the message has to give the
    // action's full name and the kind it really has.
    const std::string asVector =
        messageOf([&] { (void)fixture.asset->FindAction("Player/Touch").ReadValue<Vector2>(); });
    EXPECT_NE(asVector.find("\"Player/Touch\" gives float values"), std::string::npos) << asVector;
    const std::string asFloat =
        messageOf([&] { (void)fixture.asset->FindAction("Player/TouchPosition").ReadValue<float>(); });
    EXPECT_NE(asFloat.find("\"Player/TouchPosition\" gives Vector2 values"), std::string::npos) << asFloat;
    // With no binding there is no control to take the kind from, so expectedControlType decides.
    // Reading that kind gives zero and does not throw.
    EXPECT_EQ(fixture.asset->FindAction("Player/Unbound").ReadValue<Vector2>(), Vector2(0, 0))
        << "an action without bindings takes its kind from the expected control";
}
