/*
 * Letterboxes the framebuffer and hands the result to the screen, which is left untouched when
 * there is no area to show.
 */
#include "apps/shell/ScreenSync.h"

std::optional<Viewport> SyncScreenToFramebuffer(Engine::Screen& screen, PixelSize framebuffer,
                                                const Engine::Screen::Insets& framebufferInsets) {
    const std::optional<Viewport> viewport = LetterboxViewport(framebuffer);
    if (!viewport) {
        return viewport;
    }
    // The size is set only when it differs, while the insets are set on each call, as they can
    // change on their own.
    if (screen.Width() != viewport->width || screen.Height() != viewport->height) {
        screen.SetSize(viewport->width, viewport->height);
    }
    screen.SetSafeInsets(InsetsInside(*viewport, framebuffer, framebufferInsets));
    return viewport;
}
