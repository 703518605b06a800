#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// A unit quaternion rotation (x, y, z imaginary, w real).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    // The rotation whose forward (+z) looks along `forward` with `up` kept as near as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The rotation that makes an object at `from` face `target`.
    static Quaternion Facing(Vector3 from, Vector3 target, Vector3 up = Vector3::Up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static float Angle(Quaternion a, Quaternion b);

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;
    Vector3 EulerAngles() const;
    bool operator==(const Quaternion&) const = default;
};

} // namespace Engine
