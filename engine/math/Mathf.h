/*
 * Supplies angle conversion factors and small float helpers.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Mathf {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Not clamped: Lerp(0, 10, 1.5) is 15.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute, so large values may need a bigger epsilon.
inline bool Approximately(float a, float b, float epsilon = 1e-5f) { return std::fabs(a - b) <= epsilon; }

} // namespace Engine::Mathf
