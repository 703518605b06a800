#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectLayout.h"

namespace Engine {

class Canvas;
class SceneObject;

// The rectangle of a UI element, placed relative to its parent's rectangle (the nearest object
// above it with a RectTransform or a Canvas; plain objects in between pass their parent's through).
// The anchors are fractions of the parent's rectangle: anchorMin and anchorMax mark where the
// element's corners are pinned, so equal anchors pin a point and different ones stretch with the
// parent. The element's size is the anchors' span plus sizeDelta; its pivot (a fraction of its own
// rectangle) sits at anchoredPosition from the anchor reference point, which is the point between
// the anchors at the pivot's fractions. Offsets and sizes are in canvas units. The object's local
// scale (x and y) scales the element and everything under it about its pivot; the position and
// rotation of its Transform take no part in UI layout.
class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    void VisitFields(FieldVisitor& fields) override {
        fields.Field("anchorMin", anchorMin);
        fields.Field("anchorMax", anchorMax);
        fields.Field("pivot", pivot);
        fields.Field("anchoredPosition", anchoredPosition);
        fields.Field("sizeDelta", sizeDelta);
    }

    // The rectangle in screen pixels. Throws std::logic_error when the element is under no canvas.
    Rect ScreenRect() const { return Layout().rect; }
    RectLayout Layout() const;
    // This element's layout inside its parent's; throws std::invalid_argument for crossed anchors.
    RectLayout LayoutIn(const RectLayout& parent) const;

    // The pivot's screen position in pixels, and moving the element so that its pivot lands on a
    // screen point (only anchoredPosition changes).
    Vector2 Position() const;
    void SetPosition(Vector2 screenPoint);

    // The canvas this element is drawn on, or null.
    Canvas* FindCanvas() const;
    // The layout an object's children are placed in: its canvas's, its own, or its parent's.
    static RectLayout LayoutOf(const SceneObject& object);

private:
    RectLayout ParentLayout() const;
    Vector2 AnchorReference(const RectLayout& parent) const;
};

} // namespace Engine
