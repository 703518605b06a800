/*
 * Runs small physics scenes step by step and checks which contact hooks are raised, in what order
 * and on which objects. Journal components append entries such as "Mover.begin:Wall" to a shared
 * list of strings, which the tests clear before the stretch they want to examine and then compare
 * whole or count. Several tests change the world in the middle of a contact, by switching off,
 * destroying or spawning objects, some from inside a hook. The last test compares the world's
 * contact count with a check of every pair.
 */
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

using Engine::Collider;
using Engine::SceneObject;
using Engine::Vector3;
using Journal = std::vector<std::string>;

namespace {

// Counts exact matches of a whole entry, so "Mover.stay:Wall" does not also count entries for
// other objects or events.
long Count(const Journal& journal, const std::string& entry) {
    return std::count(journal.begin(), journal.end(), entry);
}

// Runs an action from inside a contact hook.
class HookAction : public Engine::Component {
    ENGINE_COMPONENT(HookAction)
public:
    // Either action may be left unset. The hooks test for that first, since calling an empty
    // std::function throws.
    std::function<void(Collider&)> onBegin;
    std::function<void(Collider&)> onStay;
    void OnContactBegin(Collider& other) override {
        if (onBegin) {
            onBegin(other);
        }
    }
    void OnContactStay(Collider& other) override {
        if (onStay) {
            onStay(other);
        }
    }
};

} // namespace

TEST(Contact, StayIsRaisedAtEveryStepOfTouchingAndEndOnceWhenApart) {
    Journal journal; // outlives the scene, whose unloading ends contacts too
    PhysicsScene physics;
    physics.Box("Wall", {0, 0, 0}, {1, 2, 4}).Object().AddComponent<ContactJournal>(journal);
    Engine::SphereCollider& mover = physics.Sphere("Mover", {-3, 0, 0}, 0.5f);
    // Starting at x = -3, sixty steps of 0.1 carry the sphere to about x = 3, so the run covers
    // the approach, the contact and the time after it.
    physics.Body(mover.Object()).linearVelocity = {5, 0, 0}; // 0.1 per step, right through the wall
    mover.Object().AddComponent<ContactJournal>(journal);

    int touchingSteps = 0;
    int firstTouch = -1;
    int firstApartAfterTouch = -1;
    for (int step = 0; step < 60; ++step) {
        // Emptied before every step, so the counts below belong to this step alone.
        journal.clear();
        physics.Steps(1);
        // Touching while the sphere's centre is within its radius plus the offset of the wall's faces.
        const float x = mover.Object().GetTransform().Position().x;
        // The wall is 1 wide, so its face is 0.5 from the centre; the sphere's radius adds another
        // 0.5. Contact therefore lasts while x lies between about -1 and 1, widened by the offset.
        const bool touching = std::fabs(x) <= 0.5f + 0.5f + physics.world->contactOffset;
        if (touching) {
            ++touchingSteps;
            // Set at the first touching step and kept afterwards, so the begin hook is expected at
            // that step and not at later ones.
            firstTouch = firstTouch < 0 ? step : firstTouch;
            EXPECT_EQ(Count(journal, "Mover.stay:Wall"), 1) << "step " << step;
            EXPECT_EQ(Count(journal, "Wall.stay:Mover"), 1) << "step " << step;
            EXPECT_EQ(Count(journal, "Mover.begin:Wall"), step == firstTouch ? 1 : 0) << "step " << step;
        } else {
            EXPECT_EQ(Count(journal, "Mover.stay:Wall"), 0) << "step " << step;
            // The first step apart after touching must hold exactly the two end entries, with the
            // moving side first. Steps before the touch and after that one must leave the journal
            // empty.
            if (firstTouch >= 0 && firstApartAfterTouch < 0) {
                firstApartAfterTouch = step;
                EXPECT_EQ(journal, (Journal{"Mover.end:Wall", "Wall.end:Mover"}));
            } else {
                EXPECT_TRUE(journal.empty()) << "step " << step << ": " << (journal.empty() ? "" : journal.front());
            }
        }
    }
    // Crossing a width of 2 at 0.1 per step takes about twenty steps. The lower bound leaves room
    // for rounding while still proving that the sphere did not jump through.
    EXPECT_GT(touchingSteps, 15);
    EXPECT_GT(firstApartAfterTouch, firstTouch);
}

