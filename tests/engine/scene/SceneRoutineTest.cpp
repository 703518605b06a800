/*
 * Checks that work started by a component ends with it, whether its object is deactivated,
 * destroyed or replaced by a scene reload. The Busy component starts an endless routine and a long
 * tween and may subscribe to an event that outlives the scene. The tests then count what the scene
 * and the event still hold.
 */
#include "SceneFixture.h"

#include "engine/core/Event.h"
#include "engine/scene/TransformTweens.h"

#include <gtest/gtest.h>

using Engine::Handle;
using Engine::SceneObject;

namespace {

// A component with a named routine, a tween it owns and a subscription to a long-lived event.
class Busy : public Engine::Component {
    ENGINE_COMPONENT(Busy)
public:
    Busy() = default;
    explicit Busy(Engine::Event* event) : _event(event) {}
    void OnCreated() override {
        if (_event != nullptr) {
            // The component never unsubscribes. The reload test relies on the event itself
            // dropping handlers whose component is gone.
            _event->Add(this, &Busy::OnRaised);
        }
    }
    void StartWork() {
        StartRoutine("Ticker", Ticker());
        // Ten seconds is long beside the few frames the tests run, so the tween is still under way
        // when its owner goes. SetOwner ties it to this component, and a completion would show up
        // in tweenCompletions.
        Engine::Tweens::Move(GetScene().Tweens(), GetTransform(), {0, 0, 100}, 10.0f)
            .SetOwner(this)
            .OnComplete([this] { ++tweenCompletions; });
    }
    void OnRaised() { ++raised; }
    int ticks = 0;
    int raised = 0;
    int tweenCompletions = 0;

private:
    Engine::Routine Ticker() {
        // The loop has no exit, so the routine ends only when something stops it, and a leak stays
        // visible in the scene's routine count.
        while (true) {
            co_await Engine::WaitForSeconds(0.1f);
            ++ticks;
        }
    }
    Engine::Event* _event = nullptr;
};

} // namespace

TEST(SceneRoutines, DeactivationStopsTheRoutinesOfTheObjectAndItsChildren) {
    SceneFixture fixture;
    Engine::Scene& scene = fixture.Load([](Engine::Scene&) {});
    SceneObject& parent = scene.CreateObject("Parent");
    Busy& child = parent.CreateChild("Child").AddComponent<Busy>();
    child.StartWork();
    fixture.Frames(13);
    const int ticks = child.ticks;
    EXPECT_GE(ticks, 1);
    parent.SetActive(false);
    // Reactivated with no frame in between, so the stop has to come from the deactivation itself
    // and not from a later frame noticing an inactive object.
    parent.SetActive(true);
    fixture.Frames(30);
    EXPECT_EQ(child.ticks, ticks) << "a stopped routine never resumes, even when the object is active again";
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST(SceneRoutines, StartingARoutineOnAnInactiveObjectIsRefused) {
    SceneFixture fixture;
    Engine::Scene& scene = fixture.Load([](Engine::Scene&) {});
    SceneObject& object = scene.CreateObject("Sleeping");
    Busy& busy = object.AddComponent<Busy>();
    object.SetActive(false);
    // Refusal comes back as an invalid handle, not an exception, and leaves nothing in the scene's
    // routine list.
    EXPECT_FALSE(busy.StartRoutine(Engine::Routine()).Valid());
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST(SceneRoutines, DestroyingTheOwnerKillsItsTweensWithoutCompletion) {
    SceneFixture fixture;
    Engine::Scene& scene = fixture.Load([](Engine::Scene&) {});
    Busy& busy = scene.CreateObject("Mover").AddComponent<Busy>();
    busy.StartWork();
    fixture.Frames(5);
    // Confirms the tween is live beforehand; otherwise the zero below would prove nothing.
    EXPECT_EQ(scene.Tweens().Count(), 1u);
    scene.Destroy(busy.Object());
    fixture.Frames(2);
    EXPECT_EQ(scene.Tweens().Count(), 0u);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST(SceneRoutines, ReloadLeavesNoObjectRoutineTweenOrHandlerOfTheOldGraph) {
    Engine::Event longLived; // an event that outlives the scenes, as an engine service's would
    SceneFixture fixture;
    fixture.app.Scenes().Register({"Tests/Busy", "Busy", [&longLived](Engine::Scene& scene) {
                                       for (int i = 0; i < 3; ++i) {
                                           scene.CreateObject("Busy" + std::to_string(i)).AddComponent<Busy>(&longLived);
                                       }
                                   }});
    fixture.app.Scenes().LoadNow("Busy");
    std::vector<Handle<Busy>> old;
    for (Busy* busy : fixture.Active().FindComponents<Busy>()) {
        busy->StartWork();
        old.emplace_back(busy);
    }
    fixture.Frames(10);
    longLived.Raise();
    EXPECT_EQ(old[0]->raised, 1);

    fixture.app.Scenes().Reload();
    fixture.Frames(1);
    for (const Handle<Busy>& busy : old) {
        EXPECT_FALSE(busy.Alive());
    }
    Engine::Scene& fresh = fixture.Active();
    // StartWork is called only on the old components, so any routine or tween counted here would
    // have leaked from the old scene.
    EXPECT_EQ(fresh.Routines().Count(), 0u);
    EXPECT_EQ(fresh.Tweens().Count(), 0u);
    EXPECT_EQ(fresh.ObjectCount(), 3u);
    longLived.Raise(); // the old handlers are skipped and dropped
    // Two builds of three objects added six handlers; the three from the old scene must be gone.
    EXPECT_EQ(longLived.HandlerCount(), 3u);
    for (Busy* busy : fresh.FindComponents<Busy>()) {
        // The first Raise came before these components existed, so only the second reached them.
        EXPECT_EQ(busy->raised, 1);
        EXPECT_EQ(busy->tweenCompletions, 0);
    }
}
