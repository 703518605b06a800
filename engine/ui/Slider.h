#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/UncopiedEvent.h"

namespace Engine {

// A bar showing a value between minValue and maxValue. The value is kept inside the range (and
// whole with wholeNumbers); the fill image's rectangle is stretched from the left of its parent to
// the value's fraction (its x anchors are driven). Sliders here are displays: they catch the
// pointer like any control but the player does not drag them. Set the range before the value.
class Slider : public Component {
    ENGINE_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Handle<Image> fillImage;

    // The value is read in range (see Value), so a file may give it before or after the range.
    void VisitFields(FieldVisitor& fields) override {
        fields.Field("minValue", minValue);
        fields.Field("maxValue", maxValue);
        fields.Field("wholeNumbers", wholeNumbers);
        fields.Field("value", _value);
        fields.Field("fillImage", fillImage);
    }

    // Both throw std::invalid_argument naming the object when minValue is above maxValue
    // or the value is not a number.
    float Value() const;
    void SetValue(float value);
    // 0 at minValue, 1 at maxValue (0 for an empty range).
    float NormalizedValue() const;

    // Raised after SetValue changed the value.
    Event& OnValueChanged() { return _onValueChanged; }

    void OnEnabled() override { UpdateFill(); }

private:
    float Constrain(float value) const;
    void UpdateFill();

    float _value = 0.0f;
    UncopiedEvent _onValueChanged;
};

} // namespace Engine
