/*
 * Checks the console analytics by comparison: the same events go through the console reporter and
 * the desktop's file writer, both fed by clocks that start at the same value, and the resulting
 * lines must match one for one. A few lines are then parsed to pin down what the shared format
 * does with awkward values. The remaining tests cover a console that is absent or throws, and a
 * clock that can't be called.
 */
#include "engine/web/ConsoleAnalytics.h"

#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/TempDirectory.h"
#include "engine/platform/TestLog.h"

#include "BrowserStubs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

using Engine::AnalyticsParameters;
using Engine::ConsoleAnalytics;
using WebTest::ConsoleLogMode;
using WebTest::FakeConsoleLog;

namespace {

// Yields start, start + 1, start + 2 and so on. The counter lives inside the returned function, so
// two clocks made from one start run independently yet give the same sequence, which makes the
// timestamps of both writers comparable.
std::function<std::int64_t()> CountingClock(std::int64_t start) {
    return [next = start]() mutable { return next++; };
}

struct Event {
    std::string name;
    AnalyticsParameters parameters;
};

// Events chosen to strain a one-line JSON format: no parameters at all, line breaks and quotes in
// the name, multi-byte text, a byte that is not valid UTF-8, and a NaN, which JSON has no number
// for. The test reads the first and last entries by index, so a new event belongs between them
// only if those indices are adjusted.
std::vector<Event> AwkwardEvents() {
    return {
        {"LevelStart", {{"level", 1}}},
        {"LevelComplete", {}},
        {"Upgrade Melee at SceneLevel2 to : ", {{"value", 3}, {"ratio", 0.5}, {"from", "menu"}}},
        {"two\nlines \"quoted\"", {{"text", "升级\n"}, {"broken", "\xff"}, {"nan", std::nan("")}}},
    };
}

std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::istringstream text(ReadFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(ConsoleAnalytics, EachEventIsTheDesktopsLineInOneConsoleCall) {
    FakeConsoleLog console;
    ConsoleAnalytics analytics(CountingClock(1700000000000));
    for (const Event& event : AwkwardEvents()) {
        analytics.Report(event.name, event.parameters);
    }

    // The desktop's file, given the same events at the same times.
    TempDirectory folder;
    TestLog test;
    const std::filesystem::path file = folder.Path() / "analytics.jsonl";
    {
        // The inner block destroys the desktop writer before its file is read, so the comparison
        // doesn't depend on when the writer flushes.
        Engine::JsonLinesAnalytics desktop(file, test.log, CountingClock(1700000000000));
        for (const Event& event : AwkwardEvents()) {
            desktop.Report(event.name, event.parameters);
        }
    }
    const std::vector<std::string> desktopLines = FileLines(file);

    const nlohmann::json calls = console.Calls();
    ASSERT_EQ(calls.size(), desktopLines.size()) << calls.dump();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(desktopLines[i]);
        // One argument per call: the console gets a finished string, not an object to format by
        // itself.
        ASSERT_EQ(calls[i].size(), 1u) << calls[i].dump();
        const std::string line = calls[i][0].get<std::string>();
        EXPECT_EQ(line, desktopLines[i]);
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    const nlohmann::json first = nlohmann::json::parse(calls[0][0].get<std::string>());
    EXPECT_EQ(first,
              (nlohmann::json{{"event", "LevelStart"}, {"parameters", {{"level", 1}}}, {"unixMs", 1700000000000}}));
    const nlohmann::json awkward = nlohmann::json::parse(calls[3][0].get<std::string>());
    EXPECT_EQ(awkward["event"], "two\nlines \"quoted\"");
    EXPECT_EQ(awkward["parameters"]["text"], "升级\n");
    // Only the type is checked, since the text that replaces the bad byte is already compared with
    // the desktop's line above.
    EXPECT_TRUE(awkward["parameters"]["broken"].is_string());
    EXPECT_TRUE(awkward["parameters"]["nan"].is_null());
}

TEST(ConsoleAnalytics, WithoutAConsoleEventsAreDroppedQuietly) {
    for (const ConsoleLogMode mode : {ConsoleLogMode::Absent, ConsoleLogMode::Throws}) {
        SCOPED_TRACE(static_cast<int>(mode));
        FakeConsoleLog console(mode);
        ConsoleAnalytics analytics(CountingClock(0));
        EXPECT_NO_THROW(analytics.Report("LevelStart", {{"level", 1}}));
    }
}

TEST(ConsoleAnalytics, AnEmptyClockIsRefused) {
    EXPECT_THROW(ConsoleAnalytics(ConsoleAnalytics::Clock{}), std::invalid_argument);
}
