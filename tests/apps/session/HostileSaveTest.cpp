// The real campaign started on saves that an attacker or an unlucky player left behind: every one
// starts the game and plays a level, through each backend the game saves with.
#include "apps/session/Autoplay.h"
#include "apps/session/GameSession.h"
#include "engine/platform/FileSaveBackend.h"
#include "engine/platform/HostileSaves.h"
#include "engine/platform/RecordingLogSink.h"
#include "engine/platform/TempDirectory.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/BrowserStubs.h"
#include "engine/web/LocalStorageSaveBackend.h"
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Where the save of one start lives: a folder of its own and, in the browser build, a local storage
// of its own.
struct SavePlace {
    TempDirectory folder;
#ifdef __EMSCRIPTEN__
    WebTest::FakeLocalStorage storage;
#endif
};

// Where a save lives before the game starts and where a damaged one is set aside.
struct SaveBackendKind {
    // Goes into the failure trace, to tell which backend a failing case ran on.
    const char* name;
    bool browser; // a place that holds only what a browser string can: valid UTF-8
    // Puts the save text in place, returns the session's backend maker (null: the save file).
    std::function<SessionOptions::Maker<Engine::ISaveBackend>(SavePlace&, const std::string&)> put;
    // Gives the text of the first save set aside, or nothing if none was.
    std::function<std::optional<std::string>(const SavePlace&)> setAside;
};

// The save file is there in every build, local storage only in the Emscripten one. Each test loops
// over this list, so a new backend added here is covered by all of them.
std::vector<SaveBackendKind> Kinds() {
    std::vector<SaveBackendKind> kinds{
        {"save file", false,
         [](SavePlace& place, const std::string& text) {
             WriteFile(place.folder.Path() / Engine::FileSaveBackend::FileName, text);
             // An empty maker leaves the session to make its own file backend in the save
             // directory, where the text was just written.
             return SessionOptions::Maker<Engine::ISaveBackend>();
         },
         [](const SavePlace& place) -> std::optional<std::string> {
             // The number is 1 because every start has a new place, with no earlier damaged save
             // in it.
             const std::filesystem::path aside = place.folder.Path() / "save.json.damaged-1";
             return std::filesystem::exists(aside) ? std::optional<std::string>(ReadFile(aside)) : std::nullopt;
         }},
    };
#ifdef __EMSCRIPTEN__
    kinds.push_back({"local storage", true,
                     [](SavePlace& place, const std::string& text) {
                         // Stored under the backend's default key, which is the one it reads when
                         // made with the log alone.
                         place.storage.Put(Engine::LocalStorageSaveBackend::DefaultKey, text);
                         return SessionOptions::Maker<Engine::ISaveBackend>(
                             [](Engine::Log& log) { return std::make_unique<Engine::LocalStorageSaveBackend>(log); });
                     },
                     [](const SavePlace& place) -> std::optional<std::string> {
                         const auto items = place.storage.Items();
                         const auto aside = items.find("horde.save.damaged-1");
                         return aside != items.end() ? std::optional<std::string>(aside->second) : std::nullopt;
                     }});
#endif
    return kinds;
}

// One start of the shipped campaign on a save, with its log kept.
class StartedGame {
public:
    // The save text is put in place before the session is made, because the session reads it while
    // starting. Warnings about a damaged save are therefore in the log when this constructor
    // returns.
    StartedGame(const SaveBackendKind& kind, const std::string& text) {
        SessionOptions options;
        options.assets = {std::filesystem::path(HORDE_SOURCE_DIR) / "assets"};
        options.saveDirectory = place.folder.Path();
        options.saveBackend = kind.put(place, text);
        auto sink = std::make_unique<Engine::RecordingLogSink>();
        // The session takes over the sink, so this pointer is good only while the session lives.
        log = sink.get();
        options.logSink = std::move(sink);
        session = std::make_unique<GameSession>(std::move(options));
    }

    // Counts everything from warning level upwards, so a test that expects one warning or none
    // also fails on an error line.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        for (const auto& line : log->Lines()) {
            if (line.level >= Engine::LogLevel::Warning) {
                warnings.push_back(line.text);
            }
        }
        return warnings;
    }

    // Declared before the session and so destroyed after it: the folder and the storage are still
    // there while the session shuts down.
    SavePlace place;
    const Engine::RecordingLogSink* log = nullptr;
    std::unique_ptr<GameSession> session;
};

// Wraps entries already joined with commas into a whole save text of version 1.
std::string Save(const std::string& entries) { return R"({"version": 1, "entries": {)" + entries + "}}"; }

// For "Level" and 2 it gives "Level": {"type": "int", "value": 2}. The key is written as it is,
// without escaping.
std::string IntEntry(const char* key, std::int64_t value) {
    return "\"" + std::string(key) + R"(": {"type": "int", "value": )" + std::to_string(value) + "}";
}

// Writes the three levels unchecked, so that values outside the game's range reach the loader.
std::string Upgrades(std::int64_t melee, std::int64_t range, std::int64_t mutant) {
    return R"("Upgrades": {"type": "intMap", "value": {"Melee": )" + std::to_string(melee) + R"(, "Range": )" +
           std::to_string(range) + R"(, "Mutant": )" + std::to_string(mutant) + "}}";
}

