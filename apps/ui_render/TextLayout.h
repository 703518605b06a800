#pragma once

#include "apps/ui_render/FontAtlas.h"
#include "apps/ui_render/SpriteAtlas.h"
#include "apps/ui_render/UiQuad.h"

#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextRun.h"

#include <vector>

namespace UiRender {

// How a label's text is set: its size in pixels (ascent to descent), how much wider than tall a
// pixel of the canvas is (for UI scaled unevenly), where it sits and its colour.
struct TextStyle {
    float fontPixels = 36.0f;
    float widthScale = 1.0f;
    Engine::TextAlignment alignment = Engine::TextAlignment::Center;
    Engine::Color color;
};

// Sets a label's runs inside a rectangle: lines break at '\n' and wrap at spaces or between
// Chinese characters when they would pass the rectangle's width; the block of lines is placed by
// the alignment (text taller or wider than the rectangle overflows it, as it does in the game's
// data). Inline sprites are squares one font size tall sitting on the line, drawn untinted but
// faded with the text. Characters the font lacks are drawn as an empty box.
class TextLayout {
public:
    TextLayout(const FontAtlas& font, const SpriteAtlas& sprites) : _font(font), _sprites(sprites) {}

    void Append(std::vector<UiQuad>& out, const std::vector<Engine::TextRun>& runs, const Engine::Rect& rect,
                const TextStyle& style) const;

private:
    const FontAtlas& _font;
    const SpriteAtlas& _sprites;
};

} // namespace UiRender
