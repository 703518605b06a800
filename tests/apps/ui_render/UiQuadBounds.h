/*
 * Measures a list of quads for the tests: one pass picks out the quads of a single fill, counts
 * them and grows a box around them.
 */
#pragma once

#include "apps/ui_render/UiQuad.h"

#include <algorithm>
#include <limits>
#include <vector>

// The smallest rectangle around the quads of one fill, and how many there are.
struct QuadBounds {
    // Starts inside out so that the first matching quad sets all four edges; if none matches, it
    // stays that way and only count is meaningful.
    Engine::Rect box{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                     {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    int count = 0;
};

inline QuadBounds BoundsOf(const std::vector<UiRender::UiQuad>& quads, UiRender::QuadFill fill) {
    QuadBounds bounds;
    for (const UiRender::UiQuad& quad : quads) {
        if (quad.fill != fill) {
            continue;
        }
        ++bounds.count;
        bounds.box.min.x = std::min(bounds.box.min.x, quad.rect.min.x);
        bounds.box.min.y = std::min(bounds.box.min.y, quad.rect.min.y);
        bounds.box.max.x = std::max(bounds.box.max.x, quad.rect.max.x);
        bounds.box.max.y = std::max(bounds.box.max.y, quad.rect.max.y);
    }
    return bounds;
}
