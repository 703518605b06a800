/*
 * Guards the two input documents shipped with the game by loading them from the source tree,
 * comparing their contents row by row, and then playing input through them. Two fixtures load and
 * enable one document each and keep its text, because some checks need what the document says and
 * not just what the asset made of it. The content tests compare by position, so reordering actions
 * or bindings in a document means changing the tables here. The behavior tests feed a device, run
 * a frame, and then look at the events and values of the actions.
 */
#include "InputFixture.h"

#include "engine/input/InputActionJson.h"
#include "engine/input/InputActionType.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Engine::InputActionType;
using Engine::Key;
using Engine::Vector2;
using Events = std::vector<std::string>;

namespace {

// One expected action. The interactions are kept as written in the document, since they are
// compared with the text and not with the parsed result.
struct ActionRow {
    std::string name;
    InputActionType type;
    std::string expectedControl;
    std::string interactions;
    bool initialStateCheck;
};

// One expected binding. A composite takes several rows: a head with `isComposite` set, then one
// row for each part with `isPartOfComposite` set.
struct BindingRow {
    std::string action;
    std::string name;
    std::string path;
    std::string groups;
    bool isComposite;
    bool isPartOfComposite;
};

// `written` is the same map as the document states it, for the texts the asset does not keep.
void ExpectActions(const Engine::InputActionMap& map, const Engine::InputActionAssetDescription::Map& written,
                   const std::vector<ActionRow>& rows) {
    // Both sizes must match before the loop, because one index runs through the map, the written
    // actions and the rows together.
    ASSERT_EQ(map.ActionCount(), rows.size());
    ASSERT_EQ(written.actions.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        const Engine::InputAction& action = map.ActionAt(i);
        EXPECT_EQ(action.Name(), rows[i].name);
        EXPECT_EQ(action.Type(), rows[i].type);
        EXPECT_EQ(action.ExpectedControlType(), rows[i].expectedControl);
        EXPECT_EQ(action.InitialStateCheck(), rows[i].initialStateCheck);
        // Ids need only be present. Their values are left open, so a new id doesn't break the
        // test.
        EXPECT_FALSE(action.Id().empty());
        EXPECT_EQ(written.actions[i].interactions, rows[i].interactions);
        EXPECT_EQ(written.actions[i].processors, "");
    }
}

void ExpectBindings(const Engine::InputActionMap& map, const std::vector<BindingRow>& rows) {
    ASSERT_EQ(map.Bindings().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The trace counts from 1, so "binding 1" is rows[0].
        SCOPED_TRACE("binding " + std::to_string(i + 1));
        const Engine::InputBinding& binding = map.Bindings()[i];
        EXPECT_EQ(binding.action, rows[i].action);
        EXPECT_EQ(binding.name, rows[i].name);
        EXPECT_EQ(binding.path, rows[i].path);
        EXPECT_EQ(binding.groups, rows[i].groups);
        EXPECT_EQ(binding.isComposite, rows[i].isComposite);
        EXPECT_EQ(binding.isPartOfComposite, rows[i].isPartOfComposite);
        EXPECT_EQ(binding.interactions, "");
        EXPECT_EQ(binding.processors, "");
        EXPECT_FALSE(binding.id.empty());
    }
}

class PlayerInputDocument : public InputFixture, public ::testing::Test {
protected:
    // The base classes are constructed before `text`, and `text` before the body runs, so the
    // document is read before Load needs it. Enabling the asset here lets each test feed input
    // straight away.
    PlayerInputDocument() : text(ReadSourceFile("game/spawning/PlayerInput.json")) { Load(text).Enable(); }
    // Adds the map name, so Action("Touch") looks up "Player/Touch".
    Engine::InputAction& Action(const std::string& name) { return asset->FindAction("Player/" + name); }

    // Kept after loading because the content test parses it a second time.
    std::string text;
};

class ControlsDocument : public InputFixture, public ::testing::Test {
protected:
    ControlsDocument() : text(ReadSourceFile("game/settings/Controls.json")) { Load(text).Enable(); }

    std::string text;
};

} // namespace

