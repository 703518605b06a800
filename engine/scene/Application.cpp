/*
 * Drives each frame through the clock, services and active scene; teardown unloads the scene, then
 * destroys services newest first.
 */
#include "engine/scene/Application.h"

#include <unordered_map>

namespace Engine {

Application::~Application() {
    _scenes.UnloadActive();
    while (!_appServices.empty()) {
        AppService* last = _appServices.back().get();
        // Delisted before destruction, so FindService called meanwhile cannot return the dying
        // service.
        std::erase_if(_servicesByType, [last](const auto& entry) { return entry.second == last; });
        _appServices.pop_back();
    }
}

void Application::RunFrame(float realDeltaSeconds) {
    const int fixedSteps = _time.BeginFrame(realDeltaSeconds);
    // By index, since a BeginFrame that creates a service may reallocate the vector; the newcomer
    // also begins this frame.
    for (std::size_t i = 0; i < _appServices.size(); ++i) {
        _appServices[i]->BeginFrame();
    }
    if (Scene* scene = _scenes.Active()) {
        scene->RunFrame(fixedSteps, _time.DeltaTime(), _time.UnscaledDeltaTime());
    }
    _scenes.ProcessRequests();
}

} // namespace Engine