TEST(Contact, BeginComesBeforeStayAtTheFirstStepAndBothSidesHearEachOther) {
    Journal journal; // outlives the scene, whose unloading ends contacts too
    PhysicsScene physics;
    physics.Box("Wall", {0, 0, 0}, {1, 1, 1}).Object().AddComponent<ContactJournal>(journal);
    // The centres are 0.9 apart and the half width and radius add up to 1, so the two overlap by
    // 0.1 from the first step.
    Engine::SphereCollider& mover = physics.Sphere("Mover", {0.9f, 0, 0}, 0.5f);
    physics.Body(mover.Object());
    mover.Object().AddComponent<ContactJournal>(journal);
    // Two steps show the difference between the hooks: begin appears once for each side, stay once
    // per side and step. Both sides hear the begin before either hears a stay.
    physics.Steps(2);
    EXPECT_EQ(journal, (Journal{"Mover.begin:Wall", "Wall.begin:Mover", "Mover.stay:Wall", "Wall.stay:Mover",
                                "Mover.stay:Wall", "Wall.stay:Mover"}));
    EXPECT_EQ(physics.world->ContactCount(), 1u);
}

struct GapCase {
    float gap;
    bool touching;
};

TEST(Contact, SurfacesWithinTheContactOffsetTouch) {
    // A gap of 0.005 still counts and 0.02 does not, so the world's contact offset has to lie
    // between them. The negative gap is an overlap.
    for (const GapCase c : {GapCase{0.0f, true}, GapCase{0.005f, true}, GapCase{0.02f, false}, GapCase{-0.3f, true}}) {
        PhysicsScene physics;
        physics.Box("Wall", {0, 0, 0}, {1, 1, 1});
        Engine::CapsuleCollider& capsule = physics.Capsule("Mover", {0.5f + 0.5f + c.gap, 0, 0}, 0.5f, 2.0f);
        physics.Body(capsule.Object());
        physics.Steps(1);
        EXPECT_EQ(physics.world->ContactCount(), c.touching ? 1u : 0u) << "gap " << c.gap;
    }
}

TEST(Contact, OnlyCollidersMovingWithABodyMakeContacts) {
    Journal journal; // outlives the scene, whose unloading ends contacts too
    PhysicsScene physics;
    physics.Box("StaticA", {0, 0, 0}, {2, 2, 2}).Object().AddComponent<ContactJournal>(journal);
    // Overlaps StaticA, but neither has a body, so this pair must never be counted.
    physics.Sphere("StaticB", {0.5f, 0, 0}, 1.0f).Object().AddComponent<ContactJournal>(journal);
    SceneObject& body = physics.Object("Body", {0, 0, 0});
    body.AddComponent<Engine::SphereCollider>();
    SceneObject& part = body.CreateChild("Part");
    // A collider on a child object belongs to the body of its parent, just as the parent's own
    // collider does.
    part.AddComponent<Engine::SphereCollider>();
    Engine::PhysicsBody& physicsBody = physics.Body(body);
    // With its body switched off, an object's colliders count as unmoving ones, so even their
    // overlaps with the static shapes make no contact.
    physicsBody.SetEnabled(false);
    physics.Steps(1);
    EXPECT_TRUE(journal.empty()) << "nothing moves with a body switched off";
    EXPECT_EQ(physics.world->ContactCount(), 0u);

    physicsBody.SetEnabled(true);
    // Two colliders on the body times two static ones gives the four contacts expected below.
    physics.Steps(1);
    // The body's two colliders each touch both static ones, never each other.
    EXPECT_EQ(physics.world->ContactCount(), 4u);
    EXPECT_EQ(Count(journal, "StaticA.stay:Body"), 1);
    EXPECT_EQ(Count(journal, "StaticA.stay:Part"), 1);
    EXPECT_EQ(Count(journal, "StaticB.stay:Body"), 1);
    EXPECT_EQ(Count(journal, "StaticB.stay:Part"), 1);
}

