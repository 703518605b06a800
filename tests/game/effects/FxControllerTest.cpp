/*
 * Checks FxController together with the MonoParticles holders and their pool on a scene advanced
 * by the fixture's driver. CreateParticle takes a holder from the pool, turns on the one child
 * that matches the requested kind and places it at the point; once the display time has passed,
 * the holder is back in the pool. Tests that drive a holder directly show the order it needs:
 * SetParticle before SetActive, and an active object before Disable.
 */
#include "game/effects/FxController.h"

#include "engine/scene/SceneFixture.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A scene with a rotated holder template (children "SpawnFx" and "DestroyFx", both active in the
// template) and its pool of one.
class FxControllerTest : public testing::Test {
protected:
    void SetUp() override { Build(true, "Fx"); }

    // Can be called again within a test: it replaces scene, pool and controller together, since
    // the pool is tied to the scene and the controller to the pool. Without the destroy row the
    // child "DestroyFx" still exists, but the table has no entry for its kind.
    void Build(bool withDestroyRow, const std::string& sceneName) {
        scene = &fixture.Load(
            [this, withDestroyRow](Engine::Scene& s) {
                auto holder = std::make_unique<Engine::SceneObject>("Particles");
                Engine::SceneObject& spawnFx = holder->CreateChild("SpawnFx");
                Engine::SceneObject& destroyFx = holder->CreateChild("DestroyFx");
                // Holder and children are turned about different axes, so an effect stands upright
                // only if both its own rotation and the holder's are undone.
                spawnFx.GetTransform().SetLocalRotation(Engine::Quaternion::Euler({30.0f, 0.0f, 0.0f}));
                destroyFx.GetTransform().SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, 45.0f}));
                holder->GetTransform().SetLocalRotation(Engine::Quaternion::Euler({0.0f, 90.0f, 0.0f}));
                auto& particles = holder->AddComponent<MonoParticles>();
                particles.particlesPairs.emplace_back(EParticles::Spawn, spawnFx);
                if (withDestroyRow) {
                    particles.particlesPairs.emplace_back(EParticles::Destroy, destroyFx);
                }
                holderTemplate = &s.AdoptTemplate(std::move(holder));
            },
            sceneName);
        pool = std::make_unique<Engine::ObjectPool<MonoParticles>>(*scene, *holderTemplate, 1, "ParticlesPool");
        fx = std::make_unique<FxController>(*pool);
    }

    // Holders resting in the pool do not appear here: after a return the list is empty while
    // CountAll() still counts the holder.
    std::vector<MonoParticles*> Showing() const { return scene->FindComponents<MonoParticles>(); }

    // Reads the child's own flag, whatever the state of its parents. The name has to be a child of
    // the template, because the result is dereferenced directly.
    static bool ChildActive(const MonoParticles& holder, const char* name) {
        return holder.Object().FindChild(name)->ActiveSelf();
    }

    // Members are destroyed in reverse order: the controller before the pool it refers to, and
    // both before the fixture that loaded the scene.
    SceneFixture fixture;
    Engine::Scene* scene = nullptr;
    const Engine::SceneObject* holderTemplate = nullptr;
    std::unique_ptr<Engine::ObjectPool<MonoParticles>> pool;
    std::unique_ptr<FxController> fx;
};

TEST_F(FxControllerTest, ShowsOnlyTheRequestedEffectUprightAtThePoint) {
    const Engine::Vector3 point{3.0f, 1.0f, -2.0f};
    fx->CreateParticle(EParticles::Destroy, point, 0.5f);

    const std::vector<MonoParticles*> showing = Showing();
    ASSERT_EQ(showing.size(), 1u);
    const MonoParticles& holder = *showing.front();
    EXPECT_TRUE(holder.Object().ActiveSelf());
    // Both children are active in the template, so choosing an effect has to turn the other one
    // off as well.
    EXPECT_FALSE(ChildActive(holder, "SpawnFx"));
    EXPECT_TRUE(ChildActive(holder, "DestroyFx"));
    const Engine::Vector3 placed = holder.GetTransform().Position();
    EXPECT_FLOAT_EQ(placed.x, point.x);
    EXPECT_FLOAT_EQ(placed.y, point.y);
    EXPECT_FLOAT_EQ(placed.z, point.z);
    // This is the world rotation, which would include the holder's 90 degrees and the child's own
    // 45 if they were left in place.
    const Engine::Quaternion rotation = holder.Object().FindChild("DestroyFx")->GetTransform().Rotation();
    EXPECT_LT(Engine::Quaternion::Angle(rotation, Engine::Quaternion::Identity()), 0.01f)
        << "the effect stands upright whatever the holder's rotation";
}

TEST_F(FxControllerTest, HolderGoesBackToThePoolAfterItsTime) {
    fx->CreateParticle(EParticles::Spawn, {}, 0.5f);
    // The two checks lie on either side of the 0.5 s display time, at 0.45 s and 0.55 s.
    fixture.driver.RunSeconds(0.45f);
    EXPECT_EQ(pool->CountActive(), 1u);
    fixture.driver.RunSeconds(0.1f);
    EXPECT_EQ(pool->CountActive(), 0u);
    EXPECT_EQ(pool->CountAll(), 1u);
    EXPECT_TRUE(Showing().empty());
}

