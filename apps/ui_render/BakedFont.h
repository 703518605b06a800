#pragma once

#include <cstddef>
#include <cstdint>

namespace UiRender {

// One character of the baked font: its box in the atlas and its metrics, in pixels at the bake
// size. The box holds a signed distance field with `padding` pixels around the ink.
struct BakedGlyph {
    char32_t codepoint;
    std::uint16_t atlasX;
    std::uint16_t atlasY; // top row of the box (the atlas's first row is its top)
    std::uint16_t width;
    std::uint16_t height;
    std::int16_t offsetX; // from the pen to the box's left edge
    std::int16_t offsetY; // from the baseline to the box's top edge, downwards
    float advance;
};

// The font atlas generated at build time from the characters the game uses. A pixel is the
// distance to the glyph's outline: 128 on the outline, higher inside, falling by 128 over
// `padding` pixels.
struct BakedFont {
    int pixelHeight; // ascent minus descent at the bake size
    float ascent;
    float descent; // negative: below the baseline
    float lineGap;
    int padding;
    int atlasWidth;
    int atlasHeight;
    const std::uint8_t* pixels; // atlasWidth * atlasHeight, one byte each, top row first
    const BakedGlyph* glyphs;   // sorted by codepoint
    std::size_t glyphCount;
};

// Defined by the generated source that the font baker writes.
const BakedFont& TheBakedFont();

} // namespace UiRender
