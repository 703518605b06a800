#pragma once

#include "engine/platform/AnalyticsReporter.h"
#include "engine/platform/FileDescriptor.h"
#include "engine/platform/Log.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Engine {

// Appends each event to a local file as one JSON object per line:
//   {"event":"LevelStart","parameters":{"level":1},"unixMs":1700000000000}
// The file and its folder are made on the first event. Each line goes out in one
// append, so an interrupted run leaves whole lines. A file that cannot be opened loses
// its events with a single warning; the game goes on.
//
// The file never grows past its size cap: the line that would cross it first moves the file
// to "<name>.1" (replacing an older one), so at most twice the cap is ever kept.
class JsonLinesAnalytics final : public AnalyticsReporter {
public:
    static constexpr const char* DefaultFileName = "analytics.jsonl";
    static constexpr std::uintmax_t DefaultMaxBytes = 1024 * 1024;
    // Milliseconds since 1970; replaceable so that tests see fixed times.
    using Clock = std::function<std::int64_t()>;

    JsonLinesAnalytics(std::filesystem::path file, Log& log);
    JsonLinesAnalytics(std::filesystem::path file, Log& log, Clock clock, std::uintmax_t maxBytes = DefaultMaxBytes);

    void Report(std::string name, AnalyticsParameters parameters) override;

    const std::filesystem::path& FilePath() const { return _file; }
    std::filesystem::path RotatedPath() const;

private:
    bool EnsureOpen();
    void RotateBefore(std::size_t lineBytes);
    void WarnOnce(const std::string& text);

    std::filesystem::path _file;
    Log& _log;
    Clock _clock;
    std::uintmax_t _maxBytes;
    FileDescriptor _output;   // opened on the first event
    std::uintmax_t _size = 0; // of the open file
    bool _warned = false;
};

} // namespace Engine