TEST_F(FxControllerTest, WaitRunsOnRealTimeWhileTheGameIsFrozen) {
    fx->CreateParticle(EParticles::Spawn, {}, 0.5f);
    // With a time scale of 0 game time stands still, so a wait measured in it would not end and
    // the holder would stay out of the pool.
    fixture.app.GetTime().SetTimeScale(0.0f);
    fixture.driver.RunSeconds(0.55f);
    EXPECT_EQ(pool->CountActive(), 0u);
}

TEST_F(FxControllerTest, TwoEffectsInOneFrameUseTwoHoldersAndThePoolGrows) {
    fx->CreateParticle(EParticles::Spawn, {1.0f, 0.0f, 0.0f}, 0.5f);
    // The pool starts with one holder, which the first effect still occupies, so a second has to
    // be created. It is kept after both return.
    fx->CreateParticle(EParticles::Destroy, {2.0f, 0.0f, 0.0f}, 0.5f);
    EXPECT_EQ(pool->CountAll(), 2u);
    EXPECT_EQ(pool->CountActive(), 2u);
    const std::vector<MonoParticles*> showing = Showing();
    ASSERT_EQ(showing.size(), 2u);
    EXPECT_NE(showing[0], showing[1]);
    fixture.driver.RunSeconds(0.55f);
    EXPECT_EQ(pool->CountActive(), 0u);
    EXPECT_EQ(pool->CountAll(), 2u);
}

TEST_F(FxControllerTest, ReusedHolderShowsOnlyItsNewEffect) {
    fx->CreateParticle(EParticles::Spawn, {}, 0.1f);
    fixture.driver.RunSeconds(0.15f);
    fx->CreateParticle(EParticles::Destroy, {}, 0.1f);
    EXPECT_EQ(pool->CountAll(), 1u) << "the free holder is reused";
    const std::vector<MonoParticles*> showing = Showing();
    ASSERT_EQ(showing.size(), 1u);
    // The earlier use left SpawnFx turned on; without a reset both effects would show.
    EXPECT_FALSE(ChildActive(*showing.front(), "SpawnFx"));
    EXPECT_TRUE(ChildActive(*showing.front(), "DestroyFx"));
}

TEST_F(FxControllerTest, HolderDestroyedWhileWaitingNeverCallsBack) {
    MonoParticles& holder = pool->Spawn();
    holder.SetParticle(EParticles::Spawn);
    holder.SetActive(true);
    // SetActive on the holder and on its object are separate steps, and Disable throws if the
    // object is inactive.
    holder.Object().SetActive(true);
    bool calledBack = false;
    holder.Disable(0.2f, [&calledBack] { calledBack = true; });
    // Destroying the object ends the pending wait and also removes the holder from the pool's
    // count, which drops to 0.
    scene->Destroy(holder.Object());
    fixture.driver.RunSeconds(0.5f);
    EXPECT_FALSE(calledBack);
    EXPECT_EQ(pool->CountAll(), 0u);
}

TEST_F(FxControllerTest, DisableOfAnInactiveHolderIsRefused) {
    MonoParticles& holder = pool->Spawn(); // pooled instances are inactive
    holder.SetParticle(EParticles::Spawn);
    EXPECT_THROW(holder.Disable(0.2f, [] {}), std::logic_error);
}

TEST_F(FxControllerTest, SetActiveBeforeAnyEffectWasChosenIsRefused) {
    MonoParticles& holder = pool->Spawn();
    // SetActive works on the chosen effect, so SetParticle has to come first.
    EXPECT_THROW(holder.SetActive(true), std::logic_error);
}

TEST_F(FxControllerTest, KindMissingFromTheTableIsAnErrorAndTheHolderStaysInThePool) {
    Build(false, "FxWithoutDestroy");
    try {
        fx->CreateParticle(EParticles::Destroy, {}, 0.5f);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        // The message names both the missing kind and the holder object, "Particles", whose table
        // lacks it.
        EXPECT_NE(message.find("Destroy"), std::string::npos) << message;
        EXPECT_NE(message.find("Particles"), std::string::npos) << message;
    }
    EXPECT_EQ(pool->CountAll(), 1u);
    EXPECT_EQ(pool->CountActive(), 0u);
    // Had the failed call kept its holder, this one would have grown the pool to 2.
    fx->CreateParticle(EParticles::Spawn, {}, 0.5f);
    EXPECT_EQ(pool->CountAll(), 1u) << "the holder was given back";
}

TEST_F(FxControllerTest, DuplicateKindInTheTableIsAnError) {
    MonoParticles& holder = pool->Spawn();
    // Repeats the Spawn row. Even though both rows point to the same child, the kind is refused
    // rather than resolved to the first match.
    holder.particlesPairs.push_back(holder.particlesPairs.front());
    EXPECT_THROW(holder.SetParticle(EParticles::Spawn), std::invalid_argument);
}

TEST_F(FxControllerTest, NegativeDisplayTimeIsAnErrorAndTheHolderStaysInThePool) {
    EXPECT_THROW(fx->CreateParticle(EParticles::Spawn, {}, -1.0f), std::invalid_argument);
    // The refused call must not leave a holder active, as no wait would be running to bring it
    // back.
    EXPECT_EQ(pool->CountActive(), 0u);
}

} // namespace
