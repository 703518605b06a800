#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <algorithm>

// The battlefield's one light: a sun from above, to the left and toward the camera's side, plus
// an ambient share so faces turned away never go black. The shader evaluates the same formula.
namespace WorldLighting {

inline Engine::Vector3 TowardLight() { return Engine::Vector3(-0.4f, 1.0f, -0.5f).Normalized(); }
inline constexpr float Ambient = 0.45f;
inline constexpr float Diffuse = 0.55f;

// The colour a surface of `color` facing `normal` (unit length, world space) shows.
inline Engine::Color Lit(Engine::Color color, Engine::Vector3 normal) {
    const float light = std::min(1.0f, Ambient + Diffuse * std::max(0.0f, Engine::Vector3::Dot(normal, TowardLight())));
    return {color.r * light, color.g * light, color.b * light, color.a};
}

} // namespace WorldLighting
