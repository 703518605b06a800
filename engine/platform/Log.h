#pragma once

#include "engine/platform/LogLevel.h"
#include "engine/platform/LogSink.h"

#include <memory>
#include <string_view>

namespace Engine {

// The debug log. The engine owns one and hands it to whoever needs it; lines below
// the minimum level are dropped before they reach the sink.
class Log {
public:
    Log(); // writes to stderr
    explicit Log(std::unique_ptr<LogSink> sink);

    void Write(LogLevel level, std::string_view text);
    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    void SetMinimumLevel(LogLevel level) { _minimumLevel = level; }
    LogLevel MinimumLevel() const { return _minimumLevel; }

private:
    std::unique_ptr<LogSink> _sink;
    LogLevel _minimumLevel = LogLevel::Debug;
};

} // namespace Engine
