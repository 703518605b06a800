/*
 * Checks when a component's hooks run, in what order and how often, and when destroyed objects
 * really disappear. JournalComponent writes its name with the hook's name to a shared journal and
 * counts plain frames separately, so the tests can compare exact sequences. Active objects are
 * created and enabled once the scene has been built, the first-frame hook waits for a frame in
 * which the component is enabled, and destruction waits for the end of the frame.
 */
#include "SceneFixture.h"

#include <gtest/gtest.h>

using Engine::Handle;
using Engine::SceneObject;
using Strings = std::vector<std::string>;

TEST(Lifecycle, StartCreatesAndEnablesActiveObjectsOnlyAndFirstFrameComesBeforeFrame) {
    Strings journal; // outlives the fixture: teardown hooks still write to it
    SceneFixture fixture;
    JournalComponent* onInactive = nullptr;
    JournalComponent* onActive = nullptr;
    fixture.Load([&](Engine::Scene& scene) {
        SceneObject& active = scene.CreateObject("Active");
        onActive = &active.AddComponent<JournalComponent>("a", journal);
        SceneObject& inactive = scene.CreateObject("Inactive");
        inactive.SetActive(false);
        onInactive = &inactive.AddComponent<JournalComponent>("i", journal);
        EXPECT_TRUE(journal.empty()) << "no hook runs while the scene is being built";
    });
    // Both hooks have run by the time Load returns, without any frame, and nothing has come from
    // the inactive object.
    EXPECT_EQ(journal, (Strings{"a.created", "a.enabled"}));
    fixture.Frames(2);
    // Two frames give two OnFrame calls but a single first-frame call.
    EXPECT_EQ(journal, (Strings{"a.created", "a.enabled", "a.first"}));
    EXPECT_EQ(onActive->frames, 2);
    EXPECT_EQ(onInactive->frames, 0);

    journal.clear();
    // The hooks put off for the inactive object run inside this call, created before enabled.
    onInactive->Object().SetActive(true);
    EXPECT_EQ(journal, (Strings{"i.created", "i.enabled"}));
}

TEST(Lifecycle, FirstFrameRunsOncePerLifeAcrossDeactivation) {
    Strings journal; // outlives the fixture: teardown hooks still write to it
    SceneFixture fixture;
    JournalComponent* component = nullptr;
    fixture.Load([&](Engine::Scene& scene) { component = &scene.CreateObject("O").AddComponent<JournalComponent>("c", journal); });
    fixture.Frames(1);
    // Switching the object and switching the component each give one disabled and enabled pair.
    // Neither repeats "created" or "first".
    component->Object().SetActive(false);
    component->Object().SetActive(true);
    component->SetEnabled(false);
    component->SetEnabled(true);
    fixture.Frames(2);
    EXPECT_EQ(journal, (Strings{"c.created", "c.enabled", "c.first", "c.disabled", "c.enabled", "c.disabled", "c.enabled"}));
}

TEST(Lifecycle, DisabledBeforeItsFirstFrameGetsItWhenEnabledAgain) {
    Strings journal; // outlives the fixture: teardown hooks still write to it
    SceneFixture fixture;
    JournalComponent* component = nullptr;
    fixture.Load([&](Engine::Scene& scene) { component = &scene.CreateObject("O").AddComponent<JournalComponent>("c", journal); });
    // Disabled after "enabled" but before any frame, so the first-frame hook is still owed. The
    // frame run in this state must not use it up.
    component->SetEnabled(false);
    fixture.Frames(1);
    component->SetEnabled(true);
    fixture.Frames(1);
    EXPECT_EQ(journal, (Strings{"c.created", "c.enabled", "c.disabled", "c.enabled", "c.first"}));
}

