#pragma once

#include "engine/platform/AnalyticsReporter.h"
#include "engine/platform/FileDescriptor.h"
#include "engine/platform/Log.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace Engine {

// Appends each event to a local file as one JSON object per line:
//   {"event":"LevelStart","parameters":{"level":1},"unixMs":1700000000000}
// The file and its folder are made on the first event. Each line goes out in one
// append, so an interrupted run leaves whole lines. A file that cannot be opened loses
// its events with a single warning; the game goes on.
class JsonLinesAnalytics final : public AnalyticsReporter {
public:
    static constexpr const char* DefaultFileName = "analytics.jsonl";
    // Milliseconds since 1970; replaceable so that tests see fixed times.
    using Clock = std::function<std::int64_t()>;

    JsonLinesAnalytics(std::filesystem::path file, Log& log);
    JsonLinesAnalytics(std::filesystem::path file, Log& log, Clock clock);

    void Report(std::string name, AnalyticsParameters parameters) override;

    const std::filesystem::path& FilePath() const { return _file; }

private:
    bool EnsureOpen();

    std::filesystem::path _file;
    Log& _log;
    Clock _clock;
    FileDescriptor _output; // opened on the first event
    bool _warned = false;
};

} // namespace Engine
