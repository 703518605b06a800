/*
 * Converts between screen pixels and canvas units with one scale factor, derived from the screen
 * size and the reference resolution. Size and Layout both go through ScaleFactor, which validates
 * the settings on each call. Enabling and disabling the canvas keeps its entry in the scene's
 * registry current.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/EventSystem.h"

#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasRegistry.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

void Canvas::Validate() const {
    // Written as a negated test so that NaN is rejected too.
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) {
        throw std::invalid_argument("canvas \"" + Object().Path() + "\": referenceResolution " +
                                    std::to_string(referenceResolution.x) + " x " +
                                    std::to_string(referenceResolution.y) + " must be positive");
    }
    if (!(matchWidthOrHeight >= 0.0f && matchWidthOrHeight <= 1.0f)) {
        throw std::invalid_argument("canvas \"" + Object().Path() + "\": matchWidthOrHeight " +
                                    std::to_string(matchWidthOrHeight) + " must be between 0 and 1");
    }
}

float Canvas::ScaleFactor() const {
    Validate();
    const Vector2 screen = App().GetScreen().Size();
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    // Blends the ratios as logarithms, so doubling and halving cancel out. For a width ratio of 2,
    // a height ratio of 0.5 and a match of 0.5, the logs 1 and -1 blend to 0 and the scale is 1.
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

Vector2 Canvas::Size() const { return App().GetScreen().Size() / ScaleFactor(); }

RectLayout Canvas::Layout() const {
    const float scale = ScaleFactor();
    const Screen& screen = App().GetScreen();
    const Screen::Insets& insets = screen.SafeInsets();
    const Vector2 size = screen.Size();
    // The rectangle is in pixels with the safe insets cut off, whereas Size covers the whole
    // screen.
    return {Rect{Vector2(insets.left, insets.bottom), Vector2(size.x - insets.right, size.y - insets.top)},
            Vector2(scale, scale)};
}

void Canvas::OnEnabled() {
    GetScene().System<CanvasRegistry>().Add(*this);
    GetScene().System<EventSystem>(); // a scene with UI routes the pointer to it
}

void Canvas::OnDisabled() {
    if (auto* registry = GetScene().FindSystem<CanvasRegistry>()) {
        registry->Remove(*this);
    }
}

} // namespace Engine
