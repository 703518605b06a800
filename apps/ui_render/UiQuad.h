#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace UiRender {

// What a quad's pixels come from: its colour alone, the sprite atlas or the font's distance field.
enum class QuadFill {
    Solid,
    Sprite,
    Glyph,
};

// One rectangle of the UI in viewport pixels (bottom-left origin), drawn in list order. The
// texture coordinates belong to the rectangle's min and max corners, so a flipped image just
// swaps them. The colour tints the texture (straight alpha).
struct UiQuad {
    Engine::Rect rect;
    Engine::Vector2 uvMin;
    Engine::Vector2 uvMax;
    Engine::Color color;
    QuadFill fill = QuadFill::Solid;
};

} // namespace UiRender