TEST(Contact, TwoBodiesMakeOnePairAndAChildCollidersHooksAlsoReachItsBodysObject) {
    Journal journal; // outlives the scene, whose unloading ends contacts too
    PhysicsScene physics;
    SceneObject& soldier = physics.Object("Soldier", {0, 0, 0});
    soldier.AddComponent<ContactJournal>(journal);
    physics.Body(soldier);
    SceneObject& model = soldier.CreateChild("Model");
    // The collider sits on the child while the body sits on the soldier, so the two journals show
    // which objects are told.
    model.AddComponent<Engine::CapsuleCollider>();
    model.AddComponent<ContactJournal>(journal);

    SceneObject& zombie = physics.Object("Zombie", {0.9f, 0, 0});
    zombie.AddComponent<Engine::CapsuleCollider>();
    zombie.AddComponent<ContactJournal>(journal);
    physics.Body(zombie);
    physics.Steps(1);
    // On the soldier's side the collider's own object hears first and then the body's object. The
    // zombie is told of "Model", the object that holds the collider, not of "Soldier".
    EXPECT_EQ(journal, (Journal{"Model.begin:Zombie", "Soldier.begin:Zombie", "Zombie.begin:Model", "Model.stay:Zombie",
                                "Soldier.stay:Zombie", "Zombie.stay:Model"}));
    // Both sides have a body, yet the pair must be counted once and not once from each side.
    EXPECT_EQ(physics.world->ContactCount(), 1u);
    ASSERT_NE(zombie.GetComponent<Collider>(), nullptr);
    EXPECT_EQ(model.GetComponent<Collider>()->AttachedBody(), soldier.GetComponent<Engine::PhysicsBody>());
}

TEST(Contact, SwitchingAColliderOffEndsItsContactsAtOnceAndNothingFollows) {
    Journal journal; // outlives the scene, whose unloading ends contacts too
    PhysicsScene physics;
    Engine::BoxCollider& wall = physics.Box("Wall", {0, 0, 0}, {1, 1, 1});
    wall.Object().AddComponent<ContactJournal>(journal);
    Engine::SphereCollider& mover = physics.Sphere("Mover", {0.9f, 0, 0}, 0.5f);
    physics.Body(mover.Object());
    mover.Object().AddComponent<ContactJournal>(journal);
    physics.Steps(2);

    journal.clear();
    // The end hooks run inside this call; no step is needed for them to appear in the journal.
    wall.SetEnabled(false);
    EXPECT_EQ(journal, (Journal{"Mover.end:Wall", "Wall.end:Mover"})) << "before SetEnabled returned";
    physics.Steps(3);
    // Still just the two end entries from before: later steps neither repeat them nor add a stay.
    EXPECT_EQ(journal.size(), 2u);

    journal.clear();
    // Switching the wall on again starts a new contact, with a fresh begin at the next step,
    // rather than resuming the old one.
    wall.SetEnabled(true);
    physics.Steps(1);
    EXPECT_EQ(journal, (Journal{"Mover.begin:Wall", "Wall.begin:Mover", "Mover.stay:Wall", "Wall.stay:Mover"}));

    journal.clear();
    // Here the whole object goes inactive rather than one collider, and its own journal must still
    // record the end.
    mover.Object().SetActive(false);
    EXPECT_EQ(journal, (Journal{"Mover.end:Wall", "Wall.end:Mover"})) << "an object switched off still hears it";
}

