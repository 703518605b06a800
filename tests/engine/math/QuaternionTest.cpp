/*
 * Checks rotations mostly by turning known vectors and comparing the result within a tolerance, so
 * that the test does not depend on a quaternion's sign or last digits.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/ExpectVector.h"

#include <gtest/gtest.h>

using Engine::Quaternion;
using Engine::Vector3;

TEST(Quaternion, IdentityLeavesVectorsAlone) {
    ExpectNear(Quaternion::Identity() * Vector3(1, 2, 3), {1, 2, 3});
}

TEST(Quaternion, LookRotationTurnsForwardOntoDirection) {
    // The directions include ones that are not of unit length, the exact opposite of forward, and
    // straight up and down, where the direction is parallel to the up axis and up alone cannot
    // settle the roll.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {-3, 0, 4}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0}};
    for (const Vector3 direction : directions) {
        const Quaternion q = Quaternion::LookRotation(direction);
        ExpectNear(q * Vector3::Forward(), direction.Normalized());
    }
}

TEST(Quaternion, FacingPointsFromOneObjectToAnother) {
    // The target minus the position is (0, 0, 4), which is plain forward.
    const Quaternion q = Quaternion::Facing({1, 0, 1}, {1, 0, 5});
    ExpectNear(q * Vector3::Forward(), {0, 0, 1});
    const Quaternion side = Quaternion::Facing({0, 0, 0}, {-2, 0, 0});
    ExpectNear(side * Vector3::Forward(), {-1, 0, 0});
    // Turning to the side must not tilt the object.
    ExpectNear(side * Vector3::Up(), {0, 1, 0});
}

TEST(Quaternion, EulerRoundTripsAndComposes) {
    const Quaternion q = Quaternion::Euler({30, 45, 10});
    ExpectNear(q.EulerAngles(), {30, 45, 10});
    const Quaternion yaw = Quaternion::Euler({0, 90, 0});
    ExpectNear(yaw * Vector3::Forward(), {1, 0, 0});
    // Two quarter turns make a half turn, so forward ends up backward.
    ExpectNear((yaw * yaw) * Vector3::Forward(), {0, 0, -1});
    ExpectNear((yaw * yaw.Inverse()) * Vector3(3, 4, 5), {3, 4, 5});
}

TEST(Quaternion, SlerpHalfWay) {
    // Half of a 90 degree turn is compared with a 45 degree one by the angle left between them.
    const Quaternion half = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler({0, 90, 0}), 0.5f);
    EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler({0, 45, 0})), 0.0f, 0.05f);
}
