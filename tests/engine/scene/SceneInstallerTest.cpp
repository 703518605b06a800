/*
 * Checks that a component which installs service bindings is found and run during scene loading
 * even when its object is inactive. The build function places the installer, which binds an eager
 * counter, and the test then reads what the installer recorded.
 */
#include "SceneFixture.h"

#include "engine/scene/SceneInstaller.h"

#include <gtest/gtest.h>

namespace {
struct Counter {
    int value = 0;
};

// Binds an eager counter; placed on an inactive object to show installers run regardless.
class CounterInstaller : public Engine::Component, public Engine::SceneInstaller {
    ENGINE_COMPONENT(CounterInstaller)
public:
    void InstallBindings(Engine::ServiceContainer& container) override {
        ++installs;
        container.Bind<Counter>([this](Engine::ServiceContainer&) {
                     // Runs when the counter is built, so it stays false if the container creates
                     // it before this installer has counted its run.
                     createdAfterInstall = installs == 1;
                     return std::make_unique<Counter>(Counter{7});
                 })
            .Eager();
    }
    int installs = 0;
    bool createdAfterInstall = false;
};
} // namespace

TEST(SceneInstaller, InstallersOnInactiveObjectsBindBeforeTheContainerStarts) {
    SceneFixture fixture;
    CounterInstaller* installer = nullptr;
    Engine::Scene& scene = fixture.Load([&](Engine::Scene& s) {
        Engine::SceneObject& holder = s.CreateObject("Installers");
        holder.SetActive(false);
        installer = &holder.AddComponent<CounterInstaller>();
    });
    EXPECT_EQ(installer->installs, 1);
    // Checked before Resolve below, so the flag can come only from the eager start.
    EXPECT_TRUE(installer->createdAfterInstall);
    EXPECT_EQ(scene.Container().Resolve<Counter>().value, 7);
}
