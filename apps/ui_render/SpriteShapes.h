#pragma once

#include "apps/ui_render/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// Signed distance shapes for painting sprites; distances in texels, negative inside.
namespace UiRender::Shapes {

using Engine::Vector2;

inline Shape Circle(Vector2 center, float radius) {
    return [=](Vector2 p) { return Vector2::Distance(p, center) - radius; };
}

inline Shape Ring(Vector2 center, float radius, float thickness) {
    return [=](Vector2 p) { return std::abs(Vector2::Distance(p, center) - radius) - thickness * 0.5f; };
}

// A box with rounded corners around `center` reaching `half` along each axis.
inline Shape RoundedBox(Vector2 center, Vector2 half, float radius) {
    return [=](Vector2 p) {
        const float qx = std::abs(p.x - center.x) - half.x + radius;
        const float qy = std::abs(p.y - center.y) - half.y + radius;
        const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length();
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// A segment from `a` to `b` with round ends, `radius` thick on each side.
inline Shape Capsule(Vector2 a, Vector2 b, float radius) {
    return [=](Vector2 p) {
        const Vector2 ab = b - a;
        const float t = std::clamp(Vector2::Dot(p - a, ab) / std::max(Vector2::Dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        return Vector2::Distance(p, a + ab * t) - radius;
    };
}

// Any simple polygon, its corners in order.
inline Shape Polygon(std::vector<Vector2> points) {
    return [points = std::move(points)](Vector2 p) {
        float nearest = Vector2::Dot(p - points[0], p - points[0]);
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 edge = points[j] - points[i];
            const Vector2 w = p - points[i];
            const float t = std::clamp(Vector2::Dot(w, edge) / Vector2::Dot(edge, edge), 0.0f, 1.0f);
            const Vector2 off = w - edge * t;
            nearest = std::min(nearest, Vector2::Dot(off, off));
            const bool crosses = (points[i].y > p.y) != (points[j].y > p.y);
            if (crosses &&
                p.x < (points[j].x - points[i].x) * (p.y - points[i].y) / (points[j].y - points[i].y) + points[i].x) {
                inside = !inside;
            }
        }
        const float distance = std::sqrt(nearest);
        return inside ? -distance : distance;
    };
}

inline Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

inline Shape Subtract(Shape from, Shape cut) {
    return [from = std::move(from), cut = std::move(cut)](Vector2 p) { return std::max(from(p), -cut(p)); };
}

inline Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}

// The shape grown (positive) or shrunk by `amount` texels: outlines and shadows.
inline Shape Grow(Shape shape, float amount) {
    return [shape = std::move(shape), amount](Vector2 p) { return shape(p) - amount; };
}

inline Shape Moved(Shape shape, Vector2 by) {
    return [shape = std::move(shape), by](Vector2 p) { return shape(p - by); };
}

// The shape turned by `radians` (counter-clockwise) about `pivot`.
inline Shape Rotated(Shape shape, Vector2 pivot, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return [shape = std::move(shape), pivot, c, s](Vector2 p) {
        const Vector2 d = p - pivot;
        return shape(pivot + Vector2(d.x * c + d.y * s, -d.x * s + d.y * c));
    };
}

} // namespace UiRender::Shapes