TEST(Lifecycle, DestroyHappensAtTheEndOfTheFrame) {
    Strings journal; // outlives the fixture: teardown hooks still write to it
    SceneFixture fixture;
    Engine::Scene& scene = fixture.Load([](Engine::Scene&) {});
    SceneObject& parent = scene.CreateObject("Parent");
    parent.AddComponent<JournalComponent>("p", journal);
    SceneObject& child = parent.CreateChild("Child");
    child.AddComponent<JournalComponent>("c", journal);
    const Handle<SceneObject> parentHandle(parent);
    const Handle<SceneObject> childHandle(child);
    journal.clear();

    // Only marks the tree. Handles stay alive and no hook runs until the frame ends.
    scene.Destroy(parent);
    EXPECT_TRUE(parentHandle.Alive()) << "still there until the end of the frame";
    EXPECT_TRUE(journal.empty());
    fixture.Frames(1);
    EXPECT_FALSE(parentHandle.Alive());
    EXPECT_FALSE(childHandle.Alive());
    // Both objects are new and still get their first frame before they go. In the teardown the
    // parent's two hooks come first, then the child's.
    EXPECT_EQ(journal, (Strings{"p.first", "c.first", "p.disabled", "p.destroyed", "c.disabled", "c.destroyed"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // Using a dead handle throws instead of reaching freed memory; the cast silences the warning
    // about an unused result.
    EXPECT_THROW((void)parentHandle->Name(), std::logic_error);
}

TEST(Lifecycle, DelayedDestroyUsesScaledTime) {
    SceneFixture fixture;
    Engine::Scene& scene = fixture.Load([](Engine::Scene&) {});
    SceneObject& object = scene.CreateObject("Short-lived");
    const Handle<SceneObject> handle(object);
    // At 60 frames per second 0.5 s is 30 frames. After 29 the object is still there, 60 frames at
    // scale 0 add nothing, and one more at scale 1 completes the 30.
    scene.Destroy(object, 0.5f);
    fixture.Frames(29);
    EXPECT_TRUE(handle.Alive());
    fixture.app.GetTime().SetTimeScale(0.0f);
    fixture.Frames(60);
    EXPECT_TRUE(handle.Alive()) << "frozen time does not count";
    fixture.app.GetTime().SetTimeScale(1.0f);
    fixture.Frames(1);
    EXPECT_FALSE(handle.Alive());
}

TEST(Lifecycle, ComponentAddedAtRunTimeIsCreatedAtOnce) {
    Strings journal; // outlives the fixture: teardown hooks still write to it
    SceneFixture fixture;
    Engine::Scene& scene = fixture.Load([](Engine::Scene&) {});
    SceneObject& object = scene.CreateObject("Late");
    // In a running scene both hooks run inside AddComponent, with no frame needed.
    object.AddComponent<JournalComponent>("late", journal);
    EXPECT_EQ(journal, (Strings{"late.created", "late.enabled"}));
}

namespace {
// Deactivates its own object from its first frame: the rest of the frame must not call it.
class SelfDisabling : public Engine::Component {
    ENGINE_COMPONENT(SelfDisabling)
public:
    void OnFrame() override {
        ++frames;
        Object().SetActive(false);
    }
    int frames = 0;
};
} // namespace

TEST(Lifecycle, ObjectDeactivatedDuringFramesStopsGettingFrames) {
    SceneFixture fixture;
    SelfDisabling* component = nullptr;
    fixture.Load([&](Engine::Scene& scene) { component = &scene.CreateObject("O").AddComponent<SelfDisabling>(); });
    fixture.Frames(3);
    // OnFrame switched the object off in the first of the three frames, so the other two do not
    // call it.
    EXPECT_EQ(component->frames, 1);
    EXPECT_FALSE(component->IsActiveAndEnabled());
}

TEST(Lifecycle, FindComponentsIncludingOrExcludingInactive) {
    Strings journal; // outlives the fixture: teardown hooks still write to it
    SceneFixture fixture;
    Engine::Scene& scene = fixture.Load([&](Engine::Scene& s) {
        s.CreateObject("A").AddComponent<JournalComponent>("a", journal);
        SceneObject& hidden = s.CreateObject("Hidden");
        hidden.SetActive(false);
        // "Inner" is active itself but has an inactive parent, which is enough for the default
        // searches to leave it out.
        hidden.CreateChild("Inner").AddComponent<JournalComponent>("inner", journal);
    });
    EXPECT_EQ(scene.FindComponents<JournalComponent>().size(), 1u);
    EXPECT_EQ(scene.FindComponents<JournalComponent>(true).size(), 2u);
    EXPECT_EQ(scene.FindObject("Inner"), nullptr);
    EXPECT_NE(scene.FindObject("Inner", true), nullptr);
    // The same rule holds for a search that begins at the inactive object itself: without the flag
    // it finds nothing.
    EXPECT_EQ(scene.FindObject("Hidden", true)->GetComponentInChildren<JournalComponent>(), nullptr);
    EXPECT_NE(scene.FindObject("Hidden", true)->GetComponentInChildren<JournalComponent>(true), nullptr);
}
