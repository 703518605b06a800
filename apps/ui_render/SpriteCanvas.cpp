/*
 * Paints signed distance shapes into a grid of premultiplied float colours and converts the result
 * to bytes. Both fills share one path: a coarse test per block, then a coverage value per texel
 * that is handed to Blend. Each fill composites over what earlier ones left, so the order of calls
 * decides what lies on top.
 */
#include "apps/ui_render/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace UiRender {

SpriteCanvas::SpriteCanvas(int width, int height) : _width(width), _height(height) {
    // Checked before the allocation, where a negative size would turn into a huge unsigned one.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("sprite canvas " + std::to_string(width) + " x " + std::to_string(height) +
                                    " must have a positive size");
    }
    _texels.assign(static_cast<std::size_t>(width) * height, Engine::Color::Clear());
}

// Source-over for premultiplied texels: the incoming straight colour is multiplied by its alpha
// here, the stored one already is. White at alpha 1 and coverage 0.5 over an empty texel leaves
// 0.5 in all four channels.
void SpriteCanvas::Blend(int x, int y, Engine::Color color, float coverage) {
    const float alpha = color.a * coverage;
    Engine::Color& texel = _texels[Index(x, y)];
    texel.r = color.r * alpha + texel.r * (1.0f - alpha);
    texel.g = color.g * alpha + texel.g * (1.0f - alpha);
    texel.b = color.b * alpha + texel.b * (1.0f - alpha);
    texel.a = alpha + texel.a * (1.0f - alpha);
}

void SpriteCanvas::Fill(const Shape& shape, Engine::Color color) { FillGradient(shape, color, color); }

void SpriteCanvas::FillGradient(const Shape& shape, Engine::Color bottom, Engine::Color top) {
    // Distances never overstate how far the outline is, so one sample at a block's middle tells
    // whether the whole block is outside or inside the shape; only blocks on the outline are
    // sampled texel by texel.
    constexpr int Block = 8;
    // Half the diagonal of an 8-texel block (about 5.66) plus the half texel of edge smoothing.
    // Beyond about 6.16 from the outline, no texel centre in the block can have partial coverage.
    const float reach = static_cast<float>(Block) * 0.7072f + 0.5f;
    for (int by = 0; by < _height; by += Block) {
        for (int bx = 0; bx < _width; bx += Block) {
            const int endX = std::min(bx + Block, _width);
            const int endY = std::min(by + Block, _height);
            const float middle = shape({static_cast<float>(bx + endX) * 0.5f, static_cast<float>(by + endY) * 0.5f});
            if (middle > reach) {
                continue;
            }
            const bool inside = middle < -reach;
            for (int y = by; y < endY; ++y) {
                const Engine::Color color =
                    Engine::Color::Lerp(bottom, top, (static_cast<float>(y) + 0.5f) / static_cast<float>(_height));
                for (int x = bx; x < endX; ++x) {
                    // Coverage falls across one texel: a centre 0.5 inside the outline gives 1, on
                    // it 0.5, and 0.5 outside gives 0.
                    const float coverage =
                        inside ? 1.0f
                               : std::clamp(0.5f - shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}),
                                            0.0f, 1.0f);
                    if (coverage > 0.0f) {
                        Blend(x, y, color, coverage);
                    }
                }
            }
        }
    }
}

std::vector<std::uint8_t> SpriteCanvas::Bytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(_texels.size() * 4);
    // Clamping comes first so that the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
    const auto toByte = [](float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    for (const Engine::Color& texel : _texels) {
        bytes.push_back(toByte(texel.r));
        bytes.push_back(toByte(texel.g));
        bytes.push_back(toByte(texel.b));
        bytes.push_back(toByte(texel.a));
    }
    return bytes;
}

} // namespace UiRender
