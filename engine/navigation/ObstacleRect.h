#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

// A standing obstacle's footprint on the flat ground: a rectangle turned about the vertical axis.
// Ground points are Vector2 holding world x and z. Every test takes `grow`, the walking agent's
// radius, so that agents are kept out of the rectangle widened by their own size.
struct ObstacleRect {
    // How far inside the edge a point must be to count as inside: agents on the edge are outside.
    static constexpr float EdgeTolerance = 1e-4f;

    Vector2 center;
    Vector2 half;       // half the width along its own x and z axes
    Vector2 axis{1, 0}; // its own x axis on the ground; its z axis is (-axis.y, axis.x)

    Vector2 ToLocal(Vector2 p) const {
        const Vector2 d = p - center;
        return {d.x * axis.x + d.y * axis.y, -d.x * axis.y + d.y * axis.x};
    }
    Vector2 ToWorld(Vector2 local) const {
        return center + Vector2{local.x * axis.x - local.y * axis.y, local.x * axis.y + local.y * axis.x};
    }

    bool Contains(Vector2 p, float grow) const;
    // For a point inside: the nearest point on the edge of the widened rectangle.
    Vector2 PushOut(Vector2 p, float grow) const;
    // The point of the widened rectangle nearest to `from` (`from` itself when inside).
    Vector2 Nearest(Vector2 from, float grow) const;
    // True when the segment runs through the inside of the widened rectangle.
    bool Blocks(Vector2 a, Vector2 b, float grow) const;
    // Corner 0..3 of the rectangle widened by `grow`.
    Vector2 Corner(int index, float grow) const;
    // Half the size of the axis-aligned box around the widened rectangle.
    Vector2 Extent(float grow) const;

    bool operator==(const ObstacleRect&) const = default;
};

} // namespace Engine
