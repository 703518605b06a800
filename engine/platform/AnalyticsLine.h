#pragma once

#include "engine/platform/AnalyticsEvent.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// One analytics event as the single line of JSON that every local record of events
// keeps (the desktop's file, the browser's console), so that one reader serves both:
//   {"event":"LevelStart","parameters":{"level":1},"unixMs":1700000000000}
// Text that is not UTF-8 is replaced rather than lost or thrown at the game;
// not-a-number and infinities have no JSON form and come out as null.
class AnalyticsLine {
public:
    // Without the line break: the file adds one, the console makes its own.
    static std::string Format(std::string_view name, const AnalyticsParameters& parameters, std::int64_t unixMs);
    // Milliseconds since 1970 by the system clock, the default time of an event.
    static std::int64_t UnixMilliseconds();
};

} // namespace Engine
