/*
 * Builds one JSON object per event, giving each parameter the JSON type its variant holds, and
 * reads the system clock for callers that need a time.
 */
#include "engine/platform/AnalyticsLine.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace Engine {

namespace {

nlohmann::json EncodeParameters(const AnalyticsParameters& parameters) {
    // An explicit object, because a default json value is null and an event without parameters
    // would then carry null instead of {}.
    nlohmann::json encoded = nlohmann::json::object();
    for (const auto& [name, value] : parameters) {
        encoded[name] = std::visit([](const auto& held) { return nlohmann::json(held); }, value);
    }
    return encoded;
}

} // namespace

std::string AnalyticsLine::Format(std::string_view name, const AnalyticsParameters& parameters, std::int64_t unixMs) {
    const nlohmann::json line = {{"event", name}, {"parameters", EncodeParameters(parameters)}, {"unixMs", unixMs}};
    // Indent -1 keeps the object on one line, and JSON escapes line breaks inside text.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::int64_t AnalyticsLine::UnixMilliseconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

} // namespace Engine
