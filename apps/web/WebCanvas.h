#pragma once

#include "apps/shell/Letterbox.h"

#include <emscripten/html5_webgl.h>

// The page's canvas (#canvas) with a WebGL 2 context current on it. Its drawing buffer follows the
// size the page shows it at, times the device pixel ratio, so text stays sharp on a phone. The
// context has no antialiasing, depth or stencil of its own: the world is drawn offscreen,
// multisampled, at a render scale, and the UI's quads smooth their own edges.
class WebCanvas {
public:
    static constexpr const char* Selector = "#canvas";

    // Throws std::runtime_error when the browser gives no WebGL 2 context.
    WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;
    ~WebCanvas();

    // Resizes the drawing buffer when the shown size or the pixel ratio changed.
    void Sync();
    PixelSize Framebuffer() const { return _framebuffer; }
    // The shown size in CSS pixels, rounded, and where the canvas starts on the page.
    PixelSize Shown() const { return _shown; }
    // Drawing-buffer pixels per CSS pixel (the device pixel ratio, as the buffer was sized).
    double PixelRatio() const { return _ratio; }
    double Left() const { return _left; }
    double Top() const { return _top; }
    // The safe-area insets (notch, rounded corners, home bar) in drawing-buffer pixels.
    const Engine::Screen::Insets& SafeInsets() const { return _insets; }

    void SetCursorVisible(bool visible);

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    PixelSize _framebuffer;
    PixelSize _shown;
    double _left = 0.0;
    double _top = 0.0;
    Engine::Screen::Insets _insets;
    double _ratio = 1.0;
    bool _cursorVisible = true;
};
