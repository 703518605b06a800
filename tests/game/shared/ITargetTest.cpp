/*
 * Checks that a handle held through the target interface follows the life of the component behind
 * it. The handle gives the object until the frame in which it is destroyed ends, and null
 * afterwards.
 */
#include "game/shared/ITarget.h"

#include "engine/scene/SceneFixture.h"

#include "engine/scene/Handle.h"

#include <gtest/gtest.h>

namespace {

// The smallest component that can be attacked.
class Dummy final : public Engine::Component, public ITarget {
    ENGINE_COMPONENT(Dummy)
public:
    int Cost() const override { return 1; }
    void Initialize(std::function<void(ECreatureType)> deadCallback, int level) override {
        (void)deadCallback, (void)level;
    }
    void PerformDieInvoke() override {}
    bool IsDead() const override { return false; }
    Engine::Transform& transform() const override { return GetTransform(); }
    void Attack(int damage) override { (void)damage; }
    // Forwards to the component's own watch, which ties a handle made from the interface to the
    // life of the scene object.
    Engine::LifeWatch Watch() const override { return Component::Watch(); }
};

TEST(ITarget, HandleToATargetAnswersNullOnceItsObjectIsDestroyed) {
    SceneFixture fixture;
    Engine::Scene& scene = fixture.Load([](Engine::Scene& s) { s.CreateObject("Dummy").AddComponent<Dummy>(); });
    Dummy* dummy = scene.FindComponent<Dummy>();
    ASSERT_NE(dummy, nullptr);
    const Engine::Handle<ITarget> target(static_cast<ITarget*>(dummy));
    EXPECT_EQ(target.Get(), dummy);
    EXPECT_EQ(&target->transform(), &dummy->GetTransform());

    scene.Destroy(dummy->Object());
    EXPECT_TRUE(target.Alive()) << "destroys wait for the end of the frame";
    // Runs the end of the frame, where the pending destroy is carried out.
    fixture.Frames(1);
    EXPECT_EQ(target.Get(), nullptr);
}

} // namespace
