#pragma once

#include "apps/gl/Viewport.h"

// An offscreen picture for the 3D world at a size of its own (fewer pixels than the screen when the
// render scale is below one), multisampled where the driver can, then stretched onto the screen's
// viewport with linear filtering. The UI is drawn after it at the screen's full resolution.
//
// Needs a current OpenGL ES 3.0 context from construction to destruction.
class WorldTarget {
public:
    WorldTarget();
    WorldTarget(const WorldTarget&) = delete;
    WorldTarget& operator=(const WorldTarget&) = delete;
    ~WorldTarget();

    // Binds the offscreen framebuffer, made (again) for a size of `width` x `height` pixels, and
    // answers the viewport to draw the world into. Throws std::runtime_error when the driver cannot
    // make it.
    Viewport Begin(int width, int height);
    // Resolves the picture and stretches it onto `onScreen` of the window's own framebuffer, which is
    // bound afterwards.
    void Present(const Viewport& onScreen);

private:
    void Release();

    int _width = 0;
    int _height = 0;
    int _samples = 0;
    unsigned _drawn = 0;  // framebuffer drawn into: multisampled when _samples > 0
    unsigned _colour = 0; // its renderbuffers
    unsigned _depth = 0;
    unsigned _resolved = 0; // single-sampled copy, when _drawn is multisampled
    unsigned _resolvedColour = 0;
};
