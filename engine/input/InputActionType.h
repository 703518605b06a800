#pragma once

#include "engine/input/NameMatch.h"

#include <optional>
#include <string_view>

namespace Engine {

// How an action turns its controls into phases:
//   Button       started when actuated, performed when the press point is reached, canceled when let go;
//   Value        started and performed when actuated, performed again on every change, canceled at zero;
//   PassThrough  performed on every change of any bound control, never started or canceled.
enum class InputActionType { Button, Value, PassThrough };

inline std::optional<InputActionType> InputActionTypeFromName(std::string_view name) {
    if (SameIgnoringCase(name, "Button")) {
        return InputActionType::Button;
    }
    if (SameIgnoringCase(name, "Value")) {
        return InputActionType::Value;
    }
    if (SameIgnoringCase(name, "PassThrough")) {
        return InputActionType::PassThrough;
    }
    return std::nullopt;
}

} // namespace Engine
