#pragma once

#include "engine/input/ControlPath.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputValueKind.h"
#include "engine/math/Vector2.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

// Where an action reads one of its values: a single control, or a 2D-vector composite whose parts
// ("up", "down", "left", "right") are buttons. A composite gives (right - left, up - down),
// shortened to length 1 on a diagonal; a part with several buttons counts the strongest.
class BindingSource {
public:
    enum class Part { Up, Down, Left, Right };

    explicit BindingSource(ControlPath control) : _control(control) {}
    static BindingSource Vector2Composite() { return BindingSource(); }

    bool IsComposite() const { return !_control.has_value(); }
    // Throws std::invalid_argument for a part that is not a button.
    void AddPart(Part part, ControlPath control);
    InputValueKind ValueKind() const { return _control ? _control->ValueKind() : InputValueKind::Vector2; }
    Vector2 Read(const InputDevices& devices) const;

    // "up", "down", "left", "right" (any case); nullopt for anything else.
    static std::optional<Part> PartFromName(std::string_view name);

private:
    BindingSource() = default;
    float ReadPart(Part part, const InputDevices& devices) const;

    std::optional<ControlPath> _control;
    std::array<std::vector<ControlPath>, 4> _parts;
};

} // namespace Engine
