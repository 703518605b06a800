#pragma once

#include "engine/math/Vector2.h"

#include <stdexcept>
#include <string>

namespace Engine {

// The size of the drawing surface in pixels. Front ends set it from the window or canvas;
// headless runs keep the portrait reference of 720 x 1280. The insets are the strips along the
// edges that a phone covers (a notch, rounded corners, the home bar): the world is drawn under
// them, the UI keeps out of them.
class Screen {
public:
    struct Insets {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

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

    const Insets& SafeInsets() const { return _insets; }
    // Negative insets count as none; insets that leave no area are cut back to the screen's middle.
    void SetSafeInsets(Insets insets) {
        const auto clamp = [](float inset, float limit) {
            return inset > 0.0f ? (inset < limit ? inset : limit) : 0.0f;
        };
        const float halfWidth = static_cast<float>(_width) * 0.5f;
        const float halfHeight = static_cast<float>(_height) * 0.5f;
        _insets = {clamp(insets.left, halfWidth), clamp(insets.right, halfWidth), clamp(insets.top, halfHeight),
                   clamp(insets.bottom, halfHeight)};
    }

private:
    int _width = ReferenceWidth;
    int _height = ReferenceHeight;
    Insets _insets;
};

} // namespace Engine
