#include "engine/platform/JsonLinesAnalytics.h"

#include "engine/platform/AnalyticsLine.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

namespace Engine {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Log& log)
    : JsonLinesAnalytics(std::move(file), log, AnalyticsLine::UnixMilliseconds) {}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Log& log, Clock clock)
    : _file(std::move(file)), _log(log), _clock(std::move(clock)) {}

void JsonLinesAnalytics::Report(std::string name, AnalyticsParameters parameters) {
    if (!EnsureOpen()) {
        return;
    }
    const std::string text = AnalyticsLine::Format(name, parameters, _clock()) + "\n";
    if (!_output.WriteAll(text) && !_warned) {
        _warned = true;
        _log.Warning("Analytics: cannot append to " + _file.string() + ": " +
                     std::error_code(errno, std::generic_category()).message());
    }
}

bool JsonLinesAnalytics::EnsureOpen() {
    if (_output.IsOpen()) {
        return true;
    }
    std::error_code error;
    if (_file.has_parent_path()) {
        std::filesystem::create_directories(_file.parent_path(), error);
    }
    if (!error) {
        _output = FileDescriptor(::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
        if (!_output.IsOpen()) {
            error = std::error_code(errno, std::generic_category());
        }
    }
    if (!_output.IsOpen() && !_warned) {
        _warned = true;
        _log.Warning("Analytics: cannot open " + _file.string() + ": " + error.message() + "; events are dropped");
    }
    return _output.IsOpen();
}

} // namespace Engine
