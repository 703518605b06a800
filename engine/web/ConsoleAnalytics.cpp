/*
 * Formats each event as one line, stamped with the clock's current time, and hands it to the
 * browser's console through a small JavaScript function.
 */
#include "engine/web/ConsoleAnalytics.h"

#include "engine/platform/AnalyticsLine.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h> // what em_js.h uses without including it

#include <stdexcept>
#include <string>

// clang-format off
EM_JS(void, HordeWebConsoleLog, (const char* text, int length), {
    try {
        if (typeof console === "undefined" || console === null || typeof console.log !== "function") return;
        console.log(UTF8ToString(text, length));
    } catch (ignored) {
    }
});
// clang-format on

namespace Engine {

ConsoleAnalytics::ConsoleAnalytics() : ConsoleAnalytics(AnalyticsLine::UnixMilliseconds) {}

ConsoleAnalytics::ConsoleAnalytics(Clock clock) : _clock(std::move(clock)) {
    // Calling an empty std::function throws, so it is refused here rather than at the first
    // report.
    if (!_clock) {
        throw std::invalid_argument("ConsoleAnalytics: the clock must not be empty");
    }
}

void ConsoleAnalytics::Report(std::string name, AnalyticsParameters parameters) {
    const std::string line = AnalyticsLine::Format(name, parameters, _clock());
    // The length goes along because JavaScript sees only an address in the module's memory.
    HordeWebConsoleLog(line.data(), static_cast<int>(line.size()));
}

} // namespace Engine
