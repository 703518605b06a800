/*
 * Draws a frame in layers whose order matters: bars, then the world, then the UI on top. The world
 * goes either straight into the viewport or through an offscreen target that is stretched onto it.
 */
#include "apps/shell/SceneDrawer.h"

#include "apps/gl/GlHeaders.h"
#include "apps/render/WorldRenderer.h"
#include "apps/render/WorldTarget.h"
#include "apps/ui_render/UiRenderer.h"

#include <algorithm>
#include <cmath>

SceneDrawer::SceneDrawer() : _world(std::make_unique<WorldRenderer>()), _ui(std::make_unique<UiRenderer>()) {}

// Defined here, where the renderers' types are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
SceneDrawer::~SceneDrawer() = default;

void SceneDrawer::Draw(Engine::Scene& scene, PixelSize framebuffer, const Viewport& viewport,
                       std::optional<double> worldScale) {
    // A scissor left on would confine the clear below to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    // Only bars need the black: the world clears its own viewport, and a phone's every pixel costs.
    const bool bars =
        viewport.x > 0 || viewport.y > 0 || viewport.width < framebuffer.width || viewport.height < framebuffer.height;
    if (bars) {
        glViewport(0, 0, framebuffer.width, framebuffer.height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    if (worldScale) {
        if (!_target) {
            _target = std::make_unique<WorldTarget>();
        }
        // Scales one side, limited to 5 to 100 percent and at least one pixel: 608 at 0.5 gives
        // 304.
        const auto side = [scale = std::clamp(*worldScale, 0.05, 1.0)](int pixels) {
            return std::max(1, static_cast<int>(std::lround(pixels * scale)));
        };
        _world->Draw(scene, _target->Begin(side(viewport.width), side(viewport.height)));
        _target->Present(viewport);
    } else {
        // Clearing the bars has set the viewport to the whole framebuffer, so it is narrowed again
        // here.
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        _world->Draw(scene, viewport);
    }
    _ui->Draw(scene, viewport);
}
