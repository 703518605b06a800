/*
 * Works out where UI elements lie on the screen. Layout asks ParentLayout, which goes through
 * LayoutOf up to the nearest canvas; on the way back each RectTransform places itself in its
 * parent's result with LayoutIn. Nothing is cached, so every Layout call makes this climb and
 * reflects the current fields. Position and SetPosition use the same anchor reference point, one
 * adding the scaled offset and the other solving for it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

Vector2 Between(Vector2 from, Vector2 to, Vector2 fractions) {
    return {from.x + (to.x - from.x) * fractions.x, from.y + (to.y - from.y) * fractions.y};
}

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

} // namespace

Canvas* RectTransform::FindCanvas() const {
    for (const SceneObject* node = &Object(); node != nullptr; node = node->Parent()) {
        if (Canvas* canvas = node->GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

RectLayout RectTransform::LayoutOf(const SceneObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        return canvas->Layout();
    }
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        return rect->Layout();
    }
    const SceneObject* parent = object.Parent();
    if (parent == nullptr) {
        throw std::logic_error("UI element \"" + object.Path() + "\" is not under a Canvas");
    }
    return LayoutOf(*parent);
}

RectLayout RectTransform::ParentLayout() const {
    const SceneObject* parent = Object().Parent();
    // Checking for a canvas here makes the error name this element; otherwise the climb would fail
    // further up and name an ancestor.
    if (parent == nullptr || FindCanvas() == nullptr) {
        throw std::logic_error("UI element \"" + Object().Path() + "\" is not under a Canvas");
    }
    return LayoutOf(*parent);
}

RectLayout RectTransform::Layout() const {
    if (const Canvas* canvas = Object().GetComponent<Canvas>()) {
        return canvas->Layout(); // a canvas covers the screen whatever its rectangle says
    }
    return LayoutIn(ParentLayout());
}

// With anchors 0 and 1 and pivot 0.5 this is the parent's centre. With equal anchors the pivot
// makes no difference.
Vector2 RectTransform::AnchorReference(const RectLayout& parent) const {
    if (anchorMin.x > anchorMax.x || anchorMin.y > anchorMax.y) {
        throw std::invalid_argument("RectTransform on \"" + Object().Path() + "\": anchorMin (" +
                                    std::to_string(anchorMin.x) + ", " + std::to_string(anchorMin.y) +
                                    ") lies beyond anchorMax (" + std::to_string(anchorMax.x) + ", " +
                                    std::to_string(anchorMax.y) + ")");
    }
    const Vector2 low = Between(parent.rect.min, parent.rect.max, anchorMin);
    const Vector2 high = Between(parent.rect.min, parent.rect.max, anchorMax);
    return Between(low, high, pivot);
}

RectLayout RectTransform::LayoutIn(const RectLayout& parent) const {
    const Vector2 low = Between(parent.rect.min, parent.rect.max, anchorMin);
    const Vector2 high = Between(parent.rect.min, parent.rect.max, anchorMax);
    // For example, in a 360 x 640 parent at scale 0.5, the default fields give a pivot point of
    // (180, 320) and a size of 50 x 50 pixels, so the rectangle runs from (155, 295) to (205,
    // 345).
    const Vector2 pivotPoint = AnchorReference(parent) + Times(anchoredPosition, parent.scale);
    // Anchors 0 and 1 with a sizeDelta of -20 give the parent's size less 20 canvas units.
    const Vector2 unscaledSize = (high - low) + Times(sizeDelta, parent.scale);
    const Vector2 ownScale(GetTransform().LocalScale().x, GetTransform().LocalScale().y);
    // The element's own scale changes its size but not its anchoredPosition, so the pivot point
    // stays put while it scales.
    const Vector2 size = Times(unscaledSize, ownScale);
    const Vector2 first = pivotPoint - Times(size, pivot);
    const Vector2 second = first + size;
    // A negative scale mirrors the element: keep min below max.
    const Rect rect{{std::min(first.x, second.x), std::min(first.y, second.y)},
                    {std::max(first.x, second.x), std::max(first.y, second.y)}};
    return {rect, Times(parent.scale, ownScale)};
}

Vector2 RectTransform::Position() const {
    const RectLayout parent = ParentLayout();
    return AnchorReference(parent) + Times(anchoredPosition, parent.scale);
}

void RectTransform::SetPosition(Vector2 screenPoint) {
    const RectLayout parent = ParentLayout();
    // The division below needs a scale other than 0; at 0 no anchoredPosition could move the
    // element.
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) {
        throw std::logic_error("UI element \"" + Object().Path() + "\" cannot be placed: a parent is scaled to 0");
    }
    const Vector2 offset = screenPoint - AnchorReference(parent);
    anchoredPosition = {offset.x / parent.scale.x, offset.y / parent.scale.y};
}

} // namespace Engine
