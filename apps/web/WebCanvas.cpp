/*
 * Creates the WebGL context and keeps a C++ copy of the canvas's layout, which the page's script
 * functions and Emscripten report. Sync refreshes that copy; the getters return what it last read,
 * so sizes, position and insets are as fresh as the latest call.
 */
#include "apps/web/WebCanvas.h"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <cmath>
#include <stdexcept>
#include <string>

// clang-format off
EM_JS(double, horde_canvas_left, (), {
    var canvas = document.getElementById('canvas');
    return canvas ? canvas.getBoundingClientRect().left : 0;
});
EM_JS(double, horde_canvas_top, (), {
    var canvas = document.getElementById('canvas');
    return canvas ? canvas.getBoundingClientRect().top : 0;
});
// The page's safe-area insets in CSS pixels, side 0 to 3 = left, right, top, bottom, read from an
// element padded by env(safe-area-inset-*).
EM_JS(double, horde_safe_inset, (int side), {
    var probe = document.getElementById('safe-area');
    if (!probe) return 0;
    var style = getComputedStyle(probe);
    var value = [style.paddingLeft, style.paddingRight, style.paddingTop, style.paddingBottom][side];
    return parseFloat(value) || 0;
});
EM_JS(void, horde_canvas_cursor, (int visible), {
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.style.cursor = visible ? 'auto' : 'none';
});
// clang-format on

WebCanvas::WebCanvas() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas, so alpha values left in the drawing buffer don't let the page show
    // through.
    attributes.alpha = EM_FALSE;
    // The world has its own depth offscreen; the UI drawn here needs none.
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    _context = emscripten_webgl_create_context(Selector, &attributes);
    if (_context <= 0) {
        throw std::runtime_error("this browser gives no WebGL 2 context (error " + std::to_string(_context) + ")");
    }
    // OpenGL calls act on the current context, so this must come before any drawing or resource
    // creation.
    emscripten_webgl_make_context_current(_context);
    // Fills in the sizes at once, so the getters are usable before the first frame.
    Sync();
}

// Runs only for a fully built object: when the constructor throws, there is no context to destroy.
WebCanvas::~WebCanvas() { emscripten_webgl_destroy_context(_context); }

void WebCanvas::Sync() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(Selector, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    _shown = {static_cast<int>(std::lround(cssWidth)), static_cast<int>(std::lround(cssHeight))};
    const PixelSize wanted{static_cast<int>(std::lround(cssWidth * ratio)),
                           static_cast<int>(std::lround(cssHeight * ratio))};
    // Setting a canvas's size clears it and reallocates its buffer even when the size is the same,
    // so it is done only on a change.
    if (wanted.width != _framebuffer.width || wanted.height != _framebuffer.height) {
        emscripten_set_canvas_element_size(Selector, wanted.width, wanted.height);
        _framebuffer = wanted;
    }
    // Derived from the rounded buffer so that conversions match it: 411.4 CSS pixels at 2.625 give
    // 1079.925, so 1080 pixels and a ratio of about 2.6252. A canvas of no width falls back to the
    // device's ratio.
    _ratio = cssWidth > 0.0 ? static_cast<double>(_framebuffer.width) / cssWidth : ratio;
    _left = horde_canvas_left();
    _top = horde_canvas_top();
    // The canvas covers the page's whole viewport, so the page's insets are the canvas's.
    const auto inset = [this](int side) { return static_cast<float>(horde_safe_inset(side) * _ratio); };
    _insets = {inset(0), inset(1), inset(2), inset(3)};
}

void WebCanvas::SetCursorVisible(bool visible) {
    // Skips the call into the page's script while the state stays the same.
    if (visible != _cursorVisible) {
        _cursorVisible = visible;
        horde_canvas_cursor(visible ? 1 : 0);
    }
}
