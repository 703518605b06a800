/*
 * Turns one sprite frame into quads appended to the caller's list: one for a borderless frame, up
 * to nine for a bordered one. Four cut positions per axis, in the rectangle and in the atlas, pair
 * up by index to form the grid.
 */
#include "apps/ui_render/NineSlice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace UiRender {

void AppendSprite(std::vector<UiQuad>& out, const Engine::Rect& rect, Engine::Vector2 scale, const SpriteFrame& frame,
                  Engine::Color color) {
    if (rect.Width() <= 0.0f || rect.Height() <= 0.0f) {
        return;
    }
    if (frame.border <= 0.0f) {
        out.push_back({rect, frame.uvMin, frame.uvMax, color, QuadFill::Sprite});
        return;
    }
    // Border 34 at scale 1 on a rectangle 40 wide gives min(34, 20) = 20: the corners meet and the
    // middle column vanishes.
    const float borderX = std::min(frame.border * std::abs(scale.x), rect.Width() * 0.5f);
    const float borderY = std::min(frame.border * std::abs(scale.y), rect.Height() * 0.5f);
    // Not clamped like the screen border, so squeezed corners shrink their art instead of cropping
    // it.
    const Engine::Vector2 uvBorder((frame.uvMax.x - frame.uvMin.x) * frame.border / frame.size.x,
                                   (frame.uvMax.y - frame.uvMin.y) * frame.border / frame.size.y);
    const std::array<float, 4> xs{rect.min.x, rect.min.x + borderX, rect.max.x - borderX, rect.max.x};
    const std::array<float, 4> ys{rect.min.y, rect.min.y + borderY, rect.max.y - borderY, rect.max.y};
    const std::array<float, 4> us{frame.uvMin.x, frame.uvMin.x + uvBorder.x, frame.uvMax.x - uvBorder.x, frame.uvMax.x};
    const std::array<float, 4> vs{frame.uvMin.y, frame.uvMin.y + uvBorder.y, frame.uvMax.y - uvBorder.y, frame.uvMax.y};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const Engine::Rect part{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
            // Drops the columns or rows that the clamp left empty.
            if (part.Width() <= 0.0f || part.Height() <= 0.0f) {
                continue;
            }
            out.push_back({part, {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, color, QuadFill::Sprite});
        }
    }
}

} // namespace UiRender
