/*
 * Builds, combines and applies rotations stored as quaternions, with angles in degrees at the
 * interface and radians inside. Products apply the right operand first, which fixes the axis order
 * of Euler angles and of their inverse. Rotating vectors, interpolating and measuring angles
 * assume unit length.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;
} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees gives sine and cosine of 45, both about
    // 0.707.
    const float half = degrees * DegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Rolls about z first, then pitches about x, then yaws about y. EulerAngles relies on this order.
Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
           AngleAxis(degrees.z, Vector3::Forward());
}

// Turns the forward axis onto `forward`, using `up` only as a hint. A zero direction gives the
// identity.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) {
        return Identity();
    }
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrLength() < 1e-12f) {
        // Looking straight along `up`: pick any perpendicular right axis.
        r = Vector3::Cross(Vector3::Forward(), f).Normalized();
        // Reached when the direction also lies along the forward axis, which makes the second
        // cross product vanish too.
        if (r.SqrLength() < 1e-12f) {
            r = Vector3::Right();
        }
    }
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f converted to a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it extracts, so the choice keeps that
    // divisor well away from zero. Facing backwards with y up gives diagonal -1, 1, -1 and trace
    // -1; the third branch gets s = 4 and q = (0, 1, 0, 0).
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Coinciding points give the identity through LookRotation.
Quaternion Quaternion::Facing(Vector3 from, Vector3 target, Vector3 up) {
    return LookRotation(target - from, up);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly
    // and renormalized.
    if (dot > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(std::clamp(dot, -1.0f, 1.0f));
    const float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, keeping the result between 0 and 180 degrees.
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot product above 1, where acos returns NaN.
    return 2.0f * std::acos(std::min(dot, 1.0f)) * RadToDeg;
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Equals q * v * conjugate(q) for a unit quaternion, with fewer multiplications; other lengths
// distort the vector.
Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12f) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

// Pitch comes back within -90 to 90, so the angles may differ from those given to Euler: (120, 0,
// 0) returns as (60, 180, 180), the same rotation.
Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): yaw (y), pitch (x), roll (z).
    const float sinPitch = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    const float yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    const float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {pitch * RadToDeg, yaw * RadToDeg, roll * RadToDeg};
}

} // namespace Engine
