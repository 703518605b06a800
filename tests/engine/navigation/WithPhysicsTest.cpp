#include "NavigationScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {
class CountBegins : public Engine::Component {
    ENGINE_COMPONENT(CountBegins)
public:
    void OnContactBegin(Engine::Collider&) override { ++begins; }
    int begins = 0;
};
} // namespace

// The physics world is made first here, yet the agents move before contacts are looked for.
TEST(NavigationWithPhysics, ContactsSeeWhereTheAgentsWalkedInTheSameStep) {
    NavigationScene navigation;
    navigation.scene->CreateObject("Wall").AddComponent<Engine::BoxCollider>();
    Engine::PhysicsWorld& physics = navigation.scene->System<Engine::PhysicsWorld>();
    EXPECT_LT(navigation.world->Order(), physics.Order());

    Engine::NavAgent& agent = navigation.Agent("Zombie", {-1.2f, 0, 0}, 10.0f);
    agent.acceleration = 1000.0f;
    agent.Object().AddComponent<Engine::PhysicsBody>();
    agent.Object().AddComponent<Engine::CapsuleCollider>();
    auto& counter = agent.Object().AddComponent<CountBegins>();
    agent.SetDestination({-1.0f, 0, 0}); // one step of walking brings it against the wall

    navigation.scene->RunFrame(1, Engine::Time::FixedDeltaTime, Engine::Time::FixedDeltaTime);
    EXPECT_NEAR(NavigationScene::At(agent).x, -1.0f, 1e-4f);
    EXPECT_EQ(counter.begins, 1);
}

// The way round a barricade hugs it closer than the contact offset, so a creature whose capsule is
// as wide as its agent bumps into the barricade it walks round.
TEST(NavigationWithPhysics, WalkingRoundABarricadeTouchesIt) {
    NavigationScene navigation;
    Engine::SceneObject& barricade = navigation.scene->CreateObject("Barricade");
    barricade.AddComponent<Engine::BoxCollider>().size = {6, 2, 1};
    barricade.AddComponent<Engine::NavObstacle>().size = {6, 2, 1};
    auto& touched = barricade.AddComponent<CountBegins>();
    Engine::PhysicsWorld& physics = navigation.scene->System<Engine::PhysicsWorld>();

    Engine::NavAgent& agent = navigation.Agent("Zombie", {2.0f, 0, -4}, 3.5f);
    agent.Object().AddComponent<Engine::PhysicsBody>();
    agent.Object().AddComponent<Engine::CapsuleCollider>().radius = agent.radius;
    agent.SetDestination({2.0f, 0, 4});
    for (int step = 0; step < 300 && touched.begins == 0; ++step) {
        navigation.world->FixedStep(Engine::Time::FixedDeltaTime);
        physics.FixedStep(Engine::Time::FixedDeltaTime);
    }
    EXPECT_EQ(touched.begins, 1);
}
