#pragma once

#include <string_view>

namespace Engine {

// How much a log line matters, from development chatter to failures.
enum class LogLevel { Debug, Info, Warning, Error };

constexpr std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "Debug";
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    }
    return "Unknown";
}

} // namespace Engine
