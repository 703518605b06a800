/*
 * Checks three small pieces of browser input and timing: the table from keyboard codes to game
 * keys, the tracker of one active finger, and the gate that decides whether a display refresh runs
 * a game frame. The key table is a plain lookup, while the touch and pace tests each drive one
 * object through a sequence of calls. In those two, each expectation depends on the state left by
 * the calls before it, so their lines can't be reordered.
 */
#include "apps/web/BrowserKeys.h"
#include "apps/web/FramePace.h"
#include "apps/web/PrimaryTouch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using Engine::Key;

TEST(BrowserKeysTest, KeyboardCodesBecomeTheGamesKeys) {
    struct Case {
        std::string_view code;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {"KeyF", Key::F},
        {"KeyD", Key::D},
        {"KeyR", Key::R},
        {"KeyA", Key::A},
        {"KeyZ", Key::Z},
        {"Escape", Key::Escape},
        {"F1", Key::F1},
        {"F12", Key::F12},
        {"Digit0", Key::Digit0},
        {"Digit9", Key::Digit9},
        {"ArrowUp", Key::UpArrow},
        {"ShiftRight", Key::RightShift},
        {"ControlLeft", Key::LeftCtrl},
        {"BracketLeft", Key::LeftBracket},
        {"Equal", Key::Equals},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"Space", Key::Space},
        // Not keys of the game's: nothing, rather than a near match.
        {"KeyFF", std::nullopt},
        {"Key", std::nullopt},
        {"Numpad5", std::nullopt},
        {"MetaLeft", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyFromBrowserCode(c.code), c.key) << c.code;
    }
}

TEST(PrimaryTouchTest, OnlyTheFirstFingerDownIsThePointerUntilItLifts) {
    PrimaryTouch touch;
    EXPECT_TRUE(touch.Start(4));
    EXPECT_FALSE(touch.Start(9)) << "a second finger is ignored";
    EXPECT_TRUE(touch.Is(4));
    EXPECT_FALSE(touch.Is(9));
    EXPECT_FALSE(touch.End(9)) << "lifting the ignored finger releases nothing";
    EXPECT_TRUE(touch.Down());
    EXPECT_TRUE(touch.End(4));
    EXPECT_FALSE(touch.Down());
    // The finger was already released two lines up, so a repeated lift must not report a second
    // release.
    EXPECT_FALSE(touch.End(4));
    EXPECT_TRUE(touch.Start(9)) << "the next finger down takes over";
}

TEST(FramePaceTest, AFasterDisplayRunsAtTheTargetRateAndStallsAreCut) {
    FramePace pace;
    ASSERT_EQ(pace.Step(1000.0, 60), 1.0f / 60.0f) << "the first frame";
    EXPECT_EQ(pace.Step(1008.3, 60), std::nullopt) << "a 120 Hz refresh comes too soon for 60";
    // The step is measured from the last frame that ran, at 1000.0 ms, so it is 16.7 ms; measuring
    // from the skipped refresh at 1008.3 would give 0.0084 s.
    const std::optional<float> second = pace.Step(1016.7, 60);
    ASSERT_TRUE(second);
    EXPECT_NEAR(*second, 0.0167f, 1e-4f);
    EXPECT_TRUE(pace.Step(1025.0, 0)) << "no target: every refresh runs";
    // The clock jumps 4 s here, and the returned step is capped instead of passing those 4 s to
    // the game.
    EXPECT_FLOAT_EQ(*pace.Step(5025.0, 60), static_cast<float>(FramePace::LongestStepSeconds)) << "a stall";
    pace.Restart();
    EXPECT_EQ(pace.Step(90000.0, 60), 1.0f / 60.0f) << "after a pause the time away is not game time";
}