TEST_F(PlayerInputDocument, HoldsTheMapActionsBindingsAndSchemesOfTheTouchControls) {
    EXPECT_EQ(asset->Name(), "PlayerInput");
    ASSERT_EQ(asset->MapCount(), 1u);
    const Engine::InputActionMap& player = asset->FindMap("Player");
    EXPECT_FALSE(player.Id().empty());
    // The same text is parsed again here to get at the interactions as written, which are checked
    // next to the finished map.
    ExpectActions(player, Engine::ReadInputActionJson(text).maps.at(0),
                  {
                      {"TouchPosition", InputActionType::PassThrough, "Vector2", "", false},
                      {"TouchDelta", InputActionType::PassThrough, "Vector2", "", false},
                      {"Touch", InputActionType::Button, "Button", "Press(behavior=2)", false},
                      {"Move", InputActionType::Value, "Button", "", true},
                      {"Back", InputActionType::Button, "Button", "Press", false},
                  });
    // These lines check what the texts above were turned into: "Press(behavior=2)" acts on press
    // and release, a bare "Press" on press alone, and an empty text gives no interaction.
    ASSERT_TRUE(Action("Touch").Interaction().has_value());
    EXPECT_EQ(Action("Touch").Interaction()->behavior, Engine::PressInteraction::Behavior::PressAndRelease);
    ASSERT_TRUE(Action("Back").Interaction().has_value());
    EXPECT_EQ(Action("Back").Interaction()->behavior, Engine::PressInteraction::Behavior::PressOnly);
    EXPECT_FALSE(Action("Move").Interaction().has_value());

    // The head of the Move composite belongs to no group, while its four parts belong to
    // "Keyboard". Back lists two groups in one string, separated by a semicolon.
    ExpectBindings(player, {
                               {"TouchPosition", "", "<Touchscreen>/primaryTouch/position", "Touch", false, false},
                               {"TouchPosition", "", "<Mouse>/position", "Keyboard", false, false},
                               {"Touch", "", "<Touchscreen>/primaryTouch/press", "Touch", false, false},
                               {"Touch", "", "<Mouse>/press", "Keyboard", false, false},
                               {"Move", "2D Vector", "2DVector", "", true, false},
                               {"Move", "up", "<Keyboard>/#(W)", "Keyboard", false, true},
                               {"Move", "down", "<Keyboard>/#(S)", "Keyboard", false, true},
                               {"Move", "left", "<Keyboard>/#(A)", "Keyboard", false, true},
                               {"Move", "right", "<Keyboard>/#(D)", "Keyboard", false, true},
                               {"TouchDelta", "", "<Touchscreen>/primaryTouch/delta", "Touch", false, false},
                               {"TouchDelta", "", "<Mouse>/delta", "Keyboard", false, false},
                               {"Back", "", "<Keyboard>/escape", "Touch;Keyboard", false, false},
                           });
    // "Touch;Keyboard" has to count as membership in each of the two groups, not as one group with
    // a long name.
    EXPECT_TRUE(player.Bindings().back().InGroup("Touch"));
    EXPECT_TRUE(player.Bindings().back().InGroup("Keyboard"));

    ASSERT_EQ(asset->ControlSchemes().size(), 2u);
    // Schemes are found by name, so their order in the document is free, unlike that of the
    // bindings.
    const int touch = asset->FindControlSchemeIndex("Touch");
    const int keyboard = asset->FindControlSchemeIndex("Keyboard");
    // A negative index means the scheme wasn't found. It must stop the test here, because the cast
    // to size_t below would turn it into a huge index.
    ASSERT_GE(touch, 0);
    ASSERT_GE(keyboard, 0);
    const std::vector<std::pair<int, std::string>> schemes = {{touch, "<Touchscreen>"}, {keyboard, "<Keyboard>"}};
    for (const auto& [index, device] : schemes) {
        const Engine::InputControlScheme& scheme = asset->ControlSchemes()[static_cast<std::size_t>(index)];
        // Bindings are tied to a scheme through its group, and in this document the group has the
        // same name as the scheme.
        EXPECT_EQ(scheme.bindingGroup, scheme.name);
        ASSERT_EQ(scheme.devices.size(), 1u);
        EXPECT_EQ(scheme.devices[0].devicePath, device);
        EXPECT_FALSE(scheme.devices[0].isOptional);
        EXPECT_FALSE(scheme.devices[0].isOR);
    }
}

