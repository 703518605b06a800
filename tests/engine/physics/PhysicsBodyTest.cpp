/*
 * Checks how bodies move the objects that carry them, once by stepping the physics world directly
 * and once by running whole frames. Every test builds its own scene, sets velocities on a body and
 * compares the transform with the distance that velocity covers in one second. Two of the tests
 * also ask the world about colliders, to see that those follow the body or join with their copy.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

using Engine::Vector3;

namespace {
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(PhysicsBody, MovesItsObjectByItsVelocitiesAtEveryFixedStep) {
    PhysicsScene physics;
    Engine::SceneObject& object = physics.Object("Body", {1, 0, 1});
    Engine::PhysicsBody& body = physics.Body(object);
    body.linearVelocity = {2, 0, -1};
    body.angularVelocity = {0, 90, 0};
    physics.Steps(50); // one second
    ExpectNear(object.GetTransform().Position(), {3, 0, 0});
    ExpectNear(object.GetTransform().Forward(), {1, 0, 0}); // a quarter turn about y

    // With both velocities zeroed, ten more steps must leave the pose as it was: no momentum is
    // kept outside these two fields.
    body.linearVelocity = {};
    body.angularVelocity = {};
    physics.Steps(10);
    ExpectNear(object.GetTransform().Position(), {3, 0, 0});
    ExpectNear(object.GetTransform().Forward(), {1, 0, 0});
}

TEST(PhysicsBody, TheFrameDrivesItAndItsCollidersGoWithIt) {
    PhysicsScene physics;
    Engine::SceneObject& object = physics.Object("Body", {0, 0, 0});
    // The collider sits on a child, so the body has to carry the child's shape along with its own
    // object.
    object.CreateChild("Part").AddComponent<Engine::SphereCollider>();
    physics.Body(object).linearVelocity = {0, 0, 4};
    physics.fixture.driver.RunSeconds(1.0f);
    // The tolerance leaves room for one fixed step more or less: 4 * 0.02 = 0.08.
    ExpectNear(object.GetTransform().Position(), {0, 0, 4}, 0.1f);
    EXPECT_TRUE(physics.world->CheckSphere(object.GetTransform().Position(), 0.1f));
    EXPECT_FALSE(physics.world->CheckSphere({0, 0, 0}, 0.1f));
}

TEST(PhysicsBody, ACopyOfATemplateJoinsTheWorldOnItsOwn) {
    PhysicsScene physics;
    auto prototype = std::make_unique<Engine::SceneObject>("Zombie");
    prototype->AddComponent<Engine::PhysicsBody>().linearVelocity = {1, 0, 0};
    prototype->AddComponent<Engine::CapsuleCollider>().radius = 0.25f;
    Engine::SceneObject& adopted = physics.scene->AdoptTemplate(std::move(prototype));
    Engine::SceneObject& first = physics.scene->Instantiate(adopted);
    Engine::SceneObject& second = physics.scene->Instantiate(adopted);
    // Three objects own these components, but the template itself stays out of the counts.
    EXPECT_EQ(physics.world->BodyCount(), 2u);
    EXPECT_EQ(physics.world->ColliderCount(), 2u);
    physics.Steps(50);
    ExpectNear(first.GetTransform().Position(), {1, 0, 0});
    ExpectNear(second.GetTransform().Position(), {1, 0, 0});
    EXPECT_EQ(physics.world->ContactCount(), 1u) << "the copies overlap each other; neither touches itself";
}
