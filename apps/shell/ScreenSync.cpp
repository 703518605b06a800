#include "apps/shell/ScreenSync.h"

#include "engine/scene/Screen.h"

std::optional<Viewport> SyncScreenToFramebuffer(Engine::Screen& screen, PixelSize framebuffer) {
    const std::optional<Viewport> viewport = LetterboxViewport(framebuffer);
    if (viewport && (screen.Width() != viewport->width || screen.Height() != viewport->height)) {
        screen.SetSize(viewport->width, viewport->height);
    }
    return viewport;
}
