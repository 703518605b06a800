#pragma once

#include "engine/platform/AnalyticsReporter.h"

namespace Engine {

// Forgets every event.
class NullAnalytics final : public AnalyticsReporter {
public:
    void Report(std::string, AnalyticsParameters) override {}
};

} // namespace Engine
