#pragma once

#include "engine/platform/LogLevel.h"

#include <string_view>

namespace Engine {

// Where log lines end up. One call is one line.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

} // namespace Engine
