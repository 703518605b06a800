#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstddef>

namespace Engine {

// A 4 x 4 float matrix stored column-major (element (row, column) at [column * 4 + row]), the
// layout a GL-style renderer uploads as it is. Points are columns multiplied on the right.
struct Matrix4 {
    std::array<float, 16> elements{};

    static Matrix4 Identity();
    static Matrix4 Translation(Vector3 offset);
    static Matrix4 Rotation(Quaternion rotation);
    static Matrix4 Scale(Vector3 factors);
    // Right-handed view space looking down -z into clip space with depth from -1 (near) to 1 (far).
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);

    float At(int row, int column) const { return elements[Index(row, column)]; }
    float& At(int row, int column) { return elements[Index(row, column)]; }
    const float* Data() const { return elements.data(); }

    Matrix4 operator*(const Matrix4& right) const;
    // The homogeneous product with (x, y, z, w).
    std::array<float, 4> Transform(std::array<float, 4> vector) const;
    // The point (w = 1) transformed and divided by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;

private:
    static std::size_t Index(int row, int column) {
        return static_cast<std::size_t>(column) * 4 + static_cast<std::size_t>(row);
    }
};

} // namespace Engine
