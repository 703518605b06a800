#pragma once

#include "engine/math/Vector2.h"

#include <stdexcept>
#include <string>

namespace Engine {

// The size of the drawing surface in pixels. Front ends set it from the window or canvas;
// headless runs keep the portrait reference of 720 x 1280.
class Screen {
public:
    static constexpr int ReferenceWidth = 720;
    static constexpr int ReferenceHeight = 1280;

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    float Aspect() const { return static_cast<float>(_width) / static_cast<float>(_height); }

    void SetSize(int width, int height) {
        if (width <= 0 || height <= 0) {
            throw std::invalid_argument("screen size " + std::to_string(width) + " x " + std::to_string(height) +
                                        " must be positive");
        }
        _width = width;
        _height = height;
    }

private:
    int _width = ReferenceWidth;
    int _height = ReferenceHeight;
};

} // namespace Engine
