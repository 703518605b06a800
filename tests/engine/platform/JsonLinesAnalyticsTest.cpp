/*
 * Runs the analytics reporters and checks what they leave behind. The file tests point a reporter
 * at a temporary folder, give it a TestLog and usually a clock that counts up from a known number,
 * report events, then parse the file back line by line. The log is the second output under test:
 * good writes must leave it empty, and a file that cannot be written must show up there. The
 * recording reporter keeps its events in memory, so its test needs no folder.
 */
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/NullAnalytics.h"
#include "engine/platform/RecordingAnalytics.h"

#include "TempDirectory.h"
#include "TestLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

using Engine::AnalyticsParameters;
using Engine::JsonLinesAnalytics;
using Engine::LogLevel;

namespace {

// Parsing throws on a line that is not one whole JSON value, so a torn or blank line fails the
// calling test. A missing file reads as empty text and gives no lines.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::istringstream text(ReadFile(file));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// The count lives inside the returned lambda, hence mutable. A start of 1000 gives 1000, then
// 1001, so a test can tell which event took which reading.
JsonLinesAnalytics::Clock CountingClock(std::int64_t start) {
    return [next = start]() mutable { return next++; };
}

} // namespace

TEST(JsonLinesAnalytics, AppendsOneObjectPerEventInAFolderMadeOnDemand) {
    TempDirectory folder;
    TestLog test;
    const std::filesystem::path file = folder.Path() / "data" / JsonLinesAnalytics::DefaultFileName;
    {
        JsonLinesAnalytics analytics(file, test.log, CountingClock(1000));
        // Constructing the reporter must not touch the disk; the folder appears only once
        // something is reported.
        EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
        analytics.Report("LevelStart", {{"level", 1}});
        analytics.Report("LevelComplete", {});
        analytics.Report("Upgrade Melee at SceneLevel2 to : ", {{"value", 3}, {"ratio", 0.5}, {"from", "menu"}});
    }
    // JSON objects compare without regard to key order, so this pins the content and not the
    // layout of a line. The empty parameters need json::object(), because a bare {} would be null.
    const std::vector<nlohmann::json> expected = {
        {{"event", "LevelStart"}, {"parameters", {{"level", 1}}}, {"unixMs", 1000}},
        {{"event", "LevelComplete"}, {"parameters", nlohmann::json::object()}, {"unixMs", 1001}},
        {{"event", "Upgrade Melee at SceneLevel2 to : "},
         {"parameters", {{"value", 3}, {"ratio", 0.5}, {"from", "menu"}}},
         {"unixMs", 1002}},
    };
    const std::vector<nlohmann::json> lines = ReadLines(file);
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(lines.size(), 3u);
    // The comparison above would also accept 3.0 for 3, so the integer type is checked separately.
    EXPECT_TRUE(lines[2]["parameters"]["value"].is_number_integer());
    EXPECT_TRUE(test.lines.Lines().empty());
}

TEST(JsonLinesAnalytics, ALaterRunAppendsToTheSameFile) {
    TempDirectory folder;
    TestLog test;
    const std::filesystem::path file = folder.Path() / "analytics.jsonl";
    // The reporter is a temporary that is gone at the end of the statement, so the next line acts
    // as a second run that finds an existing file.
    JsonLinesAnalytics(file, test.log, CountingClock(1)).Report("MainMenu", {});
    JsonLinesAnalytics(file, test.log, CountingClock(50)).Report("LevelStart", {{"level", 2}});
    const std::vector<nlohmann::json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "MainMenu");
    EXPECT_EQ(lines[1]["unixMs"], 50);
}

TEST(JsonLinesAnalytics, AwkwardTextStaysOnOneLine) {
    TempDirectory folder;
    TestLog test;
    const std::filesystem::path file = folder.Path() / "analytics.jsonl";
    {
        JsonLinesAnalytics analytics(file, test.log, CountingClock(0));
        // A raw newline would split the record in two, 0xff is not valid UTF-8, and JSON has no
        // NaN. The event must still come out as one line that parses, with the bad text as some
        // string and NaN as null.
        analytics.Report("two\nlines \"quoted\"", {{"text", "升级\n"}, {"broken", "\xff"}, {"nan", std::nan("")}});
    }
    const std::vector<nlohmann::json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "two\nlines \"quoted\"");
    EXPECT_EQ(lines[0]["parameters"]["text"], "升级\n");
    EXPECT_TRUE(lines[0]["parameters"]["broken"].is_string());
    EXPECT_TRUE(lines[0]["parameters"]["nan"].is_null());
}

