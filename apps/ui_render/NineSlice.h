#pragma once

#include "apps/ui_render/SpriteAtlas.h"
#include "apps/ui_render/UiQuad.h"

#include <vector>

namespace UiRender {

// Appends the quads that draw `frame` over `rect`, tinted by `color`. A frame with a border
// keeps its corners at border canvas units times `scale` (pixels per unit), never more than half
// the rectangle, and stretches its edges and middle; one without stretches as a whole.
void AppendSprite(std::vector<UiQuad>& out, const Engine::Rect& rect, Engine::Vector2 scale, const SpriteFrame& frame,
                  Engine::Color color);

} // namespace UiRender
