/*
 * Checks when trigger colliders report something entering, and to whom. Most tests start from a
 * scene with a trigger box and a zombie outside it, move the zombie by hand and step the world,
 * since overlaps are noticed in a step and not at the move. Both objects write to one shared
 * journal, so the tests can compare the order of the calls as well as their number.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

using Engine::Collider;
using Engine::SceneObject;
using Journal = std::vector<std::string>;

namespace {

// The finish's way: whatever enters is switched off.
class SwitchOffOnEnter : public Engine::Component {
    ENGINE_COMPONENT(SwitchOffOnEnter)
public:
    // Runs while the step is still handing out its events, so the entrant disappears with other
    // contacts of its own pending.
    void OnTriggerEnter(Collider& other) override { other.Object().SetActive(false); }
};

struct TriggerScene {
    TriggerScene() {
        // The box reaches from x = -1 to 1. The zombie starts at -3 with radius 0.5, so its edge
        // at -2.5 is clear of it.
        Engine::BoxCollider& box = physics.Box("Finish", {0, 0, 0}, {2, 2, 2});
        box.isTrigger = true;
        box.Object().AddComponent<ContactJournal>(journal);
        finish = &box;
        Engine::CapsuleCollider& capsule = physics.Capsule("Zombie", {-3, 0, 0}, 0.5f, 2.0f);
        physics.Body(capsule.Object());
        capsule.Object().AddComponent<ContactJournal>(journal);
        zombie = &capsule.Object();
        physics.world->SyncTransforms();
    }
    void MoveZombieTo(float x) { zombie->GetTransform().SetPosition({x, 0, 0}); }

    Journal journal; // outlives the scene, whose unloading ends contacts too
    PhysicsScene physics;
    Engine::BoxCollider* finish = nullptr;
    SceneObject* zombie = nullptr;
};

} // namespace

TEST(Trigger, EnteringRaisesTriggerEnterOnceOnBothSidesAndNoContacts) {
    TriggerScene s;
    s.physics.Steps(2);
    EXPECT_TRUE(s.journal.empty());
    // The zombie's edge is now at -1.2 + 0.5 = -0.7, inside the box. Four steps there must still
    // give one enter per side.
    s.MoveZombieTo(-1.2f);
    s.physics.Steps(4);
    EXPECT_EQ(s.journal, (Journal{"Zombie.enter:Finish", "Finish.enter:Zombie"}));
    s.MoveZombieTo(-4);
    // This step lets the world see the zombie outside; without it, the two moves would look like
    // one stay inside.
    s.physics.Steps(1);
    s.MoveZombieTo(0);
    s.physics.Steps(1);
    EXPECT_EQ(s.journal.size(), 4u) << "leaving and coming back enters again";
}

TEST(Trigger, ATriggerSwitchedOffRaisesNothingAndIsFoundByNoQuery) {
    TriggerScene s;
    s.finish->SetEnabled(false);
    s.MoveZombieTo(0);
    s.physics.Steps(3);
    EXPECT_TRUE(s.journal.empty());
    // The point lies in the box but 0.3 beyond the zombie's surface, so only the finish could be
    // found here.
    EXPECT_FALSE(s.physics.world->CheckSphere({0.8f, 0, 0}, 0.1f, Engine::LayerMask::All()));
    const auto hit = s.physics.world->Raycast(Engine::Ray({0, 0, 5}, {0, 0, -1}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Object().Name(), "Zombie") << "the ray passes where the finish's box would be";

    s.finish->SetEnabled(true); // switched on around a zombie already inside
    s.physics.Steps(2);
    EXPECT_EQ(s.journal, (Journal{"Zombie.enter:Finish", "Finish.enter:Zombie"}));
}

TEST(Trigger, ABodysTriggerEnteringASolidColliderRaisesTriggerEnter) {
    Journal journal; // outlives the scene, whose unloading ends contacts too
    PhysicsScene physics;
    physics.Box("Wall", {0, 0, 0}, {1, 1, 1}).Object().AddComponent<ContactJournal>(journal);
    Engine::SphereCollider& sensor = physics.Sphere("Sensor", {0.8f, 0, 0}, 0.5f);
    sensor.isTrigger = true;
    physics.Body(sensor.Object());
    physics.Steps(2);
    // Only the wall carries a journal, so the sensor's own side leaves no line.
    EXPECT_EQ(journal, (Journal{"Wall.enter:Sensor"}));
}

TEST(Trigger, AnEnterHookThatSwitchesTheEntrantOffEndsItsOtherContactsSafely) {
    TriggerScene s;
    s.finish->Object().AddComponent<SwitchOffOnEnter>();
    s.physics.Box("Ground", {0, -1.5f, 0}, {20, 1, 20}).Object().AddComponent<ContactJournal>(s.journal);
    s.physics.Steps(1);
    // The finish's underside touches the ground as well, but neither of them has a body, so that
    // pair isn't counted.
    ASSERT_EQ(s.physics.world->ContactCount(), 1u) << "the zombie stands on the ground";
    // Drops what was written as the zombie met the ground, so the comparison below covers a single
    // step.
    s.journal.clear();
    s.MoveZombieTo(-1);
    s.physics.Steps(1);
    EXPECT_FALSE(s.zombie->ActiveSelf());
    // The finish was switched on first, so its pair comes first; the ground's stay never goes out.
    EXPECT_EQ(s.journal,
              (Journal{"Zombie.enter:Finish", "Finish.enter:Zombie", "Zombie.end:Ground", "Ground.end:Zombie"}));
    EXPECT_EQ(s.physics.world->ContactCount(), 0u);
}
