#pragma once

#include "apps/gl/Viewport.h"
#include "engine/math/Vector2.h"

#include <optional>

// The game is portrait 9:16 whatever the window: the largest such area, centred, with bars on
// the other two sides.
struct PixelSize {
    int width = 0;
    int height = 0;
};

// The viewport inside a framebuffer, or none while it has no area (an iconified window).
std::optional<Viewport> LetterboxViewport(PixelSize framebuffer);

// The biggest 9:16 window that fits nine tenths of a monitor's work area, at least 90 x 160.
PixelSize PortraitWindowSize(PixelSize workArea);

// A window point (top-left origin, window units) as viewport pixels (bottom-left origin), for a
// framebuffer that may have more pixels than the window has units (a high-density display).
Engine::Vector2 WindowToViewport(double x, double y, PixelSize window, PixelSize framebuffer, const Viewport& viewport);
