/*
 * Plays campaign levels with a monitor checking the world rules, once for each kind of player and
 * twice more from prepared saves. Open builds a session and a command runner over the test's
 * folder; Begin calls it again after writing saved keys, so that the new session starts with them.
 * The player tests let Autoplay do everything and then read the monitor's counters, while the last
 * test draws and clicks through commands to stop at an exact moment.
 */
#include "CampaignSession.h"

#include "apps/session/Autoplay.h"
#include "apps/session/RulesMonitor.h"
#include "engine/platform/SaveStore.h"
#include "game/economy/SaveKeys.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// The shipped campaign with the world-rules monitor watching every frame.
class WorldRules : public CampaignSession {
protected:
    void SetUp() override { Begin({}); }

    // Starts again with the monitor on, after `save` wrote the keys a returning player has.
    void Begin(const std::function<void(Engine::SaveStore&)>& save) {
        // SetUp has already called Begin once, so a test's own call finds the folder set and
        // reuses it.
        if (folder.empty()) {
            folder = FreshFolder();
        }
        Open();
        // An empty function, as SetUp passes, tests false here; calling it would throw.
        if (save) {
            save(session->Saves());
            Open();
        }
    }
    void Open() {
        // The runner was built on the session, so it goes first. Both are gone before a new
        // session opens the same folder.
        runner.reset();
        session.reset();
        SessionOptions options = Options(folder);
        options.assets = {std::filesystem::path(HORDE_SOURCE_DIR) / "assets"};
        options.checkRules = true;
        options.recordHaptics = true;
        session = std::make_unique<GameSession>(std::move(options));
        runner = std::make_unique<CommandRunner>(*session);
    }

    // Needs the checkRules option that Open sets, because the pointer is used without a check.
    const RulesMonitor& Monitor() const { return *session->Monitor(); }
};

// One way of playing: the zombie types and line distance go to Autoplay, and levels is both the
// number of rounds and the number of level starts expected. A false losesSome only skips the check
// for losses; it does not forbid them.
struct Player {
    const char* name;
    std::vector<EZombieType> types;
    float lineAhead;
    int levels;
    bool losesSome;
};

class WorldRulesPlayer : public WorldRules, public testing::WithParamInterface<Player> {};

