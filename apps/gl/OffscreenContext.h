#pragma once

#include <string>

struct GLFWwindow;

// A hidden window with an OpenGL ES 3.0 context, current on the calling thread, for tests,
// benchmarks and scripted screenshots. Needs a display (xvfb-run provides one). Throws
// std::runtime_error saying why when no context can be made.
class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext();

    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    GLFWwindow* _window = nullptr;
    int _width;
    int _height;
};
