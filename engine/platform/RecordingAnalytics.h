/*
 * Appends each reported event to one vector in call order, so a test can run code against it and
 * then read the events back or count them by name.
 */
#pragma once

#include "engine/platform/AnalyticsReporter.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Keeps every event in order, for tests.
class RecordingAnalytics final : public AnalyticsReporter {
public:
    void Report(std::string name, AnalyticsParameters parameters) override {
        _events.push_back({std::move(name), std::move(parameters)});
    }

    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    std::size_t CountNamed(std::string_view name) const {
        return static_cast<std::size_t>(std::count_if(
            _events.begin(), _events.end(), [name](const AnalyticsEvent& event) { return event.name == name; }));
    }
    // Empties the list so that a test can drop its setup events; references into Events() to
    // single events become invalid.
    void Clear() { _events.clear(); }

private:
    std::vector<AnalyticsEvent> _events;
};

} // namespace Engine
