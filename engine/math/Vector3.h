/*
 * Gives points, directions and scales one plain value type, whose operators return new vectors and
 * whose compound forms change the vector in place. Length, Normalized, Distance and MoveTowards
 * rest on SqrLength and need a square root, so they are not constexpr; comparing SqrLength with a
 * squared limit avoids the root.
 */
#pragma once

#include <cmath>

namespace Engine {

// A 3D vector of single-precision floats in world units (y up, z the depth axis).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    // Divides only when the length is above 1e-6. A shorter vector gives Zero instead of wildly
    // scaled or undefined components, so callers cannot count on a unit result.
    Vector3 Normalized() const {
        const float length = Length();
        return length > 1e-6f ? *this / length : Zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: Cross(Right(), Up()) gives (0, 0, 1), which is Forward(), and swapping
    // the arguments flips the sign.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Straight-line distance: square root of the sum of the three squared differences.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    // t is not clamped, so 1.5 lands half the distance beyond b.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
        const Vector3 delta = to - from;
        const float length = delta.Length();
        // Returning `to` itself lands exactly, without rounding, and keeps a zero length out of
        // the division below. From x 0 to x 10, a step of 3 gives 3 and a step of 12 gives 10.
        if (length <= maxStep || length < 1e-9f) {
            return to;
        }
        return from + delta / length * maxStep;
    }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

} // namespace Engine
