#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace UiRender {

// A signed distance in texels from a point to a shape's outline: negative inside.
using Shape = std::function<float(Engine::Vector2)>;

// A small RGBA picture painted with shapes, for the procedural sprites. Coordinates are texels
// from the bottom-left corner, y up; edges are smoothed over one texel. Colours are kept
// premultiplied by alpha so that filtering the atlas never darkens the edges.
class SpriteCanvas {
public:
    SpriteCanvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Paints `color` over what is there wherever `shape` covers the canvas.
    void Fill(const Shape& shape, Engine::Color color);
    // The same with a colour that runs from `bottom` at y = 0 to `top` at the canvas's top.
    void FillGradient(const Shape& shape, Engine::Color bottom, Engine::Color top);

    // The premultiplied colour of a texel.
    Engine::Color At(int x, int y) const { return _texels[Index(x, y)]; }
    // Four bytes per texel, bottom row first, premultiplied.
    std::vector<std::uint8_t> Bytes() const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * _width + x; }
    void Blend(int x, int y, Engine::Color color, float coverage);

    int _width;
    int _height;
    std::vector<Engine::Color> _texels;
};

} // namespace UiRender
