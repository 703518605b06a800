#include "engine/camera/Matrix4.h"

#include "engine/math/ExpectVector.h"

#include <gtest/gtest.h>

using Engine::Matrix4;
using Engine::Quaternion;
using Engine::Vector3;

namespace {


} // namespace

TEST(Matrix4, StoresColumnsOneAfterAnother) {
    const Matrix4 translation = Matrix4::Translation({7.0f, 8.0f, 9.0f});
    // A renderer uploads the array as it is: the translation is the fourth column.
    EXPECT_FLOAT_EQ(translation.Data()[12], 7.0f);
    EXPECT_FLOAT_EQ(translation.Data()[13], 8.0f);
    EXPECT_FLOAT_EQ(translation.Data()[14], 9.0f);
    EXPECT_FLOAT_EQ(translation.Data()[15], 1.0f);
    EXPECT_FLOAT_EQ(translation.Data()[3], 0.0f);
}

TEST(Matrix4, RotationMatchesTheQuaternion) {
    const Quaternion rotations[] = {Quaternion::Identity(), Quaternion::AngleAxis(90.0f, Vector3::Up()),
                                    Quaternion::Euler({30.0f, 120.0f, -45.0f}),
                                    Quaternion::AngleAxis(200.0f, Vector3(1.0f, -2.0f, 0.5f))};
    const Vector3 points[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {3.0f, -2.0f, 5.0f}};
    for (const Quaternion& q : rotations) {
        const Matrix4 m = Matrix4::Rotation(q);
        for (const Vector3& p : points) {
            ExpectNear(m.MultiplyPoint(p), q * p);
        }
    }
}

TEST(Matrix4, ProductAppliesTheRightFactorFirst) {
    const Matrix4 moveThenTurn =
        Matrix4::Rotation(Quaternion::AngleAxis(90.0f, Vector3::Up())) * Matrix4::Translation({1.0f, 0.0f, 0.0f});
    // (0,0,0) moves to (1,0,0), and a quarter turn about y takes +x to -z.
    ExpectNear(moveThenTurn.MultiplyPoint({0.0f, 0.0f, 0.0f}), {0.0f, 0.0f, -1.0f});
    const Matrix4 scaled = Matrix4::Translation({0.0f, 5.0f, 0.0f}) * Matrix4::Scale({2.0f, 3.0f, 4.0f});
    ExpectNear(scaled.MultiplyPoint({1.0f, 1.0f, 1.0f}), {2.0f, 8.0f, 4.0f});
    ExpectNear((Matrix4::Identity() * scaled).MultiplyPoint({1.0f, 2.0f, 3.0f}),
               scaled.MultiplyPoint({1.0f, 2.0f, 3.0f}));
}

TEST(Matrix4, PerspectiveDividesByDepth) {
    const Matrix4 projection = Matrix4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
    // At 90 degrees the top of the view at depth d is at height d; the width is twice that.
    ExpectNear(projection.MultiplyPoint({0.0f, 5.0f, -5.0f}),
               {0.0f, 1.0f, projection.MultiplyPoint({0.0f, 0.0f, -5.0f}).z});
    EXPECT_NEAR(projection.MultiplyPoint({10.0f, 0.0f, -5.0f}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint({0.0f, 0.0f, -1.0f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint({0.0f, 0.0f, -100.0f}).z, 1.0f, 1e-4f);
}
