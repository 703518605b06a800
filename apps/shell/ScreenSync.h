#pragma once

#include "apps/gl/Viewport.h"
#include "apps/shell/Letterbox.h"

#include <optional>

namespace Engine {
class Screen;
}

// Keeps the engine's screen the size of the letterboxed viewport of a framebuffer, so the UI
// lays out for what is shown. The viewport, or none while the framebuffer has no area.
std::optional<Viewport> SyncScreenToFramebuffer(Engine::Screen& screen, PixelSize framebuffer);
