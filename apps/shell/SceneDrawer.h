#pragma once

#include "apps/gl/Viewport.h"
#include "apps/shell/Letterbox.h"

#include <memory>

namespace Engine {
class Scene;
}

class WorldRenderer;
class UiRenderer;

// One frame's picture: black bars around the viewport, the battlefield, then the UI over it.
// Needs a current OpenGL ES 3.0 context for as long as it lives.
class SceneDrawer {
public:
    SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;
    ~SceneDrawer();

    void Draw(Engine::Scene& scene, PixelSize framebuffer, const Viewport& viewport);

private:
    std::unique_ptr<WorldRenderer> _world;
    std::unique_ptr<UiRenderer> _ui;
};