const std::string FinishedTutorial = R"("Tutorial": {"type": "bool", "value": true})";

} // namespace

TEST(HostileSave, EachIsSetAsideWithOneWarningAndTheGameStartsFromDefaultsAndPlays) {
    for (const SaveBackendKind& kind : Kinds()) {
        for (const HostileSaves::Case& hostile : HostileSaves::All()) {
            // Some texts cannot be held in a browser string, so they could never be found in local
            // storage.
            if (!hostile.inBrowser && kind.browser) {
                continue;
            }
            SCOPED_TRACE(std::string(kind.name) + ": " + hostile.name);
            StartedGame game(kind, hostile.text);
            // Read before the level is played, so the count covers the start alone.
            const std::vector<std::string> warnings = game.Warnings();
            // An assertion, since the lines below read the first warning.
            ASSERT_EQ(warnings.size(), 1u);
            // The failure text is cut to 400 characters, as a warning could quote a very long
            // save.
            EXPECT_NE(warnings[0].find(hostile.reason), std::string::npos) << warnings[0].substr(0, 400);
            EXPECT_NE(warnings[0].find("set aside as"), std::string::npos) << warnings[0].substr(0, 400);
            EXPECT_LE(warnings[0].size(), HostileSaves::LongestWarning);
            // An empty optional never equals a string, so this checks both that the copy exists
            // and that its text is unchanged.
            EXPECT_EQ(kind.setAside(game.place), hostile.text) << "the damaged save is kept as it was";

            Autoplay player(*game.session);
            const LevelRecord record = player.PlayLevel();
            EXPECT_EQ(record.level, 1) << "a fresh start plays the first level";
            EXPECT_TRUE(record.won);
            // The default of -1 keeps a missing entry from passing for a saved level.
            EXPECT_EQ(game.session->Saves().GetInt("Level", -1), 1) << "and the new progress is kept";
        }
    }
}

// Levels are held to 1 to 3, each by itself: 0, 2, 1 becomes 1, 2, 1, and the lowest 32-bit value
// becomes 1 while the highest becomes 3. Only the bad levels change; the rest of the map and the
// other entries stay.
TEST(HostileSave, UpgradeLevelsTheGameCannotShowAreBroughtIntoRangeAndTheRestIsKept) {
    constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Highest = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::int64_t melee, range, mutant;
        Engine::SaveIntMap expected; // the designer maximum is 3 for every type
    };
    const Case cases[] = {
        {"level 0", 0, 2, 1, {{"Melee", 1}, {"Range", 2}, {"Mutant", 1}}},
        {"a negative level", 1, -7, 2, {{"Melee", 1}, {"Range", 1}, {"Mutant", 2}}},
        {"above the designer maximum", 2, 1, 4, {{"Melee", 2}, {"Range", 1}, {"Mutant", 3}}},
        {"the 32-bit extremes", Lowest, Highest, 3, {{"Melee", 1}, {"Range", 3}, {"Mutant", 3}}},
    };
    for (const SaveBackendKind& kind : Kinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            StartedGame game(kind, Save(FinishedTutorial + ", " + IntEntry("Level", 2) + ", " + IntEntry("Money", 7) +
                                        ", " + Upgrades(c.melee, c.range, c.mutant)));
            Autoplay player(*game.session);
            const LevelRecord record = player.PlayLevel(); // the game scene loads the levels
            // The saved number is the last level won, so a save with 2 goes on with level 3.
            EXPECT_EQ(record.level, 3) << "the saved level is kept";

            const std::vector<std::string> warnings = game.Warnings();
            // One warning for the whole map, even in the last case, where two of its levels are
            // out of range. It is read after play because the levels are loaded with the game
            // scene.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("\"Upgrades\""), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("brought into range"), std::string::npos) << warnings[0];
            EXPECT_FALSE(kind.setAside(game.place)) << "one bad key does not cost the whole save";
            Engine::SaveStore& saves = game.session->Saves();
            // Compared after the level, so it also relies on the player buying no upgrade on the
            // way.
            EXPECT_EQ(saves.GetIntMap("Upgrades"), c.expected);
            EXPECT_TRUE(saves.GetBool("Tutorial", false)) << "and so is the tutorial";
        }
    }
}

// The balance starts at 2147483646, one below the highest 32-bit value. A payout of 2 or more
// would pass the limit, so the sum has to stop at 2147483647 and not wrap round or reset.
TEST(HostileSave, APayoutOnABalanceNearTheLimitEndsAtTheLimitNotAtZero) {
    constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();
    for (const SaveBackendKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // Every upgrade bought already: nothing in the shop takes the balance down first.
        // The first level pays more than the one coin of headroom.
        StartedGame game(kind,
                         Save(FinishedTutorial + ", " + IntEntry("Money", Highest - 1) + ", " + Upgrades(3, 3, 3)));
        Autoplay player(*game.session);
        EXPECT_TRUE(player.PlayLevel().won);
        // The exact limit is expected: a payout that was dropped would leave the balance one
        // lower.
        EXPECT_EQ(game.session->Saves().GetInt("Money", 0), Highest);
        // Upgrades at 3 are within range and reaching the limit is no fault of the save, so the
        // log stays quiet.
        EXPECT_TRUE(game.Warnings().empty());
    }
}
