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

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::istringstream text(ReadFile(file));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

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
        EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
        analytics.Report("LevelStart", {{"level", 1}});
        analytics.Report("LevelComplete", {});
        analytics.Report("Upgrade Melee at SceneLevel2 to : ", {{"value", 3}, {"ratio", 0.5}, {"from", "menu"}});
    }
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
    EXPECT_TRUE(lines[2]["parameters"]["value"].is_number_integer());
    EXPECT_TRUE(test.lines.Lines().empty());
}

TEST(JsonLinesAnalytics, ALaterRunAppendsToTheSameFile) {
    TempDirectory folder;
    TestLog test;
    const std::filesystem::path file = folder.Path() / "analytics.jsonl";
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
    WriteFile(blocked, "a file, not a folder");
    JsonLinesAnalytics analytics(blocked / "analytics.jsonl", test.log);
    analytics.Report("LevelStart", {{"level", 1}});
    analytics.Report("LevelComplete", {});
    ASSERT_EQ(test.lines.Lines().size(), 1u);
    EXPECT_EQ(test.lines.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(test.lines.Lines()[0].text.find("analytics.jsonl"), std::string::npos);
}

TEST(RecordingAnalytics, KeepsEventsInOrder) {
    Engine::RecordingAnalytics analytics;
    Engine::AnalyticsReporter& reporter = analytics;
    reporter.Report("LevelStart", {{"level", 1}});
    reporter.Report("LevelComplete");
    reporter.Report("LevelStart", {{"level", 2}});
    const std::vector<Engine::AnalyticsEvent> expected = {
        {"LevelStart", {{"level", 1}}}, {"LevelComplete", {}}, {"LevelStart", {{"level", 2}}}};
    EXPECT_EQ(analytics.Events(), expected);
    EXPECT_EQ(analytics.CountNamed("LevelStart"), 2u);
}
