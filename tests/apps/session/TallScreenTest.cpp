/*
 * Plays the shipped campaign at a tall phone's size and checks where the groups of controls land
 * and that a tap reaches one of them. SetUp starts the base session first, because only then is
 * there a screen to resize. The test polls the state until a named object is active, then reads
 * rects from that one snapshot. Rects, safe limits and taps are all in reference units, with y
 * growing downwards from the top.
 */
#include "CampaignSession.h"

#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The shipped campaign on a 9:19.5 phone (1080 x 2340 pixels) with a notch of 141 pixels and a home
// bar of 102, as the page sets them, played by taps at reference points.
class TallScreen : public CampaignSession {
protected:
    // Comes to 1.5, so the notch ends at 141 / 1.5 = 94 and the home bar begins at 2238 / 1.5 =
    // 1492, on a screen 1560 units high.
    static constexpr float Unit = 1080.0f / 720.0f; // pixels per reference pixel: the width's scale
    static constexpr float SafeTop = 141.0f / Unit;
    static constexpr float SafeBottom = (2340.0f - 102.0f) / Unit;

    void SetUp() override {
        CampaignSession::SetUp();
        Engine::Screen& screen = session->App().GetScreen();
        screen.SetSize(1080, 2340);
        screen.SetSafeInsets({0, 0, 141, 102});
    }

    // Returns x, y, width and height. A missing rect is recorded as a failure and read as zeros,
    // since converting a null value would throw.
    std::array<float, 4> Rect(const nlohmann::json& state, const std::string& name) {
        const nlohmann::json& rect = state["ui"][name]["rect"];
        EXPECT_TRUE(rect.is_array()) << name << " has no rect in " << state["ui"].dump();
        return rect.is_array() ? rect.get<std::array<float, 4>>() : std::array<float, 4>{};
    }
    void TapCentre(const nlohmann::json& state, const std::string& name) {
        const std::array<float, 4> r = Rect(state, name);
        Must({{"do", "tap"}, {"x", r[0] + r[2] / 2}, {"y", r[1] + r[3] / 2}});
    }
    // Polls up to 40 times with half a second of waiting between, so 20 seconds in all. On a
    // timeout it records a failure and still returns a state, so the caller goes on.
    nlohmann::json WaitFor(const std::string& shownName) {
        for (int i = 0; i < 40; ++i) {
            nlohmann::json state = State();
            if (state["ui"][shownName]["active"] == true) {
                return state;
            }
            Must({{"do", "wait"}, {"seconds", 0.5}});
        }
        ADD_FAILURE() << shownName << " never showed";
        return State();
    }
};

TEST_F(TallScreen, TheTopAndBottomGroupsSitAtTheEdgesInsideTheSafeAreaAndTakeTaps) {
    TapCentre(WaitFor("PlayButton"), "PlayButton");
    const nlohmann::json level = WaitFor("MutantButton");
    for (const char* name : {"GameplayMenu", "EnergyText", "CoinText"}) {
        const std::array<float, 4> r = Rect(level, name);
        EXPECT_GE(r[1], SafeTop - 0.5f) << name << " is under the notch";
        EXPECT_LT(r[1] - SafeTop, 260.0f) << name << " is not at the top edge";
    }
    for (const char* name : {"MeleeButton", "RangeButton", "MutantButton"}) {
        const std::array<float, 4> r = Rect(level, name);
        EXPECT_LE(r[1] + r[3], SafeBottom + 0.5f) << name << " is under the home bar";
        EXPECT_LT(SafeBottom - (r[1] + r[3]), 60.0f) << name << " is not at the bottom edge";
        EXPECT_GT(r[1], 1280.0f) << name << " should be below the reference's last row on this screen";
    }
    TapCentre(level, "MutantButton");
    Must({{"do", "frames"}, {"n", 2}});
    EXPECT_EQ(State()["selectedType"], "Mutant") << "a tap at the button's reference point reaches it";
}

} // namespace