// Any broken rule throws out of PlayLevel with the rule, the frame and the level.
TEST_P(WorldRulesPlayer, PlaysTheCampaignWithoutBreakingAWorldRule) {
    const Player player = GetParam();
    Autoplay autoplay(*session, player.types, player.lineAhead);
    int won = 0;
    int lost = 0;
    for (int level = 0; level < player.levels; ++level) {
        try {
            const LevelRecord record = autoplay.PlayLevel();
            (record.won ? won : lost) += 1;
        } catch (const RuleBroken& broken) {
            // Leaves the test at once, so the counters below are not compared after a broken rule.
            FAIL() << player.name << ": " << broken.what();
        }
    }
    // Each PlayLevel call must start exactly one level, won or lost: 12 calls, 12 starts.
    EXPECT_EQ(Monitor().LevelStarts(), player.levels);
    EXPECT_GT(Monitor().Blows(), 0);
    EXPECT_GT(Monitor().BarricadeHits(), 0) << "zombies reach the standing barricades and strike them";
    // These counters show that the rules were exercised; a run without blows or shelters would
    // break no rule about them.
    EXPECT_GT(Monitor().Shelters(), 0) << "soldiers shelter behind the barricades";
    if (player.losesSome) {
        EXPECT_GT(lost, 0) << "the losing path is played too";
    }
    EXPECT_GT(won, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Campaign, WorldRulesPlayer,
    testing::Values(Player{"autoplay, three rounds", {}, Autoplay::DefaultLineAhead, 30, false},
                    Player{"range zombies only", {EZombieType::Range}, Autoplay::DefaultLineAhead, 12, true},
                    Player{"draws far from the soldiers", {EZombieType::Melee, EZombieType::Mutant}, 7.5f, 12, false}),
    [](const testing::TestParamInfo<Player>& param) {
        std::string name;
        for (const char c : std::string(param.param.name)) {
            // Test names may hold only letters, digits and underscores, so "autoplay, three
            // rounds" becomes "autoplay__three_rounds". The cast is needed because isalnum is
            // undefined for negative values.
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

TEST_F(WorldRules, SoundAndVibrationSwitchedOffHoldFromTheFirstFrameWithoutOpeningSettings) {
    Begin([](Engine::SaveStore& saves) {
        Save(saves, SaveKeys::Sound(), false);
        Save(saves, SaveKeys::Vibration(), false);
        Save(saves, SaveKeys::Tutorial(), true);
    });
    ReachMenu();
    EXPECT_EQ(State()["soundOn"], false);
    EXPECT_EQ(State()["vibrationOn"], false);
    // A whole level gives the game many chances to vibrate, and the panel check after it shows
    // that the saved settings held on their own.
    Autoplay(*session).PlayLevel();
    EXPECT_FALSE(Active("SettingsPanel"));
    EXPECT_TRUE(session->RecordedHaptics()->Played().empty()) << "the phone vibrated with vibration off";
    EXPECT_EQ(State()["soundOn"], false) << "after a level too";
}

TEST_F(WorldRules, BackDuringTheGlideToTheNextLevelKeepsTheGameFrozenUntilContinue) {
    Begin([](Engine::SaveStore& saves) { Save(saves, SaveKeys::Tutorial(), true); });
    ReachMenu();
    // Plays the first level up to its result, but lets this test press Continue.
    Must({{"do", "click"}, {"object", "PlayButton"}});
    ASSERT_TRUE(WaitUntil([this] { return State()["drawingEnabled"] == true; }, 10.0));
    while (!Active("ResultPanel")) {
        // Stops a level that never finishes after 18000 frames.
        ASSERT_LT(Monitor().Frames(), 60 * 300) << "level 1 never ended";
        const json state = State();
        // Draws only when no zombies are left and there are at least 4 units of energy, so each
        // line is a fresh wave.
        if (state["zombies"].empty() && state["energy"].get<int>() > 3) {
            std::vector<json> points;
            // Lays one point per unit of energy in rows of seven, from -3.6 to 3.6 across and one
            // unit nearer zero per row. With 9 units, the point at i = 7 starts the second row at
            // (-3.6, 0, 3).
            for (int i = 0; i < state["energy"].get<int>(); ++i) {
                points.push_back(
                    Screen(-3.6f + 1.2f * static_cast<float>(i % 7), 0.0f, 4.0f - static_cast<float>(i / 7)));
            }
            Must({{"do", "drag"}, {"points", points}, {"seconds", 0.2 * static_cast<double>(points.size())}});
        }
        Must({{"do", "wait"}, {"seconds", 0.25}});
    }
    ASSERT_EQ(State()["ui"]["ResultText"]["text"], "你赢了");
    Must({{"do", "wait"}, {"seconds", 3.0}});
    Must({{"do", "click"}, {"object", "ContinueButton"}});
    Must({{"do", "frames"}, {"n", 10}}); // the one-second glide has begun
    Must({{"do", "key"}, {"key", "escape"}});
    ASSERT_TRUE(Active("ExitDialog"));
    Must({{"do", "wait"}, {"seconds", 2.0}}); // past the glide's end
    // The glide would have ended by now, and its end must not set time running again while the
    // dialog is open.
    EXPECT_EQ(State()["timeScale"], 0.0) << "the level ran behind the open dialog";
    Must({{"do", "click"}, {"object", "ExitContinueButton"}});
    EXPECT_EQ(State()["timeScale"], 1.0);
    EXPECT_EQ(State()["levelToUi"], 2);
}

} // namespace
