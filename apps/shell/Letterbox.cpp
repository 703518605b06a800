/*
 * Plain arithmetic, without state, that fits a portrait viewport into a framebuffer and converts
 * insets and pointer positions to it. LetterboxViewport comes first; its result is what
 * InsetsInside and WindowToViewport take, and both count its y from the bottom edge.
 */
#include "apps/shell/Letterbox.h"

#include <algorithm>

namespace {

// The game area's shapes, width to height: the reference 9:16 is the widest, 9:22 the tallest.
constexpr int AspectWidth = 9;
constexpr int WidestHeight = 16;
constexpr int TallestHeight = 22;

} // namespace

std::optional<Viewport> LetterboxViewport(PixelSize framebuffer) {
    if (framebuffer.width <= 0 || framebuffer.height <= 0) {
        return std::nullopt;
    }
    Viewport viewport{0, 0, framebuffer.width, framebuffer.height};
    // 64-bit products: a framebuffer side can be large enough to overflow int when multiplied.
    const long long width = framebuffer.width;
    const long long height = framebuffer.height;
    // The ratios are compared by cross-multiplying, so nothing is lost to division. For 1920 x
    // 1080, 30720 > 9720 makes it too wide: the width becomes 608 (607.5 rounded) and x 656.
    if (width * WidestHeight > height * AspectWidth) {
        viewport.width = static_cast<int>(std::max(1LL, (height * AspectWidth + WidestHeight / 2) / WidestHeight));
    } else if (width * TallestHeight < height * AspectWidth) {
        // For 900 x 2400, 19800 < 21600 makes it too tall: the height becomes 2200, with bars of
        // 100 pixels.
        viewport.height = static_cast<int>(std::max(1LL, (width * TallestHeight + AspectWidth / 2) / AspectWidth));
    }
    viewport.width = std::min(viewport.width, framebuffer.width);
    viewport.height = std::min(viewport.height, framebuffer.height);
    // When the spare pixels are odd in number, the extra one goes to the right or top bar.
    viewport.x = (framebuffer.width - viewport.width) / 2;
    viewport.y = (framebuffer.height - viewport.height) / 2;
    return viewport;
}

Engine::Screen::Insets InsetsInside(const Viewport& viewport, PixelSize framebuffer,
                                    const Engine::Screen::Insets& framebufferInsets) {
    // An inset of 40 behind a bar of 30 leaves 10; behind a bar of 60 it leaves 0, never a
    // negative inset.
    const auto inside = [](float inset, int bar) { return std::max(0.0f, inset - static_cast<float>(bar)); };
    return {inside(framebufferInsets.left, viewport.x),
            inside(framebufferInsets.right, framebuffer.width - viewport.x - viewport.width),
            inside(framebufferInsets.top, framebuffer.height - viewport.y - viewport.height),
            inside(framebufferInsets.bottom, viewport.y)};
}

PixelSize PortraitWindowSize(PixelSize workArea) {
    constexpr PixelSize smallest{90, 160};
    // The second term is the tallest height whose 9:16 width still fits. A 1920 x 1080 work area
    // gives min(972, 3072) = 972, and so a 546 x 972 window.
    const int height = std::min(workArea.height * 9 / 10, workArea.width * 9 / 10 * WidestHeight / AspectWidth);
    if (height < smallest.height) {
        return smallest;
    }
    return {height * AspectWidth / WidestHeight, height};
}

Engine::Vector2 WindowToViewport(double x, double y, PixelSize window, PixelSize framebuffer,
                                 const Viewport& viewport) {
    const double scaleX = window.width > 0 ? static_cast<double>(framebuffer.width) / window.width : 1.0;
    const double scaleY = window.height > 0 ? static_cast<double>(framebuffer.height) / window.height : 1.0;
    const double pixelX = x * scaleX - viewport.x;
    // Flips y before scaling: in a window 800 units high with 1600 framebuffer pixels, y = 100
    // becomes 1400 before the viewport's offset is taken off. Points over a bar are not clamped,
    // so they fall below 0 or past the viewport's size.
    const double pixelY = (window.height - y) * scaleY - viewport.y;
    return {static_cast<float>(pixelX), static_cast<float>(pixelY)};
}
