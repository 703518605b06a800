#include "engine/web/BrowserHaptics.h"

#include "BrowserStubs.h"

#include <gtest/gtest.h>

using Engine::BrowserHaptics;
using Engine::HapticPreset;
using WebTest::FakeNavigator;
using WebTest::NavigatorShape;
using WebTest::PersistMode;
using WebTest::VibrateMode;

TEST(BrowserHaptics, EachPresetIsItsOwnShortPulseOnTheNavigator) {
    // Installed before the haptics object and, being declared first, taken away after it is gone.
    FakeNavigator navigator({true, VibrateMode::Records, PersistMode::Absent});
    BrowserHaptics haptics;
    haptics.Play(HapticPreset::LightImpact);
    haptics.Play(HapticPreset::Selection);
    haptics.Play(HapticPreset::LightImpact);

    const nlohmann::json vibrations = navigator.Vibrations();
    // Stops here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(vibrations.size(), 3u) << vibrations.dump();
    const nlohmann::json light = vibrations[0]["pattern"];
    const nlohmann::json selection = vibrations[1]["pattern"];
    EXPECT_EQ(light, BrowserHaptics::LightImpactMilliseconds);
    EXPECT_EQ(selection, BrowserHaptics::SelectionMilliseconds);
    EXPECT_NE(light, selection);
    // The repeat after a different preset shows that the length follows the preset and not the
    // call before it.
    EXPECT_EQ(vibrations[2]["pattern"], light);
    for (const nlohmann::json& vibration : vibrations) {
        // A pulse, not a buzz: anything long would drown the game's sounds.
        EXPECT_GT(vibration["pattern"].get<int>(), 0);
        EXPECT_LE(vibration["pattern"].get<int>(), 50);
        // A detached vibrate throws an illegal invocation in real browsers.
        EXPECT_TRUE(vibration["onNavigator"].get<bool>()) << vibrations.dump();
    }
}

TEST(BrowserHaptics, WithoutVibrationItIsSilentlyNothing) {
    struct Case {
        const char* name;
        NavigatorShape navigator;
        std::size_t attempts; // calls that reached a vibrate function
    };
    const Case cases[] = {
        {"no navigator", {false, VibrateMode::Absent, PersistMode::Absent}, 0},
        {"no vibrate", {true, VibrateMode::Absent, PersistMode::Absent}, 0},
        {"vibrate is not a function", {true, VibrateMode::NotAFunction, PersistMode::Absent}, 0},
        {"vibrate throws", {true, VibrateMode::Throws, PersistMode::Absent}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeNavigator navigator(c.navigator);
        BrowserHaptics haptics;
        // What the browser throws must not reach the game, which would stop the page.
        EXPECT_NO_THROW(haptics.Play(HapticPreset::LightImpact));
        EXPECT_NO_THROW(haptics.Play(HapticPreset::Selection));
        EXPECT_EQ(navigator.Vibrations().size(), c.attempts);
    }
}
