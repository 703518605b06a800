#pragma once

#include "apps/gl/Viewport.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Screen.h"

#include <optional>

// The game is portrait whatever the window: a portrait screen from 9:16 to 9:22 is filled edge to
// edge; a wider one (a tablet, a landscape monitor) shows the largest centred 9:16 area with bars
// left and right, a taller one the largest 9:22 area with bars above and below.
struct PixelSize {
    int width = 0;
    int height = 0;
};

// The viewport inside a framebuffer, or none while it has no area (an iconified window).
std::optional<Viewport> LetterboxViewport(PixelSize framebuffer);

// The safe insets of a framebuffer (pixels from each of its edges) as insets of the viewport inside
// it: a bar already covers its part of an inset.
Engine::Screen::Insets InsetsInside(const Viewport& viewport, PixelSize framebuffer,
                                    const Engine::Screen::Insets& framebufferInsets);

// The biggest 9:16 window that fits nine tenths of a monitor's work area, at least 90 x 160.
PixelSize PortraitWindowSize(PixelSize workArea);

// A window point (top-left origin, window units) as viewport pixels (bottom-left origin), for a
// framebuffer that may have more pixels than the window has units (a high-density display).
Engine::Vector2 WindowToViewport(double x, double y, PixelSize window, PixelSize framebuffer, const Viewport& viewport);
