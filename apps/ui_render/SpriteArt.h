#pragma once

#include "apps/ui_render/SpriteCanvas.h"

#include <functional>
#include <string>
#include <vector>

namespace UiRender {

// How to paint one of the game's sprites. A sprite with a border stretches like a frame: its
// corners keep their size (border texels, one texel per canvas unit) and only its middle stretches.
struct SpriteDrawing {
    std::string name;
    int width = 0;
    int height = 0;
    int border = 0;
    std::function<void(SpriteCanvas&)> paint;
};

// Every sprite the game's data names, drawn by our own code.
std::vector<SpriteDrawing> SpriteDrawings();

} // namespace UiRender
