#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <concepts>

namespace Engine {

// The value types a tween can drive from a start to an end.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                    std::same_as<T, Color>;

inline float Interpolate(float a, float b, float t) { return Mathf::Lerp(a, b, t); }
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
inline Color Interpolate(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

} // namespace Engine
