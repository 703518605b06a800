#include "CampaignSession.h"

#include <algorithm>
#include <string>

using nlohmann::json;

namespace {

// A player who speaks only the runner's commands, as a script on the runner's input would.
class CampaignScript : public CampaignSession {
protected:
    json Ui(const char* name) { return State()["ui"][name]; }
    std::string Text(const char* name) { return Ui(name)["text"].get<std::string>(); }
    json Saved() { return State()["save"]; }

    void Click(const char* name) { Must({{"do", "click"}, {"object", name}}); }
    void WaitForDrawing() {
        ASSERT_TRUE(WaitUntil([this] { return State()["drawingEnabled"] == true; }, 10.0))
            << "the soldiers never finished arriving";
    }
    // `count` screen points in rows across the field, a little before the nearest soldier.
    json FrontRows(int count) {
        float front = 1e9f;
        const json state = State();
        for (const json& soldier : state["soldiers"]) {
            front = std::min(front, soldier["position"][2].get<float>());
        }
        json points = json::array();
        for (int i = 0; i < count; ++i) {
            const float x = -3.6f + 1.2f * static_cast<float>(i % 7);
            const float z = front - 3.5f - 1.2f * static_cast<float>(i / 7);
            points.push_back(Must({{"do", "project"}, {"world", {x, 0.0f, z}}})["screen"]);
        }
        return points;
    }
    // Slow enough for the draw input to ask for a zombie at every point.
    void Draw(int count) { Must({{"do", "drag"}, {"points", FrontRows(count)}, {"seconds", 0.2 * count}}); }
    bool ResultShown() { return Active("ResultPanel"); }
    // The whole energy at once, again whenever the zombies are gone, until the result shows.
    void PlayWaves() {
        for (int wave = 0; wave < 6 && !ResultShown(); ++wave) {
            Draw(State()["energy"].get<int>());
            WaitUntil([this] { return ResultShown() || State()["zombies"].empty(); }, 30.0);
        }
    }
    // Waits out the panel's slide, then presses Continue.
    void Continue() {
        Must({{"do", "wait"}, {"seconds", 3.0}});
        Click("ContinueButton");
    }
};

} // namespace

TEST_F(CampaignScript, WinLoseRestartAndSettingsThroughTheRunnersCommands) {
    ReachMenu();
    EXPECT_EQ(Text("MenuLevelText"), "关卡 1");
    const int startMoney = State()["money"];

    // The first level, with the tutorial's three steps, then waves until it is won.
    Click("PlayButton");
    WaitForDrawing();
    EXPECT_EQ(State()["tutorialStep"], 1);
    Draw(2);
    EXPECT_EQ(State()["tutorialStep"], 2);
    Click("RangeButton");
    EXPECT_EQ(State()["selectedType"], "Range");
    EXPECT_EQ(State()["tutorialStep"], 3);
    Draw(1);
    EXPECT_EQ(State()["tutorialStep"], 0);
    Click("MeleeButton");
    PlayWaves();
    ASSERT_TRUE(ResultShown()) << "level 1 never ended";
    EXPECT_EQ(Text("ResultText"), "你赢了");
    const int earned = State()["money"].get<int>() - startMoney;
    EXPECT_GT(earned, 0);
    EXPECT_EQ(Text("EarnedText"), "<sprite name=coinChapter> +" + std::to_string(earned));
    EXPECT_EQ(Text("CoinText"), std::to_string(startMoney + earned));
    EXPECT_EQ(Saved()["Money"], startMoney + earned) << "the coins are saved at once";
    EXPECT_EQ(Saved()["Tutorial"], true);
    Continue();
    EXPECT_EQ(Saved()["Level"], 1);
    EXPECT_EQ(Text("GameLevelText"), "关卡 2");

    // On without buying a single upgrade, until the soldiers are too strong.
    int level = 2;
    int moneyBefore = 0;
    for (;; ++level) {
        ASSERT_LE(level, State()["levels"].get<int>()) << "no level was ever lost without upgrades";
        WaitForDrawing();
        moneyBefore = State()["money"];
        PlayWaves();
        ASSERT_TRUE(ResultShown()) << "level " << level << " never ended";
        if (Text("ResultText") != "你赢了") {
            break;
        }
        Continue();
        ASSERT_EQ(Saved()["Level"], level);
    }
    EXPECT_EQ(Text("ResultText"), "你输了");
    const int paid = State()["money"].get<int>() - moneyBefore;
    EXPECT_GE(paid, 0);
    EXPECT_EQ(Text("EarnedText"), "<sprite name=coinChapter> +" + std::to_string(paid))
        << "a lost level still pays for the soldiers it took";
    EXPECT_EQ(Saved()["Money"], moneyBefore + paid);
    Continue();
    ASSERT_TRUE(WaitUntil([this] { return Active("MainMenu"); }, 2.0)) << "a loss starts the scene over";
    EXPECT_EQ(Saved()["Level"], level - 1) << "a loss keeps the level";
    EXPECT_EQ(Text("MenuLevelText"), "关卡 " + std::to_string(level));

    // Restart from inside the level: back to the menu, nothing lost. The exit dialog on the way shows
    // under its own name only while it is open.
    Click("PlayButton");
    EXPECT_EQ(State()["timeScale"], 1.0);
    EXPECT_FALSE(Active("ExitDialog"));
    Must({{"do", "key"}, {"key", "escape"}});
    EXPECT_TRUE(Active("ExitDialog"));
    Click("ExitContinueButton");
    EXPECT_FALSE(Active("ExitDialog"));
    Click("RestartButton");
    ASSERT_TRUE(WaitUntil([this] { return Active("MainMenu"); }, 2.0));
    EXPECT_EQ(State()["timeScale"], 0.0);
    EXPECT_EQ(Saved()["Level"], level - 1);
    EXPECT_EQ(Saved()["Money"], moneyBefore + paid);

    // Settings: both switches off, saved when the panel closes.
    Click("SettingsButton");
    EXPECT_TRUE(Active("SettingsPanel"));
    Click("SoundToggle");
    Click("VibrationToggle");
    Click("SettingsBackButton");
    EXPECT_FALSE(Active("SettingsPanel"));
    EXPECT_EQ(Saved()["Sound"], false);
    EXPECT_EQ(Saved()["Vibration"], false);
}
