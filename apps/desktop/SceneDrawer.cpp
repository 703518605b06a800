/*
 * Clears the framebuffer to black and draws the world, then the user interface over it, inside the
 * viewport, with whichever renderers are built in.
 */
#include "apps/desktop/SceneDrawer.h"

#include "apps/gl/GlHeaders.h"

// The two renderers are built beside this program; either may be missing from a partial tree.
#if HORDE_HAS_WORLD_RENDERER
#include "apps/render/WorldRenderer.h"
#endif
#if HORDE_HAS_UI_RENDERER
#include "apps/ui_render/UiRenderer.h"
#endif

#if !HORDE_HAS_WORLD_RENDERER
class WorldRenderer {};
#endif
#if !HORDE_HAS_UI_RENDERER
class UiRenderer {};
#endif

SceneDrawer::SceneDrawer() {
#if HORDE_HAS_WORLD_RENDERER
    _world = std::make_unique<WorldRenderer>();
#endif
#if HORDE_HAS_UI_RENDERER
    _ui = std::make_unique<UiRenderer>();
#endif
}

// Defaulted here, where both renderer types are complete, as std::unique_ptr needs to delete them.
SceneDrawer::~SceneDrawer() = default;

void SceneDrawer::Draw(Engine::Scene& scene, PixelSize framebuffer, const Viewport& viewport) {
    // glClear obeys the scissor box but not the viewport, so with the test off the black also
    // covers the bars around the viewport.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebuffer.width, framebuffer.height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
#if HORDE_HAS_WORLD_RENDERER
    _world->Draw(scene, viewport);
#endif
#if HORDE_HAS_UI_RENDERER
    _ui->Draw(scene, viewport);
#endif
    (void)scene;
}
