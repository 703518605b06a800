/*
 * Checks how a GameSession is built, replaced and refused: which set-ups its constructor rejects,
 * what it leaves in the save folder for the next session, and how backends handed in through the
 * options take the place of its own. The fixture has already started a session and its runner on
 * the small game when a test body runs. Tests that need another session build it beside that one
 * with a different save folder or none, while the restart test destroys the old pair first.
 */
#include "SessionFixture.h"

#include "engine/data/DataError.h"
#include "engine/platform/MemorySaveBackend.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingHaptics.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using GameSessionTest = SessionFixture;

TEST_F(GameSessionTest, BadSetUpsAreRefusedWithTheirReason) {
    struct Case {
        std::function<void(SessionOptions&)> change;
        std::string message; // a part of it
    };
    const std::vector<Case> cases{
        {[](SessionOptions& o) { o.assets.clear(); }, "at least one asset folder"},
        {[](SessionOptions& o) { o.assets.push_back("/no/such/folder"); }, "\"/no/such/folder\" does not exist"},
        {[](SessionOptions& o) { o.startScene = "Nowhere"; }, "start scene \"Nowhere\""},
        {[](SessionOptions& o) { o.saveDirectory.clear(); }, "needs a save directory"},
    };
    for (const Case& c : cases) {
        // Every case starts from options that work and spoils one thing, so the refusal can be put
        // down to that change. The subfolder keeps the attempt away from the fixture's running
        // session, which saves into the folder itself.
        SessionOptions options = Options(folder / "other");
        c.change(options);
        try {
            GameSession refused(std::move(options));
            // Reached only if the constructor did not throw. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "accepted; expected: " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(GameSessionTest, TheSaveAndTheAnalyticsGoToTheSaveFolderAndOutliveTheSession) {
    ReachBattle();
    EXPECT_TRUE(std::filesystem::exists(folder / "save.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "analytics.jsonl")) << "the splash reports the start";

    // From here to the last drag the tutorial is played through in order. Each world point is
    // projected just before its drag, since the drag takes screen points.
    Must({{"do", "drag"}, {"points", {Screen(-1, 0, 2)}}, {"seconds", 0}});
    Must({{"do", "drag"}, {"points", {Screen(1, 0, 2)}}, {"seconds", 0}});
    Must({{"do", "click"}, {"object", "RangeButton"}});
    Must({{"do", "click"}, {"object", "MeleeButton"}});
    Must({{"do", "drag"}, {"points", {Screen(0, 0, 1)}}, {"seconds", 0}});
    // Stops here if the tutorial was not saved as finished, because the restart below would then
    // prove nothing.
    ASSERT_EQ(State()["save"]["Tutorial"], true);

    // The runner works on the session, so it goes first. The old session must be gone before the
    // new one is made: assigning straight over it would have two sessions on one folder for a
    // while.
    runner.reset();
    session.reset();
    // Same folder, but started directly in the game scene, so what is read next comes from the
    // save and not from a replayed splash.
    session = std::make_unique<GameSession>(Options(folder, "Game"));
    runner = std::make_unique<CommandRunner>(*session);
    Must({{"do", "frames"}, {"n", 1}});
    const nlohmann::json state = State();
    EXPECT_EQ(state["save"]["Tutorial"], true);
    EXPECT_EQ(state["tutorialStep"], 0) << "a finished tutorial stays finished";
}

// A front end with services of its own (the browser's) needs no save folder and gets what it made.
TEST_F(GameSessionTest, ServicesHandedInReplaceTheDesktopsAndNeedNoSaveFolder) {
    // Filled by the makers below when the session calls them. The makers capture these by
    // reference, so they are declared before the session.
    Engine::MemorySaveBackend* saves = nullptr;
    Engine::RecordingHaptics* haptics = nullptr;
    Engine::RecordingAnalytics* analytics = nullptr;
    SessionOptions options = Options({}, "Game");
    options.saveBackend = [&](Engine::Log&) {
        auto backend = std::make_unique<Engine::MemorySaveBackend>(
            Engine::SaveEntries{{"Money", Engine::SaveValue{std::int32_t{7}}}});
        // Taken before the return hands the ownership on.
        saves = backend.get();
        return backend;
    };
    options.haptics = [&](Engine::Log&) {
        auto player = std::make_unique<Engine::RecordingHaptics>();
        haptics = player.get();
        return player;
    };
    options.analytics = [&](Engine::Log&) {
        auto reporter = std::make_unique<Engine::RecordingAnalytics>();
        analytics = reporter.get();
        return reporter;
    };
    GameSession own(std::move(options));
    ASSERT_NE(saves, nullptr);
    ASSERT_NE(haptics, nullptr);
    ASSERT_NE(analytics, nullptr);
    // The default is 0, so 7 can only have come from the prepared entries.
    EXPECT_EQ(own.Saves().GetInt("Money", 0), 7) << "the save comes from the backend handed in";
    own.Saves().SetInt("Level", 1);
    // Neither a frame nor a save call lies between the set and this check: the backend must have
    // the entry at once.
    EXPECT_TRUE(saves->Stored().contains("Level"));
    EXPECT_EQ(&own.App().Services().haptics, haptics);
    EXPECT_EQ(&own.App().Services().analytics, analytics);
    EXPECT_TRUE(own.SaveDirectory().empty());
}

// The shipped campaign with bytes after a NUL in one of its files: the parser would stop at the NUL
// and take the file for whole.
TEST_F(GameSessionTest, ADesignerFileWithANulByteIsRefusedByName) {
    const std::filesystem::path source = std::filesystem::path(HORDE_SOURCE_DIR) / "assets";
    const std::filesystem::path copy = folder / "assets";
    std::filesystem::copy(source, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path damaged = copy / "scenes" / "Splash.json";
    // Append mode would create a missing file, and the test would then damage nothing that the
    // game ships.
    ASSERT_TRUE(std::filesystem::exists(damaged));
    // The original JSON stays whole in front of the NUL. The NUL is a one-character string because
    // a plain literal would be written as an empty C string. The temporary stream closes at the
    // end of the statement, so the bytes are on disk before the session reads them.
    std::ofstream(damaged, std::ios::binary | std::ios::app) << std::string(1, '\0') << R"({"more": "data"})";

    SessionOptions options = Options(folder / "save");
    options.assets = {copy};
    try {
        GameSession refused(std::move(options));
        ADD_FAILURE() << "a designer file with a NUL byte was accepted";
    } catch (const Engine::DataError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Splash.json"), std::string::npos) << message;
        EXPECT_NE(message.find("a NUL byte"), std::string::npos) << message;
    }
}
