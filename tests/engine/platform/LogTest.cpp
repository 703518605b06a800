/*
 * Checks which lines a Log passes to its sink, and how the stderr sink prints them. The Log tests
 * read lines back through the recording sink in TestLog, while the stderr test calls its sink
 * directly and captures the stream.
 */
#include "engine/platform/Log.h"
#include "engine/platform/RecordingLogSink.h"
#include "engine/platform/StderrLogSink.h"

#include "TestLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::Log;
using Engine::LogLevel;

TEST(Log, HelpersWriteTheirLevelInOrder) {
    TestLog test;
    test.log.Debug("d");
    test.log.Info("i");
    test.log.Warning("w");
    test.log.Error("e");
    test.log.Write(LogLevel::Warning, "direct");

    const auto& lines = test.lines.Lines();
    ASSERT_EQ(lines.size(), 5u);
    const LogLevel levels[] = {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Warning};
    const char* texts[] = {"d", "i", "w", "e", "direct"};
    // The size check above stops the test on any other count, which keeps i inside both
    // five-element arrays.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, levels[i]) << i;
        EXPECT_EQ(lines[i].text, texts[i]) << i;
    }
    EXPECT_EQ(test.lines.CountAt(LogLevel::Warning), 2u);
}

// The minimum is inclusive: with Warning set, a warning still passes and only Debug and Info are
// dropped.
TEST(Log, MinimumLevelDropsLowerLines) {
    TestLog test;
    test.log.SetMinimumLevel(LogLevel::Warning);
    test.log.Debug("dropped");
    test.log.Info("dropped");
    test.log.Warning("kept");
    test.log.Error("kept too");
    ASSERT_EQ(test.lines.Lines().size(), 2u);
    EXPECT_EQ(test.lines.Lines()[0].text, "kept");
    EXPECT_EQ(test.lines.Lines()[1].level, LogLevel::Error);
}

TEST(Log, RefusesANullSink) { EXPECT_THROW(Log(std::unique_ptr<Engine::LogSink>()), std::invalid_argument); }

TEST(StderrLogSink, WritesOneLabelledLinePerCall) {
    // Capture has to start before the first write, and fetching the text ends it.
    testing::internal::CaptureStderr();
    Engine::StderrLogSink sink;
    sink.Write(LogLevel::Warning, "Save file damaged");
    sink.Write(LogLevel::Debug, "target 3");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Warning] Save file damaged\n[Debug] target 3\n");
}
