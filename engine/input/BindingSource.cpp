/*
 * Produces one Vector2 per binding, either straight from its control or combined from four groups
 * of buttons.
 */
#include "engine/input/BindingSource.h"

#include "engine/input/NameMatch.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace Engine {

void BindingSource::AddPart(Part part, ControlPath control) {
    if (!IsComposite()) {
        throw std::logic_error("a single-control binding has no parts");
    }
    if (control.ValueKind() != InputValueKind::Float) {
        throw std::invalid_argument("a part of a 2D vector must be a button, not a Vector2 control");
    }
    // The enum value is the index, so Part and the four slots of _parts must stay in step.
    _parts[static_cast<std::size_t>(part)].push_back(control);
}

Vector2 BindingSource::Read(const InputDevices& devices) const {
    if (_control) {
        return _control->Read(devices);
    }
    // Opposite parts cancel out: left and right both fully held give x = 0.
    const Vector2 value(ReadPart(Part::Right, devices) - ReadPart(Part::Left, devices),
                        ReadPart(Part::Up, devices) - ReadPart(Part::Down, devices));
    const float length = value.Length();
    // Right and up together give (1, 1), length about 1.41, which becomes about (0.71, 0.71).
    // Shorter values keep their length, and zero is never divided.
    return length > 1.0f ? value / length : value;
}

float BindingSource::ReadPart(Part part, const InputDevices& devices) const {
    // Starting at zero makes a part with no buttons read as released.
    float strongest = 0.0f;
    for (const ControlPath& control : _parts[static_cast<std::size_t>(part)]) {
        strongest = std::max(strongest, control.Read(devices).x);
    }
    return strongest;
}

std::optional<BindingSource::Part> BindingSource::PartFromName(std::string_view name) {
    if (SameIgnoringCase(name, "up")) {
        return Part::Up;
    }
    if (SameIgnoringCase(name, "down")) {
        return Part::Down;
    }
    if (SameIgnoringCase(name, "left")) {
        return Part::Left;
    }
    if (SameIgnoringCase(name, "right")) {
        return Part::Right;
    }
    return std::nullopt;
}

} // namespace Engine
