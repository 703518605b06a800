/*
 * Holds a colour as a plain value, opaque white by default, with helpers that return new colours
 * and leave the original unchanged.
 */
#pragma once

namespace Engine {

// Four floats from 0 to 1: red, green, blue, alpha.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Blends alpha like the other channels. t is not clamped, so values outside 0 to 1
    // extrapolate.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Exact comparison of all four floats, without tolerance.
    constexpr bool operator==(const Color&) const = default;
};

} // namespace Engine
