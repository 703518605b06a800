#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

// An axis-aligned rectangle in screen pixels (bottom-left origin, y up).
struct Rect {
    Vector2 min;
    Vector2 max;

    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr Vector2 Size() const { return max - min; }
    constexpr Vector2 Center() const { return (min + max) * 0.5f; }
    // The left and bottom edges belong to the rectangle, the right and top edges to its
    // neighbours, so a point on a shared edge is inside exactly one of two touching rectangles.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine
