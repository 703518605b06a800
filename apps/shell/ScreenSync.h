#pragma once

#include "apps/gl/Viewport.h"
#include "apps/shell/Letterbox.h"
#include "engine/scene/Screen.h"

#include <optional>

// Keeps the engine's screen the size of the letterboxed viewport of a framebuffer, and its safe
// insets those of the framebuffer (pixels from each of its edges) that reach into the viewport, so
// the UI lays out for what is shown and keeps out of a phone's notch and home bar. The viewport, or
// none while the framebuffer has no area.
std::optional<Viewport> SyncScreenToFramebuffer(Engine::Screen& screen, PixelSize framebuffer,
                                                const Engine::Screen::Insets& framebufferInsets = {});
