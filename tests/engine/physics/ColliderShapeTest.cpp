/*
 * Checks the geometry of single collider shapes against distances, bounds, touching pairs and ray
 * hits worked out by hand. Capsules, spheres and boxes are built directly as values, with no scene
 * or physics world around them. Most checks run over tables of named cases, and the name is
 * printed on failure to tell which row went wrong. Boxes turned by 45 degrees recur because their
 * corners and faces lie at different distances from the centre.
 */
#include "engine/physics/ColliderShape.h"

#include "engine/math/ExpectVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Engine::ColliderShape;
using Engine::Ray;
using Engine::Vector3;

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
// Half the diagonal of a 2 x 2 square, so it is how far the corners of the 45 degree boxes reach
// along x and z.
const float Root2 = std::sqrt(2.0f);

// A box turned about y by `degrees` (its x axis is where world x goes under that turn).
ColliderShape TurnedBox(Vector3 center, Vector3 halfExtents, float degrees) {
    // At 45 degrees the axis passed to Box is about (0.707, 0, -0.707).
    const float radians = degrees * 3.14159265f / 180.0f;
    return ColliderShape::Box(center, halfExtents, {std::cos(radians), 0.0f, -std::sin(radians)});
}


} // namespace

struct DistanceCase {
    const char* name;
    ColliderShape shape;
    Vector3 point;
    float expected;
};

TEST(ColliderShape, DistanceFromAPointToTheSurface) {
    // Capsule: radius 0.5, end-sphere centres at y = -0.5 and 0.5 (a height of 2).
    const ColliderShape capsule = ColliderShape::Capsule({0, 1, 0}, 0.5f, 0.5f);
    // With no length between its end centres, a capsule is a plain sphere.
    const ColliderShape sphere = ColliderShape::Capsule({3, 0, 3}, 1.0f, 0.0f);
    const ColliderShape box = ColliderShape::Box({0, 0, 0}, {1, 1, 2}, {1, 0, 0});
    const ColliderShape diamond = TurnedBox({0, 0, 0}, {1, 1, 1}, 45.0f);
    // The numbers come from right triangles. For "capsule below and aside" the lower end centre is
    // (0, 0.5, 0), so the point is 3 across and 4 down from it: 5, less the radius, gives 4.5. For
    // "box edge" the point is 3 past the x face and 4 past the z face, which gives 5. Points
    // inside a shape expect zero, not a negative depth.
    const DistanceCase cases[] = {
        {"capsule side", capsule, {2.4f, 1.2f, 0}, 1.9f},
        {"capsule side, diagonal", capsule, {1.2f, 1.0f, 1.6f}, 1.5f},
        {"capsule above its top", capsule, {0, 4.0f, 0}, 2.0f},
        {"capsule below and aside", capsule, {3.0f, -3.5f, 0}, 4.5f},
        {"capsule inside", capsule, {0.1f, 1.4f, 0}, 0.0f},
        {"sphere", sphere, {3, 0, 0.9f}, 1.1f},
        {"box face", box, {0, 0, 4.1f}, 2.1f},
        {"box edge", box, {4, 0, 6}, 5.0f},
        {"box corner", box, {2, 2, 3}, std::sqrt(3.0f)},
        {"box inside", box, {0.5f, -0.5f, 1.5f}, 0.0f},
        {"turned box from its corner side", diamond, {3, 0, 0}, 3.0f - Root2},
        {"turned box from its face side", diamond, {2, 0, 2}, 2.0f * Root2 - 1.0f},
    };
    for (const DistanceCase& c : cases) {
        EXPECT_NEAR(c.shape.DistanceTo(c.point), c.expected, 1e-4f) << c.name;
    }
}

TEST(ColliderShape, BoundsOfATurnedBoxCoverItsCorners) {
    // The turn carries the corners onto the x and z axes, so the bounds grow from 1 to about 1.414
    // on those axes, while the height stays at 0.5 either way.
    const Engine::Aabb bounds = TurnedBox({1, 0, 1}, {1, 0.5f, 1}, 45.0f).Bounds();
    ExpectNear(bounds.min, {1 - Root2, -0.5f, 1 - Root2});
    ExpectNear(bounds.max, {1 + Root2, 0.5f, 1 + Root2});
}

struct TouchCase {
    const char* name;
    ColliderShape a;
    ColliderShape b;
    bool touching;
};

