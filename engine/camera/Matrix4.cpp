/*
 * Builds placement and projection matrices, and multiplies them with each other and with points.
 * Most factories start from Identity and write only the cells that differ; Perspective starts from
 * zeros because its bottom-right cell must stay 0. Vectors stand on the right, so in A * B the
 * effect of B comes first. Transform returns w untouched, while MultiplyPoint divides by it, the
 * step that completes a perspective projection.
 */
#include "engine/camera/Matrix4.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

Matrix4 Matrix4::Identity() {
    Matrix4 result;
    for (int i = 0; i < 4; ++i) {
        result.At(i, i) = 1.0f;
    }
    return result;
}

Matrix4 Matrix4::Translation(Vector3 offset) {
    Matrix4 result = Identity();
    result.At(0, 3) = offset.x;
    result.At(1, 3) = offset.y;
    result.At(2, 3) = offset.z;
    return result;
}

// Expects a unit quaternion; any other length would distort the result. A half turn about z (z =
// 1, the rest 0) makes zz = 1, so the first two diagonal cells become -1 and the third stays 1.
Matrix4 Matrix4::Rotation(Quaternion q) {
    const float xx = q.x * q.x;
    const float yy = q.y * q.y;
    const float zz = q.z * q.z;
    const float xy = q.x * q.y;
    const float xz = q.x * q.z;
    const float yz = q.y * q.z;
    const float wx = q.w * q.x;
    const float wy = q.w * q.y;
    const float wz = q.w * q.z;
    Matrix4 result = Identity();
    result.At(0, 0) = 1.0f - 2.0f * (yy + zz);
    result.At(0, 1) = 2.0f * (xy - wz);
    result.At(0, 2) = 2.0f * (xz + wy);
    result.At(1, 0) = 2.0f * (xy + wz);
    result.At(1, 1) = 1.0f - 2.0f * (xx + zz);
    result.At(1, 2) = 2.0f * (yz - wx);
    result.At(2, 0) = 2.0f * (xz - wy);
    result.At(2, 1) = 2.0f * (yz + wx);
    result.At(2, 2) = 1.0f - 2.0f * (xx + yy);
    return result;
}

Matrix4 Matrix4::Scale(Vector3 factors) {
    Matrix4 result = Identity();
    result.At(0, 0) = factors.x;
    result.At(1, 1) = factors.y;
    result.At(2, 2) = factors.z;
    return result;
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    const float focal = 1.0f / std::tan(verticalFovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4 result;
    result.At(0, 0) = focal / aspect;
    result.At(1, 1) = focal;
    // With near 1 and far 3 these two cells are -2 and -3. View z = -1 gives (2 - 3) / 1 = -1, and
    // z = -3 gives (6 - 3) / 3 = 1.
    result.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    result.At(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    // Puts -z, the distance ahead of the eye, into w, so that dividing by w shrinks what is
    // farther away.
    result.At(3, 2) = -1.0f;
    return result;
}

Matrix4 Matrix4::Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
    Matrix4 result = Identity();
    result.At(0, 0) = 1.0f / halfWidth;
    result.At(1, 1) = 1.0f / halfHeight;
    // Depth is linear here and w stays 1. With near 1 and far 3 the cells are -1 and -2, so z = -1
    // gives -1 and z = -3 gives 1.
    result.At(2, 2) = -2.0f / (farPlane - nearPlane);
    result.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return result;
}

Matrix4 Matrix4::operator*(const Matrix4& right) const {
    Matrix4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += At(row, k) * right.At(k, column);
            }
            result.At(row, column) = sum;
        }
    }
    return result;
}

std::array<float, 4> Matrix4::Transform(std::array<float, 4> vector) const {
    std::array<float, 4> result{};
    for (int row = 0; row < 4; ++row) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) {
            sum += At(row, k) * vector[static_cast<std::size_t>(k)];
        }
        result[static_cast<std::size_t>(row)] = sum;
    }
    return result;
}

Vector3 Matrix4::MultiplyPoint(Vector3 point) const {
    const std::array<float, 4> h = Transform({point.x, point.y, point.z, 1.0f});
    // The division matters after Perspective; translation, rotation, scale and Orthographic leave
    // w at 1.
    return Vector3(h[0], h[1], h[2]) / h[3];
}

} // namespace Engine
