/*
 * Places colliders in small physics scenes and asks the world which of them a sphere reaches. The
 * tests cover the distance limit, layer masks, triggers, the order of the results and how soon
 * moved, spawned or switched-off colliders count. One test compares random queries with a direct
 * check of each collider's distance, and the last two expect errors for invalid input. Changes
 * made to an object's transform need a sync, a physics step or a new frame before a query sees
 * them.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <random>

using Engine::Collider;
using Engine::LayerMask;
using Engine::QueryTriggers;
using Engine::Vector3;

namespace {
constexpr int Unit = 1;

// Keeps the order of the input, so comparing names also checks the order in which a query listed
// the colliders.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    names.reserve(colliders.size());
    for (const Collider* collider : colliders) {
        names.push_back(collider->Object().Name());
    }
    return names;
}
} // namespace

struct SurfaceCase {
    const char* shape;
    float surfaceDistance;
    bool found;
};

// A radius-2 query around the origin; each shape is placed so that its nearest surface point is
// `surfaceDistance` away, along a different direction for each kind.
TEST(OverlapSphere, FindsAShapeWhoseSurfaceIsWithinTheRadiusAndNoFarther) {
    // Each kind appears at 1.9 and at 2.1, just inside and just outside the query radius of 2.
    const SurfaceCase cases[] = {
        {"capsule", 1.9f, true},      {"capsule", 2.1f, false},      {"sphere", 1.9f, true},
        {"sphere", 2.1f, false},      {"box", 1.9f, true},           {"box", 2.1f, false},
        {"turned box", 1.9f, true},   {"turned box", 2.1f, false},   {"capsule end", 1.9f, true},
        {"capsule end", 2.1f, false}, {"scaled sphere", 1.9f, true}, {"scaled sphere", 2.1f, false},
    };
    for (const SurfaceCase& c : cases) {
        // A fresh scene for every row, so no earlier target can be found by mistake.
        PhysicsScene physics;
        const std::string shape = c.shape;
        const float d = c.surfaceDistance;
        if (shape == "capsule") {
            // The centre is a radius beyond the wanted distance. The straight part runs from y =
            // -0.8 to 0.2, so the origin faces the side and not a rounded end.
            physics.Capsule("target", {d + 0.5f, -0.3f, 0}, 0.5f, 2.0f);
        } else if (shape == "capsule end") {
            physics.Capsule("target", {0, d + 1.0f, 0}, 0.5f, 2.0f); // its lower end faces the centre
        } else if (shape == "sphere") {
            physics.Sphere("target", {0, 0, -(d + 0.75f)}, 0.75f);
        } else if (shape == "scaled sphere") {
            Engine::SphereCollider& sphere = physics.Sphere("target", {d + 1.5f, 0, 0}, 0.5f);
            sphere.Object().GetTransform().SetLocalScale({1, 3, 1}); // radius follows the largest axis
            // The scale was set after the collider had joined the world, so the world must take it
            // in before the query. The largest axis turns the radius of 0.5 into 1.5.
            physics.world->SyncTransforms();
        } else if (shape == "box") {
            // The sizes are full lengths: a depth of 2 puts the near face 1 in front of the
            // centre.
            physics.Box("target", {0, 0, d + 1.0f}, {4, 4, 2});
        } else {
            // A 2 x 2 box turned 45 degrees shows a corner to the centre.
            physics.Box("target", {d + std::sqrt(2.0f), 0, 0}, {2, 2, 2}, 45.0f);
        }
        EXPECT_EQ(physics.world->OverlapSphere({0, 0, 0}, 2.0f).size(), c.found ? 1u : 0u) << c.shape << " at " << d;
        // Must agree with the list query above for the same sphere: true exactly when something is
        // found.
        EXPECT_EQ(physics.world->CheckSphere({0, 0, 0}, 2.0f), c.found) << c.shape << " at " << d;
    }
}

TEST(OverlapSphere, KeepsToTheLayersOfTheMask) {
    PhysicsScene physics;
    physics.Sphere("unit", {1, 0, 0}, 0.5f, Unit);
    physics.Sphere("ground", {-1, 0, 0}, 0.5f, 0);
    Engine::SphereCollider& moved = physics.Sphere("moved", {0, 1, 0}, 0.5f, 0);

    const LayerMask units = LayerMask::Of(Unit);
    EXPECT_EQ(Names(physics.world->OverlapSphere({0, 0, 0}, 2.0f, units)), (std::vector<std::string>{"unit"}));
    // A mask without any layers matches nothing, unlike leaving the mask out.
    EXPECT_EQ(physics.world->OverlapSphere({0, 0, 0}, 2.0f, LayerMask{}).size(), 0u);
    EXPECT_EQ(physics.world->OverlapSphere({0, 0, 0}, 2.0f).size(), 3u) << "every layer by default";
    // The sphere at this place is within reach but on layer 0, so the mask alone keeps it out.
    EXPECT_FALSE(physics.world->CheckSphere({-1, 0, 0}, 0.4f, units));
    EXPECT_TRUE(physics.world->CheckSphere({1, 0, 0}, 0.4f, units));

    moved.Object().SetLayer(Unit); // a layer change counts at once, without any sync
    EXPECT_EQ(Names(physics.world->OverlapSphere({0, 0, 0}, 2.0f, units)), (std::vector<std::string>{"unit", "moved"}));
}

TEST(OverlapSphere, ListsCollidersInTheOrderTheyWereSwitchedOn) {
    PhysicsScene physics;
    std::vector<Engine::SphereCollider*> spheres;
    for (const char* name : {"a", "b", "c", "d"}) {
        // The vector's size is read before the push, which places the spheres at x = 0, 0.1, 0.2
        // and 0.3. They all overlap the query, so the list can differ just in order.
        spheres.push_back(&physics.Sphere(name, {static_cast<float>(spheres.size()) * 0.1f, 0, 0}, 0.2f));
    }
    EXPECT_EQ(Names(physics.world->OverlapSphere({0, 0, 0}, 3.0f)), (std::vector<std::string>{"a", "b", "c", "d"}));

    spheres[1]->SetEnabled(false);
    EXPECT_EQ(Names(physics.world->OverlapSphere({0, 0, 0}, 3.0f)), (std::vector<std::string>{"a", "c", "d"}))
        << "a collider switched off is found by no query";
    // Switching a collider on again puts it behind the others, so "b" moves from second to last
    // instead of returning to its old place.
    spheres[1]->SetEnabled(true);
    physics.Steps(1);
    EXPECT_EQ(Names(physics.world->OverlapSphere({0, 0, 0}, 3.0f)), (std::vector<std::string>{"a", "c", "d", "b"}));
}

TEST(OverlapSphere, OrderSurvivesTheWorldTidyingUpManySwitchedOffColliders) {
    PhysicsScene physics;
    std::vector<Engine::SphereCollider*> spheres;
    spheres.reserve(200);
    // The 200 spheres share ten places, twenty to each, so position gives no hint of the expected
    // order.
    for (int i = 0; i < 200; ++i) {
        spheres.push_back(&physics.Sphere("s" + std::to_string(i), {static_cast<float>(i % 10), 0, 0}, 0.4f));
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 200; ++i) {
        // Keeps 0, 3, 6 and so on up to 198, which leaves 67 and makes the switched-off colliders
        // the larger part.
        if (i % 3 == 0) {
            expected.push_back("s" + std::to_string(i));
        } else {
            spheres[i]->Object().SetActive(false);
        }
    }
    physics.Steps(1); // compacts the switched-off entries away
    // The radius covers all ten places from x = 0 to 9, so a missing name cannot be blamed on
    // distance.
    EXPECT_EQ(Names(physics.world->OverlapSphere({4.5f, 0, 0}, 10.0f)), expected);
    EXPECT_EQ(physics.world->ColliderCount(), expected.size());
}

TEST(OverlapSphere, TriggersAreFoundUnlessTheQueryIgnoresThem) {
    PhysicsScene physics;
    Engine::BoxCollider& trigger = physics.Box("trigger", {0, 0, 0}, {1, 1, 1});
    trigger.isTrigger = true;
    physics.Sphere("solid", {0.5f, 0, 0}, 0.5f);
    physics.world->SyncTransforms();

    EXPECT_EQ(Names(physics.world->OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"trigger", "solid"}));
    // The mask lets every layer through here, so the trigger setting alone decides that the box is
    // left out.
    EXPECT_EQ(Names(physics.world->OverlapSphere({0, 0, 0}, 1.0f, LayerMask::All(), QueryTriggers::Ignore)),
              (std::vector<std::string>{"solid"}));
    trigger.SetEnabled(false);
    EXPECT_EQ(Names(physics.world->OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"solid"}));
    // The solid sphere's surface passes through the origin, so it is still found there without the
    // trigger.
    EXPECT_TRUE(physics.world->CheckSphere({0, 0, 0}, 0.1f));
    // This place is 0.4 away from the solid sphere and was inside the trigger box, which spans
    // -0.5 to 0.5.
    EXPECT_FALSE(physics.world->CheckSphere({-0.4f, 0, 0}, 0.05f)) << "only the switched-off trigger was there";
}

TEST(OverlapSphere, FillingTheCallersVectorReplacesWhatWasInIt) {
    PhysicsScene physics;
    physics.Sphere("near", {0, 0, 0}, 0.5f);
    // Starts with five null entries. Names follows every pointer, so the query has to remove them
    // and not append after them.
    std::vector<Collider*> results(5, nullptr);
    physics.world->OverlapSphere({0, 0, 0}, 1.0f, LayerMask::All(), results);
    EXPECT_EQ(Names(results), (std::vector<std::string>{"near"}));
    // A query that finds nothing must still empty the vector, or the caller would see the previous
    // result.
    physics.world->OverlapSphere({50, 0, 0}, 1.0f, LayerMask::All(), results);
    EXPECT_TRUE(results.empty());
}

TEST(OverlapSphere, SeesAnObjectSwitchedOnInTheSameFrameAndOneMovedByTheNextFrame) {
    PhysicsScene physics;
    physics.fixture.Frames(1);
    EXPECT_FALSE(physics.world->CheckSphere({5, 0, 0}, 1.0f));
    Engine::SceneObject& spawned = physics.Object("spawned", {5, 0, 0});
    spawned.AddComponent<Engine::SphereCollider>(); // radius 0.5; no sync asked for
    EXPECT_TRUE(physics.world->CheckSphere({5, 0, 0}, 1.0f)) << "switched on since the last sync";

    spawned.GetTransform().SetPosition({-5, 0, 0});
    // No sync is called by hand after the move: the start of a new frame is enough for the next
    // query to use the new place.
    physics.fixture.Frames(1);
    EXPECT_TRUE(physics.world->CheckSphere({-5, 0, 0}, 1.0f)) << "a new frame takes the new place";
    EXPECT_FALSE(physics.world->CheckSphere({5, 0, 0}, 1.0f));

    spawned.GetTransform().SetPosition({0, 0, 9});
    physics.world->SyncTransforms(); // moved by hand within the frame
    EXPECT_TRUE(physics.world->CheckSphere({0, 0, 9}, 1.0f));
    // The old place must be given up as well, so the collider is not found in two places.
    EXPECT_FALSE(physics.world->CheckSphere({-5, 0, 0}, 1.0f));
}

TEST(OverlapSphere, AgreesWithTestingEveryColliderInTurn) {
    PhysicsScene physics;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-30.0f, 30.0f);
    std::uniform_real_distribution<float> size(0.1f, 3.0f);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        const Vector3 at{place(random), place(random) * 0.1f, place(random)};
        const std::string name = "c" + std::to_string(i);
        switch (i % 3) {
        case 0: all.push_back(&physics.Sphere(name, at, size(random))); break;
        case 1: all.push_back(&physics.Capsule(name, at, size(random) * 0.5f, size(random) * 2.0f)); break;
        default:
            all.push_back(&physics.Box(name, at, {size(random), size(random), size(random) * 4}, place(random) * 6));
            break;
        }
    }
    // One very wide box among small shapes, so colliders of very different sizes have to be found
    // by the same search.
    all.push_back(&physics.Box("ground", {0, -0.5f, 0}, {200, 1, 200}));
    physics.Steps(1);
    for (int query = 0; query < 200; ++query) {
        const Vector3 center{place(random), place(random) * 0.1f, place(random)};
        // Every tenth query is ten times larger, up to a radius of 30, and so takes in a large
        // part of the scene.
        const float radius = size(random) * (query % 10 == 0 ? 10.0f : 1.0f);
        std::vector<Collider*> expected;
        for (Collider* collider : all) {
            // A surface exactly at the radius counts as found.
            if (collider->WorldShape().DistanceTo(center) <= radius) {
                expected.push_back(collider);
            }
        }
        // The colliders in the expected list stand in the order of creation, so this compares the
        // order of the results as well as their contents.
        EXPECT_EQ(physics.world->OverlapSphere(center, radius), expected) << "query " << query;
    }
}

TEST(OverlapSphere, ABadRadiusOrCentreIsAnErrorNamingIt) {
    PhysicsScene physics;
    try {
        physics.world->OverlapSphere({0, 0, 0}, -1.0f);
        // Reached when nothing was thrown; FAIL returns from the test at once, so the check after
        // this block is then not run.
        FAIL() << "a negative radius was accepted";
    } catch (const std::invalid_argument& error) {
        // The type of the exception is not enough: its text must name the argument at fault.
        EXPECT_NE(std::string(error.what()).find("radius"), std::string::npos) << error.what();
    }
    EXPECT_THROW(physics.world->CheckSphere({NAN, 0, 0}, 1.0f), std::invalid_argument);
}

TEST(OverlapSphere, AColliderWithANegativeSizeIsAnErrorNamingObjectAndField) {
    PhysicsScene physics;
    Engine::SceneObject& object = physics.Object("Broken", {0, 0, 0});
    // Set up outside any object, so that the copy already has its negative radius when it is
    // added. The check therefore has to happen while adding, where the object's name is known.
    Engine::SphereCollider sphere;
    sphere.radius = -2.0f;
    try {
        object.AddComponent(sphere.Clone());
        FAIL() << "a negative radius was accepted";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Broken"), std::string::npos) << message;
        EXPECT_NE(message.find("radius"), std::string::npos) << message;
    }
    // The rejected collider must not stay registered with the world.
    EXPECT_EQ(physics.world->ColliderCount(), 0u);
}
