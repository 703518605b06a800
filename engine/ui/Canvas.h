#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectLayout.h"

namespace Engine {

// A screen-overlay canvas: the root of a UI tree, covering the whole screen. Its children are laid
// out in canvas units at a reference resolution scaled to the screen: the scale blends between
// fitting the reference width (matchWidthOrHeight 0) and its height (1), geometrically, so a
// 360 x 640 screen shows a 720 x 1280 layout at half size. Canvases with a higher sortOrder draw
// on top; of equal ones, the later in the hierarchy. A canvas inside another canvas covers the
// screen too but draws in its parent's order.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    Vector2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;

    void VisitFields(FieldVisitor& fields) override {
        fields.Field("referenceResolution", referenceResolution);
        fields.Field("matchWidthOrHeight", matchWidthOrHeight);
        fields.Field("sortOrder", sortOrder);
    }
    // Throws std::invalid_argument naming the object for a reference resolution that is not
    // positive or a match outside 0 to 1 (every layout checks them).
    void Validate() const;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The screen's size in canvas units.
    Vector2 Size() const;
    // The screen inside its safe insets, in which the canvas's children are laid out. The scale
    // comes from the whole screen, so the insets move the UI without shrinking it.
    RectLayout Layout() const;

    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Engine
