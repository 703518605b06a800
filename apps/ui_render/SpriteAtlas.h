#pragma once

#include "apps/ui_render/SpriteArt.h"

#include "engine/math/Vector2.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace UiRender {

// Where a sprite lies in the atlas: texture coordinates of its bottom-left and top-right
// corners, its size in texels and its stretch border (0: the whole sprite stretches).
struct SpriteFrame {
    Engine::Vector2 uvMin;
    Engine::Vector2 uvMax;
    Engine::Vector2 size;
    float border = 0.0f;
};

// The game's sprites painted once into one RGBA picture (premultiplied, bottom row first) for
// the GPU. Names the atlas does not know answer null: the caller draws a plain rectangle.
class SpriteAtlas {
public:
    static constexpr int Width = 1024;

    SpriteAtlas();

    const SpriteFrame* Find(std::string_view name) const;
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    std::vector<std::string> Names() const;

private:
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::unordered_map<std::string, SpriteFrame> _frames;
};

} // namespace UiRender
