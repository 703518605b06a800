/*
 * Checks the input wrapper built from a JSON document of actions: that mouse, touch and keyboard
 * reach its actions, that its asset lives as long as the wrapper, and that a document lacking an
 * action is refused. The tests feed raw device states to the input system, call BeginFrame and
 * then read the actions.
 */
#include "game/spawning/PlayerInput.h"

#include "engine/input/InputActionError.h"
#include "engine/input/InputSystem.h"
#include "game/spawning/PlayerInputJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The built-in document with one action renamed.
std::string WithoutAction(const std::string& action) {
    std::string text(PlayerInputJson());
    // The closing quote is part of the search, so "Touch" does not match the start of
    // "TouchPosition".
    const std::string quoted = "\"name\": \"" + action + "\"";
    const std::size_t at = text.find(quoted);
    EXPECT_NE(at, std::string::npos) << action;
    text.replace(at, quoted.size(), "\"name\": \"Renamed\"");
    return text;
}

} // namespace

TEST(PlayerInput, TheBuiltInDocumentDrivesTheDrawAndBackActionsFromMouseAndTouch) {
    Engine::InputSystem input;
    PlayerInput controls(input);
    controls.Enable();
    PlayerInput::PlayerActions player = controls.Player();
    int backs = 0;
    player.Back().Performed().Add([&backs] { ++backs; }, controls.asset().Watch());

    input.FeedPointer({120, 340}, true);
    input.BeginFrame();
    EXPECT_TRUE(player.Touch().IsPressed());
    EXPECT_TRUE(player.Touch().WasPressedThisFrame());
    EXPECT_EQ(player.TouchPosition().ReadValue<Engine::Vector2>(), (Engine::Vector2{120, 340}));

    // The mouse lets go in the same frame as the finger lands. The press goes on through the other
    // device, and the position switches to the finger's.
    input.FeedPointer({120, 340}, false);
    input.FeedTouch({50, 60}, true);
    input.BeginFrame();
    EXPECT_TRUE(player.Touch().IsPressed()) << "the finger holds the press the mouse let go";
    EXPECT_EQ(player.TouchPosition().ReadValue<Engine::Vector2>(), (Engine::Vector2{50, 60}));

    input.FeedKey(Engine::Key::Escape, true);
    input.BeginFrame();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(controls.TouchSchemeIndex(), 0);
    EXPECT_EQ(controls.KeyboardSchemeIndex(), 1);
}

TEST(PlayerInput, EachWrapperHasItsOwnAssetForAsLongAsItLives) {
    Engine::InputSystem input;
    {
        PlayerInput drawInput(input);
        PlayerInput dialogInput(input);
        // Two wrappers made from the same document do not share an asset. Leaving the block
        // destroys both, and the count falls back to 0.
        EXPECT_EQ(input.AssetCount(), 2u);
    }
    EXPECT_EQ(input.AssetCount(), 0u);
}

TEST(PlayerInput, ADocumentLackingAnActionIsRefusedNamingIt) {
    Engine::InputSystem input;
    for (const std::string action : {"TouchPosition", "TouchDelta", "Touch", "Move", "Back"}) {
        SCOPED_TRACE(action);
        try {
            // The constructor has to throw here, naming the action that was renamed away; reaching
            // the next line is a failure.
            PlayerInput broken(WithoutAction(action), input);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::InputActionError& error) {
            EXPECT_NE(std::string(error.what()).find(action), std::string::npos) << error.what();
        }
    }
}