TEST_F(PlayerInputDocument, ATouchOrAClickPerformsTouchOnPressAndOnReleaseAtThePointersPosition) {
    // The log must exist before the first input is fed, or the events of that frame would be
    // missed.
    EventLog touch(Action("Touch"));
    input.FeedTouch({200, 300}, true);
    Frame();
    // A press starts and performs the action within a single frame.
    EXPECT_EQ(touch.Take(), (Events{"started", "performed"}));
    EXPECT_TRUE(Action("Touch").WasPressedThisFrame());
    EXPECT_EQ(Action("TouchPosition").ReadValue<Vector2>(), Vector2(200, 300));
    input.FeedTouch({220, 330}, true);
    Frame();
    // The delta is the movement since the previous frame: (220, 330) minus (200, 300) gives (20,
    // 30).
    EXPECT_EQ(Action("TouchDelta").ReadValue<Vector2>(), Vector2(20, 30));
    input.FeedTouch({220, 330}, false);
    Frame();
    // Covers the frame with the move as well as the release. Moving a held touch therefore adds no
    // event, and the release performs without starting again.
    EXPECT_EQ(touch.Take(), Events{"performed"});

    // The mouse now drives the same actions through their second bindings. The position read below
    // is the mouse's, although the touchscreen last reported (220, 330).
    input.FeedPointer({50, 60}, true);
    Frame();
    EXPECT_EQ(touch.Take(), (Events{"started", "performed"}));
    EXPECT_EQ(Action("TouchPosition").ReadValue<Vector2>(), Vector2(50, 60));
    input.FeedPointer({50, 60}, false);
    Frame();
    EXPECT_EQ(touch.Take(), Events{"performed"});
}

TEST_F(PlayerInputDocument, EscapePerformsBackOncePerPressAndWASDMove) {
    int backs = 0;
    Action("Back").Performed().Add([&] { ++backs; });
    input.FeedKey("escape", true);
    Frame();
    input.FeedKey("escape", false);
    Frame();
    // Counted after the release too, so Back performs on the press alone, where Touch performs on
    // both.
    EXPECT_EQ(backs, 1);

    input.FeedKey("a", true);
    input.FeedKey("s", true);
    Frame();
    // A gives (-1, 0) and S gives (0, -1). Their sum (-1, -1) is scaled to length one, about
    // -0.7071 on each axis.
    EXPECT_NEAR(Action("Move").ReadValue<Vector2>().x, -0.70710678f, 1e-6f);
    EXPECT_NEAR(Action("Move").ReadValue<Vector2>().y, -0.70710678f, 1e-6f);
}

TEST_F(ControlsDocument, HoldsTheKeyboardMapWithItsThreeDevelopmentKeys) {
    EXPECT_EQ(asset->Name(), "Controls");
    ASSERT_EQ(asset->MapCount(), 1u);
    const Engine::InputActionMap& keyboard = asset->FindMap("Keyboard");
    ExpectActions(keyboard, Engine::ReadInputActionJson(text).maps.at(0),
                  {
                      {"Pause", InputActionType::Button, "Button", "", false},
                      {"Debug", InputActionType::Button, "Button", "", false},
                      {"Restart", InputActionType::Button, "Button", "", false},
                  });
    // With no interactions written, the actions must have none at all, not a default press.
    for (std::size_t i = 0; i < keyboard.ActionCount(); ++i) {
        EXPECT_FALSE(keyboard.ActionAt(i).Interaction().has_value());
    }
    // These bindings name no group, so they aren't tied to the document's one control scheme.
    ExpectBindings(keyboard, {
                                 {"Pause", "", "<Keyboard>/f", "", false, false},
                                 {"Debug", "", "<Keyboard>/d", "", false, false},
                                 {"Restart", "", "<Keyboard>/r", "", false, false},
                             });
    ASSERT_EQ(asset->ControlSchemes().size(), 1u);
    const Engine::InputControlScheme& scheme = asset->ControlSchemes()[0];
    EXPECT_EQ(scheme.name, "New control scheme");
    EXPECT_EQ(scheme.bindingGroup, "New control scheme");
    // The scheme exists but asks for no device.
    EXPECT_TRUE(scheme.devices.empty());
}

TEST_F(ControlsDocument, EachKeyPerformsOnlyItsOwnAction) {
    struct Case {
        Key key;
        std::string action;
    };
    const std::vector<Case> cases = {{Key::F, "Pause"}, {Key::D, "Debug"}, {Key::R, "Restart"}};
    std::vector<std::string> performed;
    for (const Case& test : cases) {
        // The callback copies the action name for itself and shares the list by reference. All
        // three are attached before the first key is fed, so a key that also sets off another
        // action is caught.
        asset->FindAction("Keyboard/" + test.action).Performed().Add([&performed, name = test.action] {
            performed.push_back(name);
        });
    }
    for (const Case& test : cases) {
        // Empties the list, so each comparison sees the events of one key alone.
        performed.clear();
        input.FeedKey(test.key, true);
        Frame();
        input.FeedKey(test.key, false);
        Frame();
        // Checked after the press and the release: the list must hold exactly one name, so
        // performing a second time on release would fail as well.
        EXPECT_EQ(performed, std::vector<std::string>{test.action});
    }
}
