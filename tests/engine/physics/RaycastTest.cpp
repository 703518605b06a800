/*
 * Checks ray queries against a physics world, from single shapes with distances worked out by hand
 * to a random crowd. The early tests fix what a hit reports, how far a ray reaches and how layers,
 * triggers and inactive objects narrow the choice. The random test then compares the world's
 * answer with a plain loop over the colliders, which guards whatever shortcut the world takes to
 * find candidates. The last one covers input that is refused with an exception.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using Engine::Collider;
using Engine::LayerMask;
using Engine::QueryTriggers;
using Engine::Ray;
using Engine::Vector3;

namespace {
constexpr int Ground = 3;
constexpr int Unit = 1;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(Raycast, FromAboveAtAnAngleHitsTheGroundWhereTheLineMeetsIt) {
    PhysicsScene physics;
    // Centred at y = -0.5 and 1 high, the box has its top face at y = 0, the height of the aim
    // point.
    physics.Box("Ground", {0, -0.5f, 0}, {100, 1, 100}, 0.0f, Ground);
    const Vector3 camera{2, 12, -14};
    const Vector3 aim{-3, 0, 4};
    const auto hit = physics.world->Raycast(Ray(camera, aim - camera), LayerMask::Of(Ground));
    ASSERT_TRUE(hit.has_value());
    ExpectNear(hit->point, aim);
    ExpectNear(hit->normal, {0, 1, 0});
    // The direction passed in is (-5, -12, 18), about 22.2 long. The distance must come out in
    // world units, not as a multiple of that vector, which would be 1.
    EXPECT_NEAR(hit->distance, Vector3::Distance(camera, aim), 1e-3f);
    EXPECT_EQ(hit->collider->Object().Name(), "Ground");
}

TEST(Raycast, HasNoLengthLimitByDefault) {
    PhysicsScene physics;
    physics.Sphere("Far", {0, 0, 5000}, 1.0f);
    const auto hit = physics.world->Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit.has_value());
    // The sphere's centre is at 5000 and its radius is 1, so the surface is met at 4999; the limit
    // of 4998 below stops one short.
    EXPECT_NEAR(hit->distance, 4999.0f, 1e-2f);
    EXPECT_FALSE(physics.world->Raycast(Ray({0, 0, 0}, {0, 0, 1}), LayerMask::All(), 4998.0f).has_value());
}

TEST(Raycast, TakesTheNearestColliderOnTheMasksLayers) {
    PhysicsScene physics;
    physics.Box("Ground", {0, -0.5f, 0}, {100, 1, 100}, 0.0f, Ground);
    physics.Capsule("Zombie", {0, 1, 0}, 0.5f, 2.0f, Unit);
    physics.Sphere("Behind", {0, 1, 9}, 0.5f, Unit);
    const Ray ray({0, 1, -20}, {0, 0, 1});
    EXPECT_EQ(physics.world->Raycast(ray)->collider->Object().Name(), "Zombie");
    EXPECT_EQ(physics.world->Raycast(Ray({0, 1, 0.2f}, {0, 0, 1}))->collider->Object().Name(), "Behind")
        << "a ray that starts inside a collider passes out of it";
    const auto down = physics.world->Raycast(Ray({0, 10, 0}, {0, -1, 0}), LayerMask::Of(Ground));
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->collider->Object().Name(), "Ground") << "the zombie's layer is not in the mask";
    ExpectNear(down->point, {0, 0, 0});
    // An empty mask contains no layer, so even a ray that crosses two colliders hits nothing.
    EXPECT_FALSE(physics.world->Raycast(ray, LayerMask{}).has_value());
}

TEST(Raycast, HitsTriggersUnlessToldNotTo) {
    PhysicsScene physics;
    Engine::BoxCollider& trigger = physics.Box("Finish", {0, 0, 5}, {10, 2, 1});
    // Box() has already synced the collider as a solid one, so the world is synced again below
    // before the first ray.
    trigger.isTrigger = true;
    physics.Sphere("Wall", {0, 0, 10}, 1.0f);
    physics.world->SyncTransforms();
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(physics.world->Raycast(ray)->collider->Object().Name(), "Finish");
    EXPECT_EQ(physics.world->Raycast(ray, LayerMask::All(), INFINITY, QueryTriggers::Ignore)->collider->Object().Name(),
              "Wall");
    // No sync or step follows: switching an object off has to count for the very next query.
    trigger.Object().SetActive(false);
    EXPECT_EQ(physics.world->Raycast(ray)->collider->Object().Name(), "Wall");
}

TEST(Raycast, AgreesWithTestingEveryColliderInTurn) {
    PhysicsScene physics;
    // The fixed seed repeats the same scene and rays from run to run, so a failing ray number can
    // be looked up again.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-40.0f, 40.0f);
    std::uniform_real_distribution<float> size(0.2f, 2.5f);
    std::vector<Collider*> all;
    for (int i = 0; i < 400; ++i) {
        // Heights are squeezed to between -2 and 2 while x and z span 80, which makes a flat crowd
        // like a level's.
        const Vector3 at{place(random), place(random) * 0.05f, place(random)};
        const std::string name = "c" + std::to_string(i);
        // Multiples of four are even, so the 100 colliders on Unit are all capsules.
        const int layer = i % 4 == 0 ? Unit : 0;
        if (i % 2 == 0) {
            // Radius and height are drawn separately, so some capsules are less high than they are
            // wide.
            all.push_back(&physics.Capsule(name, at, size(random) * 0.5f, size(random) * 2.0f, layer));
        } else {
            all.push_back(&physics.Box(name, at, {size(random), size(random), size(random)}, place(random) * 4, layer));
        }
    }
    physics.Steps(1);
    for (int i = 0; i < 300; ++i) {
        const Vector3 origin{place(random) * 1.5f, place(random) * 0.1f + 1.0f, place(random) * 1.5f};
        const Vector3 target{place(random), place(random) * 0.05f, place(random)};
        const Ray ray(origin, target - origin);
        const LayerMask mask = i % 3 == 0 ? LayerMask::Of(Unit) : LayerMask::All();
        Collider* expected = nullptr;
        float nearest = INFINITY;
        for (Collider* collider : all) {
            if (!mask.Contains(collider->Layer())) {
                continue;
            }
            // The reference answer: each shape is tested by itself and the nearest hit is kept.
            if (const auto hit = collider->WorldShape().Raycast(ray, INFINITY); hit && hit->distance < nearest) {
                nearest = hit->distance;
                expected = collider;
            }
        }
        const auto hit = physics.world->Raycast(ray, mask);
        ASSERT_EQ(hit.has_value(), expected != nullptr) << "ray " << i;
        if (hit) {
            // Comparing the collider as well as the distance catches a world that finds the right
            // depth on the wrong object.
            EXPECT_EQ(hit->collider, expected) << "ray " << i;
            EXPECT_NEAR(hit->distance, nearest, 1e-4f) << "ray " << i;
        }
    }
}

TEST(Raycast, ABadRayIsAnError) {
    PhysicsScene physics;
    Ray still;
    // A ray without a direction leads nowhere, so it must throw instead of reporting a miss; a
    // negative length does too.
    still.direction = {0, 0, 0};
    EXPECT_THROW(physics.world->Raycast(still), std::invalid_argument);
    EXPECT_THROW(physics.world->Raycast(Ray({0, 0, 0}, {1, 0, 0}), LayerMask::All(), -1.0f), std::invalid_argument);
}
