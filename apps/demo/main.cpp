// A headless demo of the engine runtime: a small scene whose routines, tweens and pool run
// for a few seconds of game time and print what happened.
#include "DemoScene.h"

#include "engine/platform/Log.h"
#include "engine/platform/MemorySaveBackend.h"
#include "engine/platform/NullAnalytics.h"
#include "engine/platform/NullHaptics.h"
#include "engine/platform/QuitRequest.h"
#include "engine/platform/SaveStore.h"
#include "engine/platform/SystemUrlOpener.h"
#include "engine/scene/Application.h"
#include "engine/scene/HeadlessDriver.h"

#include <iostream>

int main() {
    Engine::Log log;
    Engine::SaveStore saves(std::make_unique<Engine::MemorySaveBackend>());
    Engine::NullAnalytics analytics;
    Engine::NullHaptics haptics;
    Engine::SystemUrlOpener urls(log);
    Engine::QuitRequest quit;
    Engine::Application app({saves, log, analytics, haptics, urls, quit});

    app.Scenes().Register({"Demo/Scenes/Runtime", "Runtime", [](Engine::Scene& scene) { BuildDemoScene(scene, std::cout); }});
    app.Scenes().LoadNow("Runtime");
    std::cout << "Horde engine demo: a headless run at 60 frames per second of game time.\n";
    Engine::HeadlessDriver driver(app);
    driver.RunSeconds(10.0f);
    std::cout << "Frames run: " << app.GetTime().FrameCount() << "\n";
    return 0;
}
