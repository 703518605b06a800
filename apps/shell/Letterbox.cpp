#include "apps/shell/Letterbox.h"

#include <algorithm>

namespace {

constexpr int AspectWidth = 9;
constexpr int AspectHeight = 16;

} // namespace

std::optional<Viewport> LetterboxViewport(PixelSize framebuffer) {
    if (framebuffer.width <= 0 || framebuffer.height <= 0) {
        return std::nullopt;
    }
    Viewport viewport;
    // 64-bit products: a framebuffer side can be large enough to overflow int when multiplied.
    const long long width = framebuffer.width;
    const long long height = framebuffer.height;
    if (width * AspectHeight > height * AspectWidth) {
        viewport.height = framebuffer.height;
        viewport.width = static_cast<int>(std::max(1LL, (height * AspectWidth + AspectHeight / 2) / AspectHeight));
    } else {
        viewport.width = framebuffer.width;
        viewport.height = static_cast<int>(std::max(1LL, (width * AspectHeight + AspectWidth / 2) / AspectWidth));
    }
    viewport.width = std::min(viewport.width, framebuffer.width);
    viewport.height = std::min(viewport.height, framebuffer.height);
    viewport.x = (framebuffer.width - viewport.width) / 2;
    viewport.y = (framebuffer.height - viewport.height) / 2;
    return viewport;
}

PixelSize PortraitWindowSize(PixelSize workArea) {
    constexpr PixelSize smallest{90, 160};
    const int height = std::min(workArea.height * 9 / 10, workArea.width * 9 / 10 * AspectHeight / AspectWidth);
    if (height < smallest.height) {
        return smallest;
    }
    return {height * AspectWidth / AspectHeight, height};
}

Engine::Vector2 WindowToViewport(double x, double y, PixelSize window, PixelSize framebuffer,
                                 const Viewport& viewport) {
    const double scaleX = window.width > 0 ? static_cast<double>(framebuffer.width) / window.width : 1.0;
    const double scaleY = window.height > 0 ? static_cast<double>(framebuffer.height) / window.height : 1.0;
    const double pixelX = x * scaleX - viewport.x;
    const double pixelY = (window.height - y) * scaleY - viewport.y;
    return {static_cast<float>(pixelX), static_cast<float>(pixelY)};
}
