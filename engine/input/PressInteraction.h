#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// The "Press" interaction of an action: when a press and a release count.
//   PressOnly (behavior=0, the default): started and performed on the press, canceled on the release.
//   ReleaseOnly (behavior=1): started on the press, performed on the release.
//   PressAndRelease (behavior=2): started and performed on the press, performed again on the release.
// A press is the action's actuation reaching pressPoint (default 0.5); a release is it falling back.
struct PressInteraction {
    enum class Behavior { PressOnly = 0, ReleaseOnly = 1, PressAndRelease = 2 };

    Behavior behavior = Behavior::PressOnly;
    float pressPoint = 0.5f;

    // Reads an action's "interactions" text: "" (none), "Press", "Press(behavior=2)",
    // "Press(pressPoint=0.3,behavior=1)". Throws std::invalid_argument naming what is wrong.
    static std::optional<PressInteraction> Parse(std::string_view interactions);
};

} // namespace Engine
