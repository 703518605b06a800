#pragma once

#include "engine/platform/AnalyticsReporter.h"

#include <cstdint>
#include <functional>

namespace Engine {

// Writes each event to the browser's console (console.log) as the same one-line JSON
// object the desktop appends to its file (see AnalyticsLine); nothing leaves the
// machine. Without a console the events are dropped.
class ConsoleAnalytics final : public AnalyticsReporter {
public:
    // Milliseconds since 1970; replaceable so that tests see fixed times.
    using Clock = std::function<std::int64_t()>;

    ConsoleAnalytics();
    explicit ConsoleAnalytics(Clock clock);

    void Report(std::string name, AnalyticsParameters parameters) override;

private:
    Clock _clock;
};

} // namespace Engine
