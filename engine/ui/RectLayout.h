#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace Engine {

// Where a UI element lies on the screen: its rectangle in pixels and how many pixels one
// canvas unit spans along x and y at its level (the canvas scale times the scales of the
// objects above it). Children are laid out inside `rect` with `scale`.
struct RectLayout {
    Rect rect;
    Vector2 scale{1.0f, 1.0f};
};

} // namespace Engine