TEST(ColliderShape, TouchingPairsOfEveryKind) {
    // The gap still counted as touching. The first two rows sit on either side of it, with gaps of
    // 0.005 and 0.02.
    const float tolerance = 0.01f;
    const ColliderShape capsule = ColliderShape::Capsule({0, 1, 0}, 0.5f, 0.5f);
    const ColliderShape cube = ColliderShape::Box({0, 0, 0}, {1, 1, 1}, {1, 0, 0});
    // The diagonal capsule rows measure between end centres: offsets of 0.7 and 0.7 give about
    // 0.99, within the radii's sum of 1, while 0.8 and 0.8 give about 1.13. In "turned boxes
    // diagonal gap" the axis-aligned bounds overlap, yet the centres are about 2.26 apart along
    // the facing normals and the half widths take up just 2, so comparing bounds alone would give
    // the wrong answer.
    const TouchCase cases[] = {
        {"capsules side by side, just within the tolerance", capsule,
         ColliderShape::Capsule({1.005f, 1, 0}, 0.5f, 0.5f), true},
        {"capsules side by side, apart", capsule, ColliderShape::Capsule({1.02f, 1, 0}, 0.5f, 0.5f), false},
        {"capsule standing on another", capsule, ColliderShape::Capsule({0, 3, 0}, 0.5f, 0.5f), true},
        {"capsule above another", capsule, ColliderShape::Capsule({0, 3.1f, 0}, 0.5f, 0.5f), false},
        {"capsule ends meeting on a diagonal", capsule, ColliderShape::Capsule({0.7f, 2.7f, 0}, 0.5f, 0.5f), true},
        {"capsule ends missing on a diagonal", capsule, ColliderShape::Capsule({0.8f, 2.8f, 0}, 0.5f, 0.5f), false},
        {"sphere against a box face", cube, ColliderShape::Capsule({1.5f, 0, 0}, 0.5f, 0), true},
        {"sphere off a box face", cube, ColliderShape::Capsule({1.52f, 0, 0}, 0.5f, 0), false},
        {"sphere off a box corner", cube, ColliderShape::Capsule({1.4f, 0, 1.4f}, 0.5f, 0), false},
        {"sphere on a box corner", cube, ColliderShape::Capsule({1.3f, 0, 1.3f}, 0.5f, 0), true},
        {"capsule standing on a box", cube, ColliderShape::Capsule({0.5f, 2.0f, 0.5f}, 0.5f, 0.5f), true},
        {"capsule inside a box", ColliderShape::Box({0, 0, 0}, {5, 5, 5}, {1, 0, 0}), capsule, true},
        {"capsule by a turned box's corner", TurnedBox({0, 0, 0}, {1, 1, 1}, 45.0f),
         ColliderShape::Capsule({Root2 + 0.49f, 0, 0}, 0.5f, 0.5f), true},
        {"capsule off the turned box's face", TurnedBox({0, 0, 0}, {1, 1, 1}, 45.0f),
         ColliderShape::Capsule({1.0f + 0.5f, 0, 1.0f + 0.5f}, 0.5f, 0.5f), false},
        {"boxes face to face", cube, ColliderShape::Box({2.005f, 0, 0}, {1, 1, 1}, {1, 0, 0}), true},
        {"boxes apart", cube, ColliderShape::Box({2.05f, 0, 0}, {1, 1, 1}, {1, 0, 0}), false},
        {"boxes stacked", cube, ColliderShape::Box({0.5f, 2.0f, 0}, {1, 1, 1}, {1, 0, 0}), true},
        {"turned box corner into a face", cube, TurnedBox({1.0f + Root2 - 0.1f, 0, 0}, {1, 1, 1}, 45.0f), true},
        {"turned box corner short of a face", cube, TurnedBox({1.0f + Root2 + 0.1f, 0, 0}, {1, 1, 1}, 45.0f), false},
        {"turned boxes diagonal gap", TurnedBox({0, 0, 0}, {1, 1, 1}, 45.0f),
         TurnedBox({1.6f, 0, 1.6f}, {1, 1, 1}, 45.0f), false},
    };
    for (const TouchCase& c : cases) {
        EXPECT_EQ(ColliderShape::Touching(c.a, c.b, tolerance), c.touching) << c.name;
        // The answer must not depend on which shape comes first, which matters for mixed pairs
        // such as a box and a capsule.
        EXPECT_EQ(ColliderShape::Touching(c.b, c.a, tolerance), c.touching) << c.name << " (swapped)";
    }
}