TEST(JsonLinesAnalytics, AnUnwritableFileWarnsOnceAndDropsEvents) {
    TempDirectory folder;
    TestLog test;
    const std::filesystem::path blocked = folder.Path() / "blocked";
    // An ordinary file sits where the parent folder would have to be, so the folder cannot be made
    // whatever rights the test runs with.
    WriteFile(blocked, "a file, not a folder");
    JsonLinesAnalytics analytics(blocked / "analytics.jsonl", test.log);
    analytics.Report("LevelStart", {{"level", 1}});
    analytics.Report("LevelComplete", {});
    // Two events were dropped but only one warning is expected, so a lasting failure does not
    // flood the log.
    ASSERT_EQ(test.lines.Lines().size(), 1u);
    EXPECT_EQ(test.lines.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(test.lines.Lines()[0].text.find("analytics.jsonl"), std::string::npos);
}

TEST(RecordingAnalytics, KeepsEventsInOrder) {
    Engine::RecordingAnalytics analytics;
    Engine::AnalyticsReporter& reporter = analytics;
    reporter.Report("LevelStart", {{"level", 1}});
    // Leaving the parameters out must record the same event as passing an empty list.
    reporter.Report("LevelComplete");
    reporter.Report("LevelStart", {{"level", 2}});
    const std::vector<Engine::AnalyticsEvent> expected = {
        {"LevelStart", {{"level", 1}}}, {"LevelComplete", {}}, {"LevelStart", {{"level", 2}}}};
    EXPECT_EQ(analytics.Events(), expected);
    EXPECT_EQ(analytics.CountNamed("LevelStart"), 2u);
}

// Five runs of 300 events number the levels 0 to 1499 without a break. The clock restarts at 0 in
// each run, so the level, not the time, shows the order.
TEST(JsonLinesAnalytics, TheFileStaysUnderItsCapWithOneRotatedFileAcrossRuns) {
    TempDirectory folder;
    TestLog test;
    const std::filesystem::path file = folder.Path() / "analytics.jsonl";
    const std::filesystem::path rotated = folder.Path() / "analytics.jsonl.1";
    constexpr std::uintmax_t Cap = 1000;
    int reported = 0;
    // Several runs, as the game makes them, each a few hundred levels long.
    for (int run = 0; run < 5; ++run) {
        JsonLinesAnalytics analytics(file, test.log, CountingClock(0), Cap);
        EXPECT_EQ(analytics.RotatedPath(), rotated);
        for (int level = 0; level < 300; ++level) {
            analytics.Report("LevelComplete", {{"level", reported++}});
            // Checked after each event, since a file that overshoots and is rotated on the next
            // report would look fine at the end.
            ASSERT_LE(std::filesystem::file_size(file), Cap) << "after event " << reported;
        }
    }
    ASSERT_TRUE(std::filesystem::exists(rotated));
    EXPECT_LE(std::filesystem::file_size(rotated), Cap);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2) << "one rotated file only";
    // Whole lines on both sides of the cut, and the newest events in order at the end.
    const std::vector<nlohmann::json> older = ReadLines(rotated);
    const std::vector<nlohmann::json> newer = ReadLines(file);
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    // If the rotated file ends with level n, the current one must start with n + 1: nothing is
    // lost or written twice at the cut.
    EXPECT_EQ(older.back()["parameters"]["level"].get<int>() + 1, newer.front()["parameters"]["level"].get<int>());
    EXPECT_EQ(newer.back()["parameters"]["level"], reported - 1);
    EXPECT_TRUE(test.lines.Lines().empty());
}

TEST(JsonLinesAnalytics, ALineLongerThanTheCapStillGoesOutInAFileOfItsOwn) {
    TempDirectory folder;
    TestLog test;
    const std::filesystem::path file = folder.Path() / "analytics.jsonl";
    // A cap of 10 bytes is shorter than either line. The first is written all the same, and the
    // second moves it to the rotated file instead of joining it.
    JsonLinesAnalytics analytics(file, test.log, CountingClock(0), 10);
    analytics.Report("First", {});
    analytics.Report("Second", {});
    ASSERT_EQ(ReadLines(file).size(), 1u);
    EXPECT_EQ(ReadLines(file)[0]["event"], "Second");
    EXPECT_EQ(ReadLines(analytics.RotatedPath())[0]["event"], "First");
}
