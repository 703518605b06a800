/*
 * Copies each written line, with its level, into a vector that tests read back whole or count by
 * level.
 */
#pragma once

#include "engine/platform/LogSink.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

// Keeps every line it is given, for tests to inspect.
class RecordingLogSink final : public LogSink {
public:
    struct Line {
        LogLevel level = LogLevel::Info;
        std::string text;
    };

    // The text is copied into a string because the view may point at a buffer that is gone once
    // the call returns.
    void Write(LogLevel level, std::string_view text) override { _lines.push_back({level, std::string(text)}); }

    const std::vector<Line>& Lines() const { return _lines; }
    std::size_t CountAt(LogLevel level) const {
        return static_cast<std::size_t>(
            std::count_if(_lines.begin(), _lines.end(), [level](const Line& line) { return line.level == level; }));
    }
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
};

} // namespace Engine