TEST(ColliderShape, RayFromAboveAtAnAngleMeetsTheTopOfAGroundBox) {
    const ColliderShape ground = ColliderShape::Box({0, -0.5f, 0}, {50, 0.5f, 50}, {1, 0, 0});
    // The direction has length 1.414, not 1. The expected distance of 10 times that shows that
    // distances are measured in world units and not in multiples of the vector given here.
    const Ray ray({3, 10, -7}, Vector3{0, -1, 1});
    const auto hit = ground.Raycast(ray, Inf);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 10.0f * Root2, 1e-4f);
    // GetPoint must use the same measure as the hit distance: the ray falls 10 from y = 10 to the
    // top of the ground at y = 0 and moves 10 along z, from -7 to 3.
    ExpectNear(ray.GetPoint(hit->distance), {3, 0, 3});
    ExpectNear(hit->normal, {0, 1, 0});
}

struct RayCase {
    const char* name;
    ColliderShape shape;
    Ray ray;
    float maxDistance;
    bool hits;
    // For rows that expect a miss, the distance and normal are placeholders that are not compared.
    float distance;
    Vector3 normal;
};

TEST(ColliderShape, RaysEnterShapesAtTheNearestSurface) {
    const ColliderShape capsule = ColliderShape::Capsule({0, 1, 0}, 0.5f, 0.5f);
    const ColliderShape diamond = TurnedBox({0, 0, 0}, {1, 1, 1}, 45.0f);
    // For "capsule lower end" the ray runs 0.3 beside the axis, so it meets the end sphere 0.4
    // below that sphere's centre at y = 0.5, at y = 0.1 and thus 5.1 from the start. The normal is
    // (0, -0.4, 0.3) divided by the radius 0.5. For the turned box, a ray at z = 0.2 meets the
    // slanted face 0.2 later than it would meet the corner. Rays that start inside a shape report
    // no hit.
    const RayCase cases[] = {
        {"capsule side", capsule, Ray({-5, 1.2f, 0}, {1, 0, 0}), Inf, true, 4.5f, {-1, 0, 0}},
        {"capsule top", capsule, Ray({0, 9, 0}, {0, -1, 0}), Inf, true, 7.0f, {0, 1, 0}},
        {"capsule lower end from below and aside",
         capsule,
         Ray({0, -5, 0.3f}, {0, 1, 0}),
         Inf,
         true,
         5.5f - 0.4f,
         {0, -0.8f, 0.6f}},
        {"capsule missed", capsule, Ray({-5, 1, 0.6f}, {1, 0, 0}), Inf, false, 0, {}},
        {"capsule beyond maxDistance", capsule, Ray({-5, 1, 0}, {1, 0, 0}), 4.0f, false, 0, {}},
        {"from inside the capsule", capsule, Ray({0, 1, 0}, {1, 0, 0}), Inf, false, 0, {}},
        {"turned box face beside its corner",
         diamond,
         Ray({-5, 0, 0.2f}, {1, 0, 0}),
         Inf,
         true,
         5.0f - Root2 + 0.2f,
         {-1, 0, 1}},
        {"turned box missed beside its corner", diamond, Ray({-5, 0, 1.5f}, {1, 0, 0}), Inf, false, 0, {}},
        {"from inside the box", diamond, Ray({0.2f, 0, 0}, {0, 0, 1}), Inf, false, 0, {}},
    };
    for (const RayCase& c : cases) {
        const auto hit = c.shape.Raycast(c.ray, c.maxDistance);
        // A mismatch ends the whole test here, so the remaining rows are not tried.
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
            // The table may give a normal of any length, such as (-1, 0, 1); scaling it to length
            // 1 makes it comparable with the hit's.
            const Vector3 expected = c.normal.Normalized();
            EXPECT_NEAR(hit->normal.x, expected.x, 1e-4f) << c.name;
            EXPECT_NEAR(hit->normal.y, expected.y, 1e-4f) << c.name;
            EXPECT_NEAR(hit->normal.z, expected.z, 1e-4f) << c.name;
        }
    }
}
