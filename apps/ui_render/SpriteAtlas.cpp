/*
 * Packs the painted sprites into one RGBA picture and records where each one lies. The constructor
 * does the work in a fixed order: sort the drawings, give each a position, settle the height, then
 * paint, copy and store a frame under the sprite's name. Painting has to wait for the positions,
 * since the buffer's size and the vertical texture coordinates both depend on the final height.
 * Afterwards the lookups only read the finished frames.
 */
#include "apps/ui_render/SpriteAtlas.h"

#include "apps/ui_render/SpriteCanvas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace UiRender {
namespace {

// Empty texels between sprites, so that filtering never mixes neighbours.
constexpr int Gap = 2;

// Other names the game's texts use for a sprite.
struct Alias {
    std::string_view name;
    std::string_view sprite;
};
constexpr Alias Aliases[] = {{"coinChapter", "coin"}};

struct Placed {
    const SpriteDrawing* drawing;
    int x;
    int y;
};

} // namespace

SpriteAtlas::SpriteAtlas() {
    // Must stay alive and unchanged once sorted: each Placed below points into this vector.
    std::vector<SpriteDrawing> drawings = SpriteDrawings();
    std::sort(drawings.begin(), drawings.end(),
              [](const SpriteDrawing& a, const SpriteDrawing& b) { return a.height > b.height; });
    // Shelves: rows of sprites, tallest first.
    std::vector<Placed> placed;
    int x = Gap;
    int shelf = Gap;
    int shelfHeight = 0;
    for (const SpriteDrawing& drawing : drawings) {
        // The widest sprite allowed is 1020 texels, which with a gap on both sides fills the 1024
        // exactly.
        if (drawing.width + 2 * Gap > Width) {
            throw std::logic_error("sprite \"" + drawing.name + "\" is wider than the atlas");
        }
        if (x + drawing.width + Gap > Width) {
            x = Gap;
            shelf += shelfHeight + Gap;
            shelfHeight = 0;
        }
        placed.push_back({&drawing, x, shelf});
        x += drawing.width + Gap;
        shelfHeight = std::max(shelfHeight, drawing.height);
    }
    // OpenGL ES 3.0 takes any texture size: keep the height to what the shelves use.
    _height = (shelf + shelfHeight + Gap + 15) / 16 * 16;
    // The height is now a multiple of 16: a last shelf at 2 with sprites 50 tall needs 54 rows and
    // gets 64. Zeroes leave the gaps transparent.
    _pixels.assign(static_cast<std::size_t>(Width) * _height * 4, 0);
    const float width = static_cast<float>(Width);
    const float height = static_cast<float>(_height);
    for (const Placed& place : placed) {
        const SpriteDrawing& drawing = *place.drawing;
        SpriteCanvas canvas(drawing.width, drawing.height);
        drawing.paint(canvas);
        const std::vector<std::uint8_t> bytes = canvas.Bytes();
        for (int row = 0; row < drawing.height; ++row) {
            std::memcpy(&_pixels[(static_cast<std::size_t>(place.y + row) * Width + place.x) * 4],
                        &bytes[static_cast<std::size_t>(row) * drawing.width * 4],
                        static_cast<std::size_t>(drawing.width) * 4);
        }
        const Engine::Vector2 size(static_cast<float>(drawing.width), static_cast<float>(drawing.height));
        const Engine::Vector2 uvMin(static_cast<float>(place.x) / width, static_cast<float>(place.y) / height);
        const Engine::Vector2 uvMax(uvMin.x + size.x / width, uvMin.y + size.y / height);
        if (!_frames.emplace(drawing.name, SpriteFrame{uvMin, uvMax, size, static_cast<float>(drawing.border)})
                 .second) {
            throw std::logic_error("sprite \"" + drawing.name + "\" is drawn twice");
        }
    }
    // Runs after the loop above because an alias copies its sprite's finished frame; at() throws
    // if that sprite was not drawn.
    for (const Alias& alias : Aliases) {
        _frames.emplace(std::string(alias.name), _frames.at(std::string(alias.sprite)));
    }
}

const SpriteFrame* SpriteAtlas::Find(std::string_view name) const {
    // The pointer leads into the map, which no method changes after construction.
    const auto found = _frames.find(std::string(name));
    return found != _frames.end() ? &found->second : nullptr;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, frame] : _frames) {
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace UiRender
