#pragma once

#include <array>

// What the instance buffer holds per drawn shape: the shape's local-to-world matrix (object
// transform times the shape's centre offset, column-major), how the unit mesh is scaled (xyz) and
// a capsule's straight length (w), and the colour.
struct ShapeInstance {
    std::array<float, 16> model{};
    std::array<float, 4> scale{};
    std::array<float, 4> color{};
};
static_assert(sizeof(ShapeInstance) == 24 * sizeof(float));

// A soft dark disc on the ground: centre and radius in world units.
struct ShadowBlob {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float radius = 0.0f;
};
static_assert(sizeof(ShadowBlob) == 4 * sizeof(float));
