/*
 * Checks what sampling a track yields at given times and how two poses blend. Sample writes into a
 * pose the caller supplies, so the tests compare that pose afterwards, whether it was
 * default-built or filled with values of its own. Positions and scales are compared by component,
 * rotations by the angle between them.
 */
#include "engine/animation/AnimationTrack.h"

#include <gtest/gtest.h>

using Engine::AnimationTrack;
using Engine::LocalPose;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// The same rotation whatever the sign of the quaternion.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_NEAR(Quaternion::Angle(actual, expected), 0.0f, 0.2f);
}

} // namespace

TEST(AnimationTrack, PositionAndScaleAreLinearBetweenKeysAndHeldOutsideThem) {
    AnimationTrack track;
    // Position and scale have their own key times. At 0.9 s the position is three quarters of the
    // way from 0.6 to 1.0, so y = 6, while the scale is at 1 + 2 * 0.9 = 2.8.
    track.position = {{0.2f, {0, 0, 0}}, {0.6f, {4, 0, -2}}, {1.0f, {4, 8, -2}}};
    track.scale = {{0.0f, {1, 1, 1}}, {1.0f, {3, 1, 1}}};
    struct Case {
        float time;
        Vector3 position;
        Vector3 scale;
    };
    const Case cases[] = {
        {0.0f, {0, 0, 0}, {1, 1, 1}},     // before the first position key
        {0.2f, {0, 0, 0}, {1.4f, 1, 1}},  // on a key
        {0.4f, {2, 0, -1}, {1.8f, 1, 1}}, // halfway between keys
        {0.6f, {4, 0, -2}, {2.2f, 1, 1}}, {0.9f, {4, 6, -2}, {2.8f, 1, 1}},
        {1.0f, {4, 8, -2}, {3, 1, 1}},    {5.0f, {4, 8, -2}, {3, 1, 1}}, // after the last key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        LocalPose pose;
        track.Sample(c.time, pose);
        ExpectNear(pose.position, c.position, "position");
        ExpectNear(pose.scale, c.scale, "scale");
    }
}

TEST(AnimationTrack, LeavesPropertiesWithoutKeysAlone) {
    AnimationTrack track;
    track.position = {{0.0f, {1, 2, 3}}};
    // Distinct values in the pose show that properties without keys are neither reset nor
    // overwritten; the single position key applies at 0.5 s too.
    LocalPose pose{{9, 9, 9}, Quaternion::Euler({0, 45, 0}), {2, 2, 2}};
    track.Sample(0.5f, pose);
    ExpectNear(pose.position, {1, 2, 3}, "position");
    ExpectSameRotation(pose.rotation, Quaternion::Euler({0, 45, 0}));
    ExpectNear(pose.scale, {2, 2, 2}, "scale");
}

TEST(AnimationTrack, QuaternionKeysTurnAlongTheShorterArc) {
    AnimationTrack track;
    // Yaws of 10 and 350 are 20 degrees apart through 0, so the midpoint is the identity; the long
    // way round would give 180.
    track.rotation = {{0.0f, Quaternion::Euler({0, 10, 0})}, {1.0f, Quaternion::Euler({0, 350, 0})}};
    LocalPose pose;
    track.Sample(0.5f, pose);
    ExpectSameRotation(pose.rotation, Quaternion::Identity());
}

TEST(AnimationTrack, EulerKeysInterpolateAngleByAngle) {
    AnimationTrack track;
    track.eulerRotation = {{0.0f, {0, 10, 0}}, {1.0f, {0, 350, 0}}};
    struct Case {
        float time;
        float yaw;
    };
    // The same two angles, taken as plain numbers, go the long way: 10 + 340 * 0.5 = 180 and 10 +
    // 340 * 0.75 = 265.
    const Case cases[] = {{0.0f, 10.0f}, {0.5f, 180.0f}, {0.75f, 265.0f}, {1.0f, 350.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        LocalPose pose;
        track.Sample(c.time, pose);
        ExpectSameRotation(pose.rotation, Quaternion::Euler({0, c.yaw, 0}));
    }
}

TEST(LocalPose, BlendIsLinearForPositionAndScaleAndSphericalForRotation) {
    const LocalPose from{{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}};
    const LocalPose to{{2, 4, 0}, Quaternion::Euler({0, 90, 0}), {3, 3, 3}};
    const LocalPose half = LocalPose::Blend(from, to, 0.5f);
    ExpectNear(half.position, {1, 2, 0}, "position");
    ExpectNear(half.scale, {2, 2, 2}, "scale");
    ExpectSameRotation(half.rotation, Quaternion::Euler({0, 45, 0}));
}
