#include "engine/platform/JsonLinesAnalytics.h"

#include <fcntl.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <system_error>

namespace Engine {

namespace {

std::int64_t SystemMilliseconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

// Not-a-number and infinities have no JSON form and come out as null.
nlohmann::json EncodeParameters(const AnalyticsParameters& parameters) {
    nlohmann::json encoded = nlohmann::json::object();
    for (const auto& [name, value] : parameters) {
        encoded[name] = std::visit([](const auto& held) { return nlohmann::json(held); }, value);
    }
    return encoded;
}

} // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Log& log)
    : JsonLinesAnalytics(std::move(file), log, SystemMilliseconds) {}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Log& log, Clock clock)
    : _file(std::move(file)), _log(log), _clock(std::move(clock)) {}

void JsonLinesAnalytics::Report(std::string name, AnalyticsParameters parameters) {
    if (!EnsureOpen()) {
        return;
    }
    const nlohmann::json line = {
        {"event", std::move(name)}, {"parameters", EncodeParameters(parameters)}, {"unixMs", _clock()}};
    // Text that is not UTF-8 is replaced rather than lost or thrown at the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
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
