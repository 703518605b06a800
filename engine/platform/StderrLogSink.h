#pragma once

#include "engine/platform/LogSink.h"

namespace Engine {

// Writes "[Level] text" lines to the standard error stream (the browser console on the web).
class StderrLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

} // namespace Engine
