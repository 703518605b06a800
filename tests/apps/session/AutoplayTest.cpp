/*
 * Plays the campaign with Autoplay, level after level, and checks both the results and that the
 * game's live objects stop growing. After each level a census is flattened into named counts; two
 * rounds set the highest value for each name and the third may not exceed it. A separate test
 * checks how Autoplay::Summary adds up finished levels.
 */
#include "CampaignSession.h"

#include "apps/session/Autoplay.h"
#include "apps/session/SceneCensus.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using CampaignAutoplay = CampaignSession;

// Every count of `census`, by a name of its own.
std::map<std::string, std::size_t> Counts(const SceneCensus& census) {
    // The prefixes "pool " and "handlers " keep a pool and an event of the same name apart, and
    // away from the fixed counts.
    std::map<std::string, std::size_t> counts{
        {"objects", census.objects},     {"routines", census.routines},
        {"tweens", census.tweens},       {"colliders", census.colliders},
        {"bodies", census.bodies},       {"contacts", census.contacts},
        {"navAgents", census.navAgents}, {"components", census.runningComponents}};
    for (const auto& [pool, size] : census.pooled) {
        counts["pool " + pool] = size;
    }
    for (const auto& [event, size] : census.handlers) {
        counts["handlers " + event] = size;
    }
    return counts;
}

} // namespace

TEST_F(CampaignAutoplay, WinsEveryLevelInARowAndStartsOverAtTheFirstWithNothingGrowing) {
    Autoplay player(*session);
    ReachMenu(); // the splash has no level list
    // The number of levels comes from the running game, so the rounds follow the campaign when
    // levels are added.
    const int levels = State()["levels"];
    ASSERT_GE(levels, 10);

    // The first round and one more level: the wrap-around is in the middle.
    std::map<std::string, std::size_t> highest;
    for (int level = 1; level <= levels; ++level) {
        const LevelRecord record = player.PlayLevel();
        // Records count levels from 1, while the save's "Level" is an index from 0. That is why
        // the save reads 0 after the last level.
        EXPECT_EQ(record.level, level);
        ASSERT_TRUE(record.won) << "level " << level;
        EXPECT_GT(record.coins, 0) << "level " << level;
        EXPECT_GT(record.zombies, 0) << "level " << level;
        for (const auto& [name, count] : Counts(player.Census())) {
            // A name not seen before starts at 0, so the first count always sets it.
            highest[name] = std::max(highest[name], count);
        }
    }
    EXPECT_EQ(State()["save"]["Level"], 0) << "Continue after the last level starts over";

    // Two more rounds may reuse what the first made, never more.
    for (int round = 2; round <= 3; ++round) {
        for (int level = 1; level <= levels; ++level) {
            const LevelRecord record = player.PlayLevel();
            EXPECT_EQ(record.level, level) << "round " << round;
            EXPECT_TRUE(record.won) << "round " << round << ", level " << level;
            // Round 2 still raises the highest counts, as the first pass over the wrap-around may
            // add something once. Only round 3 is held to them.
            if (round == 2) {
                for (const auto& [name, count] : Counts(player.Census())) {
                    highest[name] = std::max(highest[name], count);
                }
                continue;
            }
            for (const auto& [name, count] : Counts(player.Census())) {
                // A pool or event that first turns up in round 3 is compared with 0, so it fails
                // as soon as it holds anything.
                EXPECT_LE(count, highest[name]) << name << " grew in round 3, level " << level;
            }
        }
    }
}

// One won and one lost level: coins are 5 + 3 = 8, zombies 4 + 6 = 10 and seconds 2.0 + 3.5 = 5.5,
// so the lost level counts in the sums too.
TEST(AutoplaySummary, AddsUpTheLevels) {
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
