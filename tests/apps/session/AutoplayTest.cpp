#include "SessionFixture.h"

#include "apps/session/Autoplay.h"
#include "apps/session/SceneCensus.h"

#include <vector>

using AutoplayTest = SessionFixture;

// The small game's range zombie has no attack effect set, so these runs draw melee zombies only.
TEST_F(AutoplayTest, PlaysBothLevelsFromTheSplashAndStartsOverAtTheFirst) {
    Autoplay player(*session, {EZombieType::Melee});
    struct Expected {
        int level;
        int coins; // the soldiers' worth: 5, then two of 5 x 1.5 truncated
    };
    const std::vector<Expected> expected{{1, 5}, {2, 14}, {1, 5}};
    int money = 0;
    for (const Expected& e : expected) {
        const LevelRecord record = player.PlayLevel();
        EXPECT_EQ(record.level, e.level);
        EXPECT_TRUE(record.won) << "level " << e.level;
        EXPECT_EQ(record.coins, e.coins) << "level " << e.level;
        EXPECT_GE(record.zombies, 1) << "level " << e.level;
        EXPECT_GT(record.seconds, 0.0f) << "level " << e.level;
        money += e.coins;
        EXPECT_EQ(State()["money"], money);
    }
    EXPECT_EQ(State()["save"]["Level"], 1) << "Continue after the last result moved on";
}

TEST_F(AutoplayTest, NothingGrowsFromOneRoundOfTheLevelsToTheNext) {
    Autoplay player(*session, {EZombieType::Melee});
    player.PlayLevel();
    player.PlayLevel();
    const SceneCensus first = player.Census();
    EXPECT_GT(first.objects, 0u);
    EXPECT_FALSE(first.pooled.empty());
    EXPECT_FALSE(first.handlers.empty());
    for (int round = 0; round < 3; ++round) {
        player.PlayLevel();
        player.PlayLevel();
        const SceneCensus later = player.Census();
        EXPECT_EQ(later.objects, first.objects) << "round " << round;
        EXPECT_EQ(later.runningComponents, first.runningComponents) << "round " << round;
        EXPECT_EQ(later.routines, first.routines) << "round " << round;
        EXPECT_EQ(later.tweens, first.tweens) << "round " << round;
        EXPECT_EQ(later.colliders, first.colliders) << "round " << round;
        EXPECT_EQ(later.pooled, first.pooled) << "round " << round;
        EXPECT_EQ(later.handlers, first.handlers) << "round " << round;
    }
}

TEST_F(AutoplayTest, TheSummaryAddsUpTheLevels) {
    const std::vector<LevelRecord> records{{1, true, 2.0f, 5, 4}, {2, false, 3.5f, 3, 6}};
    const nlohmann::json summary = Autoplay::Summary(records, SceneCensus{});
    EXPECT_EQ(summary["levels"], 2);
    EXPECT_EQ(summary["won"], 1);
    EXPECT_EQ(summary["lost"], 1);
    EXPECT_EQ(summary["coins"], 8);
    EXPECT_EQ(summary["zombies"], 10);
    EXPECT_FLOAT_EQ(summary["seconds"].get<float>(), 5.5f);
    EXPECT_EQ(records[1].ToJson()["result"], "lost");
}
