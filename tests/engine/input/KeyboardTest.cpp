/*
 * Pins down how a keyboard spreads fed changes over frames, and how names and characters lead to
 * keys. Feed hands over changes in order, Advance steps one frame, and State then tells for that
 * frame whether a key is held, went down or went up, in this order of the ButtonState fields.
 * Lookups give an empty optional for what they do not know instead of throwing.
 */
#include "engine/input/Keyboard.h"
#include "engine/input/KeyNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Engine::ButtonState;
using Engine::Key;

TEST(Keyboard, AKeyChangesOncePerFrameWithoutHoldingBackOtherKeys) {
    Engine::Keyboard keyboard;
    // F is fed three changes and needs three frames for them: down, up, down. D is fed after F's
    // release but does not wait for it and goes down in the first frame, because each key has its
    // own backlog.
    keyboard.Feed(Key::F, true);
    keyboard.Feed(Key::F, false);
    keyboard.Feed(Key::D, true);
    keyboard.Feed(Key::F, true);
    keyboard.Advance();
    EXPECT_EQ(keyboard.State(Key::F), (ButtonState{true, true, false}));
    EXPECT_EQ(keyboard.State(Key::D), (ButtonState{true, true, false}));
    keyboard.Advance();
    EXPECT_EQ(keyboard.State(Key::F), (ButtonState{false, false, true}));
    EXPECT_EQ(keyboard.State(Key::D), (ButtonState{true, false, false}));
    keyboard.Advance();
    EXPECT_EQ(keyboard.State(Key::F), (ButtonState{true, true, false})) << "the second press comes a frame later";
    keyboard.Advance();
    EXPECT_EQ(keyboard.State(Key::F), (ButtonState{true, false, false}));
    EXPECT_EQ(keyboard.State(Key::R), (ButtonState{})) << "a key never fed stays up";
}

TEST(KeyNames, EveryKeyIsFoundByItsOwnName) {
    // Counts through the enum, so the Key values must run from 0 to KeyCount - 1 without gaps. Two
    // keys sharing a name would fail here, since the lookup can return only one of them.
    for (std::size_t i = 0; i < Engine::KeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        const auto found = Engine::KeyFromName(Engine::KeyName(key));
        ASSERT_TRUE(found.has_value()) << Engine::KeyName(key);
        EXPECT_EQ(*found, key) << Engine::KeyName(key);
    }
}

TEST(KeyNames, NamesIgnoreCaseAndKnowTheAliasesAndNothingElse) {
    struct Case {
        std::string name;
        std::optional<Key> key;
    };
    // "back" is another name for Escape and "return" for Enter. "escapee" shows that the whole
    // name must match and not just its beginning.
    const std::vector<Case> cases = {
        {"escape", Key::Escape}, {"Escape", Key::Escape},   {"back", Key::Escape},     {"f", Key::F},
        {"F1", Key::F1},         {"f12", Key::F12},         {"7", Key::Digit7},        {"space", Key::Space},
        {"enter", Key::Enter},   {"return", Key::Enter},    {"upArrow", Key::UpArrow}, {"", std::nullopt},
        {"f13", std::nullopt},   {"escapee", std::nullopt}, {"#(W)", std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Engine::KeyFromName(test.name), test.key) << '"' << test.name << '"';
    }
}

TEST(KeyNames, CharactersNameTheirLetterOrDigitKey) {
    EXPECT_EQ(Engine::KeyFromCharacter('W'), Key::W);
    EXPECT_EQ(Engine::KeyFromCharacter('w'), Key::W);
    EXPECT_EQ(Engine::KeyFromCharacter('a'), Key::A);
    EXPECT_EQ(Engine::KeyFromCharacter('Z'), Key::Z);
    EXPECT_EQ(Engine::KeyFromCharacter('0'), Key::Digit0);
    EXPECT_EQ(Engine::KeyFromCharacter('9'), Key::Digit9);
    EXPECT_EQ(Engine::KeyFromCharacter(','), std::nullopt);
    // In ASCII these two characters sit directly beside the letters, so a range check that is off
    // by one at either end fails here.
    EXPECT_EQ(Engine::KeyFromCharacter('['), std::nullopt) << "the character after Z";
    EXPECT_EQ(Engine::KeyFromCharacter('@'), std::nullopt) << "the character before A";
}
