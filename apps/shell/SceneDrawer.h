#pragma once

#include "apps/gl/Viewport.h"
#include "apps/shell/Letterbox.h"

#include <memory>
#include <optional>

namespace Engine {
class Scene;
}

class WorldRenderer;
class WorldTarget;
class UiRenderer;

// One frame's picture: black bars around the viewport, the battlefield, then the UI over it.
// Needs a current OpenGL ES 3.0 context for as long as it lives.
class SceneDrawer {
public:
    SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;
    ~SceneDrawer();

    // With a world scale (the share of the viewport's pixels along each side, up to 1) the
    // battlefield is drawn offscreen with that many pixels and stretched onto the viewport; the UI
    // always gets every pixel. Without one it is drawn straight into the viewport.
    void Draw(Engine::Scene& scene, PixelSize framebuffer, const Viewport& viewport,
              std::optional<double> worldScale = std::nullopt);

private:
    std::unique_ptr<WorldRenderer> _world;
    std::unique_ptr<WorldTarget> _target; // made on the first scaled frame
    std::unique_ptr<UiRenderer> _ui;
};
