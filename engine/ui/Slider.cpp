/*
 * Keeps a slider's value within its limits and stretches the fill image to match. Constrain runs
 * both when SetValue stores and when Value reads, so limits changed in between still hold for
 * readers. The fill follows only when SetValue changes the stored value or the slider is enabled,
 * not when a limit is assigned.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

float Slider::Constrain(float value) const {
    if (std::isnan(value)) {
        throw std::invalid_argument("slider \"" + Object().Path() + "\": the value is not a number");
    }
    // Written as a negation so that a NaN limit fails too; std::clamp needs ordered limits.
    if (!(minValue <= maxValue)) {
        throw std::invalid_argument("slider \"" + Object().Path() + "\": minValue " + std::to_string(minValue) +
                                    " is above maxValue " + std::to_string(maxValue));
    }
    const float clamped = std::clamp(value, minValue, maxValue);
    if (!wholeNumbers) {
        return clamped;
    }
    const float lowest = std::ceil(minValue);
    const float highest = std::floor(maxValue);
    if (lowest > highest) {
        throw std::invalid_argument("slider \"" + Object().Path() + "\": no whole number lies between minValue " +
                                    std::to_string(minValue) + " and maxValue " + std::to_string(maxValue));
    }
    // Rounding can leave the range: with limits 0 and 2.6, the value 2.6 rounds to 3 and is
    // brought back to 2.
    return std::clamp(std::round(clamped), lowest, highest);
}

float Slider::Value() const { return Constrain(_value); }

void Slider::SetValue(float value) {
    const float constrained = Constrain(value);
    if (constrained == _value) {
        return;
    }
    _value = constrained;
    UpdateFill();
    _onValueChanged.Raise();
}

float Slider::NormalizedValue() const {
    const float value = Value();
    const float range = maxValue - minValue;
    return range > 0.0f ? (value - minValue) / range : 0.0f;
}

void Slider::UpdateFill() {
    Image* fill = fillImage.Get();
    if (fill == nullptr) {
        return;
    }
    if (auto* rect = fill->Object().GetComponent<RectTransform>()) {
        rect->anchorMin.x = 0.0f;
        rect->anchorMax.x = NormalizedValue();
    }
}

} // namespace Engine
