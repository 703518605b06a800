#pragma once

#include <map>
#include <string>
#include <variant>

namespace Engine {

// A parameter of an analytics event: a whole number, a real number or a text.
using AnalyticsValue = std::variant<int, double, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};

} // namespace Engine
