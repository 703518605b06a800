#include "game/composition/TwoLevelGame.h"

#include "engine/camera/Camera.h"
#include "engine/input/Key.h"
#include "game/combat/MonoSoldier.h"
#include "game/combat/MonoZombie.h"
#include "game/economy/SaveKeys.h"
#include "game/spawning/IEnergyService.h"
#include "game/spawning/MonoDrawerController.h"

#include <gtest/gtest.h>

// A new player's first run through the small game, every step through the input devices: the
// main menu, the tutorial on the first level, two won levels, and the wrap-around to the first.
class Playthrough : public TwoLevelGame, public ::testing::Test {
protected:
    float TimeScale() { return app.GetTime().TimeScale(); }
    int Energy() { return Active().Container().Resolve<IEnergyService>().Energy(); }
    std::size_t Zombies() { return Active().FindComponents<MonoZombie>().size(); }
    std::size_t Soldiers() { return Active().FindComponents<MonoSoldier>().size(); }
    bool Drawing() { return Object("Drawer").GetComponent<MonoDrawerController>()->Enabled(); }
    std::int32_t Saved(const SaveKey<std::int32_t>& key) { return LoadSaved(platform.Saves(), key); }
    bool Saved(const SaveKey<bool>& key) { return LoadSaved(platform.Saves(), key); }
    float CameraDepth() { return Engine::Camera::Main(Active())->GetTransform().Position().z; }

    void WaitForSoldiers(std::size_t count) {
        ASSERT_TRUE(RunUntil([this] { return Drawing(); }, 5.0f)) << "the soldiers never finished arriving";
        EXPECT_EQ(Soldiers(), count);
    }
    void WinLevel(int earnedInLevel, int moneyAfter, const char* nextLevelLabel) {
        ASSERT_TRUE(RunUntil([this] { return Shown("Canvas/ResultPanel"); }, 20.0f)) << "the level was never won";
        EXPECT_EQ(Text("Canvas/ResultPanel/ResultText"), "你赢了");
        EXPECT_EQ(Text("Canvas/ResultPanel/EarnedText"), "<sprite name=coinChapter> +" + std::to_string(earnedInLevel));
        EXPECT_EQ(Saved(SaveKeys::Money(0)), moneyAfter) << "the coins are paid and saved at once";
        EXPECT_EQ(Text("Canvas/CoinText"), std::to_string(moneyAfter));
        EXPECT_FALSE(Drawing()) << "the result stops the draw input";
        Seconds(2.7f);
        EXPECT_EQ(Text("Canvas/ResultPanel/ResultLevelText"), nextLevelLabel);
    }
};

TEST_F(Playthrough, FromTheFirstTouchThroughTwoLevelsAndBackToTheFirst) {
    Start();
    Frames(1);
    // The main menu freezes the battlefield; a drag behind it spawns nothing.
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
    EXPECT_EQ(Text("Canvas/MainMenu/MenuLevelText"), "关卡 1");
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(Shown("Canvas/Tutorial/Step1")) << "the first hint waits for Play, not over the menu";
    Drag({{0, 0, 2}});
    EXPECT_EQ(Zombies(), 0u);

    Click("Canvas/MainMenu/PlayButton");
    EXPECT_FALSE(Shown("Canvas/MainMenu"));
    EXPECT_FALSE(Shown("Canvas/SettingsButton"));
    EXPECT_TRUE(Shown("Canvas/GameplayPanel"));
    EXPECT_EQ(Text("Canvas/GameplayMenu/GameLevelText"), "关卡 1");
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Drawing()) << "no drawing before the soldiers stand";
    WaitForSoldiers(1);
    EXPECT_TRUE(Shown("Canvas/Tutorial/Step1"));

    // Tutorial: two zombies drawn, the range button, one more zombie; each step refills energy.
    Drag({{-1, 0, 2}});
    EXPECT_EQ(Energy(), 17);
    Drag({{1, 0, 2}});
    EXPECT_EQ(Zombies(), 2u);
    EXPECT_EQ(Energy(), 20) << "the first step's completion refilled the energy";
    EXPECT_FALSE(Shown("Canvas/Tutorial/Step1"));
    EXPECT_TRUE(Shown("Canvas/Tutorial/Step2"));
    Click("Canvas/GameplayPanel/RangeButton");
    EXPECT_EQ(Zombies(), 2u) << "a press on a button never spawns";
    EXPECT_TRUE(Shown("Canvas/Tutorial/Step3"));
    Click("Canvas/GameplayPanel/MeleeButton");
    Drag({{0, 0, 1}});
    EXPECT_EQ(Zombies(), 3u);
    EXPECT_TRUE(Saved(SaveKeys::Tutorial()));
    EXPECT_FALSE(Shown("Level1/DrawArea/Hint")) << "the first zombie hid the draw-area hint";

    WinLevel(5, 5, "等级 2");
    EXPECT_EQ(Saved(SaveKeys::Level()), 0) << "the level index moves only on continue";

    // Continue: the next battlefield, reached by a camera glide in real time.
    Click("Canvas/ResultPanel/ContinueButton");
    EXPECT_EQ(Saved(SaveKeys::Level()), 1);
    EXPECT_EQ(Text("Canvas/GameplayMenu/GameLevelText"), "关卡 2") << "the label changes before the glide ends";
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(Shown("Canvas/ResultPanel"));
    EXPECT_EQ(Zombies(), 0u) << "the fighters of the won level are gone";
    Seconds(1.1f);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(CameraDepth(), 28.0f);
    EXPECT_FALSE(Shown("Level1"));
    EXPECT_TRUE(Shown("Level2"));
    WaitForSoldiers(2);

    // Back freezes the level behind the exit dialog; its Continue lets it run again.
    Input().FeedKey(Engine::Key::Escape, true);
    Frames(1);
    Input().FeedKey(Engine::Key::Escape, false);
    EXPECT_TRUE(Shown("Canvas/ExitDialog/Window"));
    EXPECT_EQ(TimeScale(), 0.0f);
    Click("Canvas/ExitDialog/Window/ExitContinueButton");
    EXPECT_FALSE(Shown("Canvas/ExitDialog/Window"));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Zombies(), 0u) << "the dialog's buttons never spawn";

    Drag({{-2, 0, 42}});
    Drag({{2, 0, 42}});
    EXPECT_EQ(Zombies(), 2u);
    // Level-2 soldiers are worth 5 × 1.5, truncated to 7 coins each.
    WinLevel(14, 19, "等级 2");

    // The last level won: the scene starts over at the first level, without the tutorial.
    Click("Canvas/ResultPanel/ContinueButton");
    Frames(1);
    EXPECT_EQ(Saved(SaveKeys::Level()), 0);
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
    EXPECT_EQ(Text("Canvas/MainMenu/MenuLevelText"), "关卡 1");
    EXPECT_TRUE(Shown("Level1"));
    EXPECT_FALSE(Shown("Canvas/Tutorial"));
    EXPECT_EQ(Text("Canvas/CoinText"), "19");
    EXPECT_EQ(TimeScale(), 0.0f);
}