TEST(Contact, DestroyingAnObjectMidContactEndsItForTheOtherSideOnly) {
    Journal journal; // outlives the scene, whose unloading ends contacts too
    PhysicsScene physics;
    physics.Box("Wall", {0, 0, 0}, {1, 1, 1}).Object().AddComponent<ContactJournal>(journal);
    Engine::SphereCollider& mover = physics.Sphere("Mover", {0.9f, 0, 0}, 0.5f);
    physics.Body(mover.Object());
    mover.Object().AddComponent<ContactJournal>(journal);
    // Taken before the object is destroyed. The reference must not be used afterwards, while the
    // handle can still be asked whether the object is alive.
    const Engine::Handle<SceneObject> moverHandle(mover.Object());
    physics.Steps(1);

    journal.clear();
    physics.scene->Destroy(mover.Object());
    // Destroy takes effect by the end of this frame, and the other side must have been told by
    // then.
    physics.fixture.Frames(1);
    EXPECT_FALSE(moverHandle.Alive());
    EXPECT_EQ(Count(journal, "Wall.end:Mover"), 1);
    EXPECT_EQ(Count(journal, "Mover.end:Wall"), 0) << "an object being destroyed hears nothing more";
    journal.clear();
    // Steps and frames both run on, to show that the ended contact leaves nothing behind that
    // would raise a hook later.
    physics.Steps(3);
    physics.fixture.Frames(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(physics.world->ContactCount(), 0u);
    EXPECT_EQ(physics.world->ColliderCount(), 1u);
}

TEST(Contact, DestroyingBothSidesAndTheirBodiesInOneFrameIsSafe) {
    Journal journal; // outlives the scene, whose unloading ends contacts too
    PhysicsScene physics;
    std::vector<SceneObject*> movers;
    // Neighbours are 0.8 apart, less than two radii, and so touch; spheres two places apart are
    // 1.6 away and do not. Six in a row make five pairs.
    for (int i = 0; i < 6; ++i) {
        Engine::SphereCollider& mover =
            physics.Sphere("M" + std::to_string(i), {static_cast<float>(i) * 0.8f, 0, 0}, 0.5f);
        physics.Body(mover.Object());
        mover.Object().AddComponent<ContactJournal>(journal);
        movers.push_back(&mover.Object());
    }
    physics.Steps(2);
    ASSERT_EQ(physics.world->ContactCount(), 5u);
    journal.clear();
    // All six are marked before a frame runs, so both sides of every pair go in the same frame.
    for (SceneObject* mover : movers) {
        physics.scene->Destroy(*mover);
    }
    physics.fixture.Frames(1);
    // Each pair's end reaches only the side destroyed later, while it still exists.
    EXPECT_EQ(journal.size(), 5u);
    EXPECT_EQ(physics.world->ColliderCount(), 0u);
    EXPECT_EQ(physics.world->BodyCount(), 0u);
    EXPECT_EQ(physics.world->ContactCount(), 0u);
}

TEST(Contact, AHookThatSwitchesTheOtherSideOffLeavesThatSideUntold) {
    Journal journal; // outlives the scene, whose unloading ends contacts too
    PhysicsScene physics;
    Engine::BoxCollider& barricade = physics.Box("Barricade", {0, 0, 0}, {1, 1, 1});
    barricade.Object().AddComponent<ContactJournal>(journal);
    Engine::SphereCollider& mover = physics.Sphere("Mover", {0.9f, 0, 0}, 0.5f);
    physics.Body(mover.Object());
    // This component is added ahead of the mover's journal, and the barricade goes off while the
    // begin is still being delivered. The mover's journal must nevertheless show begin before end.
    mover.Object().AddComponent<HookAction>().onBegin = [&](Collider& other) { other.Object().SetActive(false); };
    mover.Object().AddComponent<ContactJournal>(journal);
    // Two steps, so that a stay wrongly sent after the switch-off would show up in the journal.
    physics.Steps(2);
    // The mover's side is told first: its first hook switches the barricade off, so the barricade
    // never hears the contact begin, and hears no end of it either.
    EXPECT_EQ(journal, (Journal{"Mover.begin:Barricade", "Mover.end:Barricade"}));
    EXPECT_EQ(physics.world->ContactCount(), 0u);
}

TEST(Contact, HooksMaySpawnAndDestroyObjectsWhileOthersWait) {
    Journal journal; // outlives the scene, whose unloading ends contacts too
    PhysicsScene physics;
    std::vector<Engine::Handle<SceneObject>> spawned;
    physics.Box("Ground", {0, -0.5f, 0}, {40, 1, 40}).Object().AddComponent<ContactJournal>(journal);
    for (int i = 0; i < 8; ++i) {
        Engine::SphereCollider& mover =
            physics.Sphere("M" + std::to_string(i), {static_cast<float>(i) * 2.0f, 0.5f, 0}, 0.5f);
        physics.Body(mover.Object());
        mover.Object().AddComponent<ContactJournal>(journal);
        auto& action = mover.Object().AddComponent<HookAction>();
        // The object is captured as a pointer by value, because the hook runs after this pass of
        // the loop is over. The vector and the scene are captured by reference and outlive the
        // step.
        action.onStay = [&physics, &spawned, self = &mover.Object()](Collider&) {
            Engine::SphereCollider& copy = physics.Sphere("Copy", self->GetTransform().Position(), 0.5f);
            physics.Body(copy.Object());
            spawned.emplace_back(copy.Object());
            // Destruction happens later, in a frame, so the mover is also switched off at once and
            // can no longer take part in contacts. The copies carry no HookAction and thus spawn
            // nothing further.
            physics.scene->Destroy(*self);
            self->SetActive(false);
        };
    }
    physics.Steps(1);
    EXPECT_EQ(spawned.size(), 8u) << "every mover's first stay ran although earlier hooks changed the world";
    // The frames finish the pending destruction. What remains is the ground and eight copies, nine
    // colliders in all.
    physics.fixture.Frames(2);
    EXPECT_EQ(physics.world->ColliderCount(), 1u + spawned.size());
    physics.Steps(1);
    EXPECT_EQ(physics.world->ContactCount(), spawned.size()) << "the copies touch the ground from the next step";
}

TEST(Contact, UnloadingTheSceneTellsNobody) {
    Journal journal;
    PhysicsScene physics;
    physics.Box("Wall", {0, 0, 0}, {1, 1, 1}).Object().AddComponent<ContactJournal>(journal);
    Engine::SphereCollider& mover = physics.Sphere("Mover", {0.9f, 0, 0}, 0.5f);
    physics.Body(mover.Object());
    mover.Object().AddComponent<ContactJournal>(journal);
    physics.Steps(1);
    // Drops the begin and stay entries of the step, so anything found below was written while
    // unloading.
    journal.clear();
    physics.fixture.Load([](Engine::Scene&) {}, "Next");
    // The whole scene goes: no game logic runs for contacts ending on the way out.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST(Contact, TheContactsFoundAgreeWithTestingEveryPair) {
    PhysicsScene physics;
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-12.0f, 12.0f);
    std::uniform_real_distribution<float> size(0.2f, 1.5f);
    std::vector<Collider*> all;
    for (int i = 0; i < 250; ++i) {
        // The height is squeezed to within 1.2 of zero, which brings the shapes to a similar level
        // and makes plenty of them meet.
        const Vector3 at{place(random), place(random) * 0.1f, place(random)};
        const std::string name = "c" + std::to_string(i);
        Collider* collider = nullptr;
        switch (i % 4) {
        case 0: collider = &physics.Sphere(name, at, size(random)); break;
        case 1: collider = &physics.Capsule(name, at, size(random) * 0.6f, size(random) * 3.0f); break;
        case 2: collider = &physics.Box(name, at, {size(random), size(random), size(random)}, place(random) * 7); break;
        // These boxes are up to 7.5 long, so a pair can touch although the centres are far apart.
        default: collider = &physics.Box(name, at, {size(random) * 5, 1, 0.5f}, place(random) * 7); break; // long
        }
        // Two thirds of the colliders get a body; pairs among the remaining third must not be
        // counted.
        if (i % 3 != 0) {
            physics.Body(collider->Object());
        }
        all.push_back(collider);
    }
    for (int round = 0; round < 3; ++round) {
        physics.Steps(1);
        std::size_t expected = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Starting after i takes each pair once and never pairs a collider with itself.
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const bool moving = all[i]->AttachedBody() != nullptr || all[j]->AttachedBody() != nullptr;
                if (moving && Engine::ColliderShape::Touching(all[i]->WorldShape(), all[j]->WorldShape(),
                                                              physics.world->contactOffset)) {
                    ++expected;
                }
            }
        }
        EXPECT_GT(expected, 20u) << "the scene is crowded enough to tell";
        EXPECT_EQ(physics.world->ContactCount(), expected) << "round " << round;
        for (Collider* collider : all) {
            // Moves each object by up to 0.6 along x and z after the comparison, so the next step
            // has to drop old pairs and find new ones.
            collider->Object().GetTransform().Translate({place(random) * 0.05f, 0, place(random) * 0.05f});
        }
    }
}
