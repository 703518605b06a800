/*
 * Checks ObjectPool: instances made in advance, growth when all are out, reuse after Despawn, and
 * the error for an unsuitable template. Each test gets a fresh scene with one adopted template
 * that carries a Creature, and builds its own pool from it. The pool keeps its instances as
 * children of a named group object, so child counts show how many exist.
 */
#include "SceneFixture.h"

#include "engine/scene/ObjectPool.h"

#include <gtest/gtest.h>

#include <set>

using Engine::ObjectPool;
using Engine::SceneObject;

namespace {
class Creature : public Engine::Component {
    ENGINE_COMPONENT(Creature)
public:
    int constructed = 0;
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &fixture.Load([&](Engine::Scene& s) {
            auto prototype = std::make_unique<SceneObject>("Zombie");
            prototype->AddComponent<Creature>();
            // The scene takes over the template; `source` only points to it and is valid while the
            // scene lives.
            source = &s.AdoptTemplate(std::move(prototype));
        });
    }
    SceneFixture fixture;
    Engine::Scene* scene = nullptr;
    SceneObject* source = nullptr;
};
} // namespace

TEST_F(PoolTest, InitialInstancesAreInactiveUnderTheGroup) {
    int hookCalls = 0;
    ObjectPool<Creature> pool(*scene, *source, 6, "MeleeZombiePool", [&](SceneObject&) { ++hookCalls; });
    EXPECT_EQ(pool.Group().Name(), "MeleeZombiePool");
    // This search leaves out inactive objects, so the group itself is active although its
    // instances are not.
    EXPECT_EQ(scene->FindObject("MeleeZombiePool"), &pool.Group());
    ASSERT_EQ(pool.Group().ChildCount(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FALSE(pool.Group().GetChild(i).ActiveSelf());
    }
    // The callback runs once for each instance made, not for each Spawn.
    EXPECT_EQ(hookCalls, 6);
    EXPECT_EQ(pool.CountInactive(), 6u);
}

TEST_F(PoolTest, SeventhInstanceWithSixOutIsMadeUnderTheSameGroup) {
    int hookCalls = 0;
    ObjectPool<Creature> pool(*scene, *source, 6, "MeleeZombiePool", [&](SceneObject&) { ++hookCalls; });
    std::vector<Creature*> taken;
    for (int i = 0; i < 7; ++i) {
        // The first six calls use up the prepared instances, and the seventh has to make a new
        // one, which also goes through the callback.
        Creature& creature = pool.Spawn();
        creature.Object().SetActive(true);
        taken.push_back(&creature);
    }
    EXPECT_EQ(pool.Group().ChildCount(), 7u);
    EXPECT_EQ(&taken.back()->Object().Parent()->GetTransform(), &pool.Group().GetTransform());
    EXPECT_EQ(hookCalls, 7);
    EXPECT_EQ(pool.CountActive(), 7u);
    // A set drops duplicates, so a size of 7 proves that no instance was handed out twice.
    EXPECT_EQ(std::set<Creature*>(taken.begin(), taken.end()).size(), 7u);
}

TEST_F(PoolTest, DespawnDeactivatesAndTheInstanceIsReused) {
    ObjectPool<Creature> pool(*scene, *source, 1, "Pool");
    Creature& first = pool.Spawn();
    first.Object().SetActive(true);
    pool.Despawn(first);
    // The second call must change nothing. A second entry for the same instance would let two
    // later Spawn calls return the same object.
    pool.Despawn(first);
    EXPECT_FALSE(first.Object().ActiveSelf());
    EXPECT_EQ(pool.CountInactive(), 1u);
    EXPECT_EQ(&pool.Spawn(), &first);
    // The only instance is out again, so this Spawn has to make another.
    EXPECT_NE(&pool.Spawn(), &first) << "given back twice must not hand it out twice";
}

TEST_F(PoolTest, TemplateWithoutTheComponentIsAClearError) {
    SceneObject& bare = scene->AdoptTemplate(std::make_unique<SceneObject>("Bare"));
    try {
        ObjectPool<Creature> pool(*scene, bare, 1, "BarePool");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        // The message has to name both the template and the component it lacks.
        EXPECT_NE(std::string(error.what()).find("Bare"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("Creature"), std::string::npos);
    }
}
