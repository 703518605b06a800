#pragma once

#include "engine/platform/AnalyticsEvent.h"

#include <string>

namespace Engine {

// Receives the game's analytics events. Every implementation keeps them on this
// machine; nothing is ever sent anywhere. Reporting never fails the caller.
class AnalyticsReporter {
public:
    virtual ~AnalyticsReporter() = default;
    virtual void Report(std::string name, AnalyticsParameters parameters = {}) = 0;
};

} // namespace Engine
