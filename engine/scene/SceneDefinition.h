#pragma once

#include <functional>
#include <string>

namespace Engine {

class Scene;

// How to build a scene: its path ("Core/Scenes/Game"), its short name ("Game") and the step
// that adds its objects, templates and bindings. Hooks run only once the scene starts.
struct SceneDefinition {
    std::string path;
    std::string name;
    std::function<void(Scene&)> build;
};

} // namespace Engine
