/*
 * Checks the baked font from both sides: every character scanned from the game's data and code
 * must have a glyph, and characters that were not baked must give null. Between them, a walk over
 * the raw glyph table checks its order, that boxes stay inside the atlas, and that DeepestInk
 * finds real ink in the pixels.
 */
#include "apps/ui_render/FontAtlas.h"
#include "apps/ui_render/tools/GlyphScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

using UiRender::BakedFont;
using UiRender::BakedGlyph;
using UiRender::FontAtlas;

namespace {

// Pads to four hex digits, so U'A' reads U+0041; even a full 32-bit value fits the buffer.
std::string Hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof(text), "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The largest distance value in a glyph's box: above 140 means some pixels lie well inside the outline.
int DeepestInk(const BakedFont& font, const BakedGlyph& glyph) {
    int deepest = 0;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            // Pixels are one value each, stored row by row. In an atlas 512 wide, the pixel at x
            // 10 of row 2 is element 2 * 512 + 10 = 1034.
            deepest = std::max<int>(deepest, font.pixels[(glyph.atlasY + y) * font.atlasWidth + glyph.atlasX + x]);
        }
    }
    return deepest;
}

} // namespace

TEST(FontAtlas, HoldsEveryCharacterOfTheGamesDataAndCode) {
    const FontAtlas atlas;
    const auto used =
        UiRender::ScanCodepoints({{HORDE_SOURCE_DIR "/assets", {}}, {HORDE_SOURCE_DIR "/game", {".cpp", ".h"}}});
    // Without this, a scan that missed the assets would let the loop below pass on very few
    // characters.
    ASSERT_TRUE(used.contains(U'僵')) << "the scan did not reach the scenes";
    for (char32_t c : used) {
        EXPECT_NE(atlas.Find(c), nullptr) << Hex(c) << " is used but not baked";
    }
}

TEST(FontAtlas, GlyphsAreSortedInsideTheAtlasAndInked) {
    const BakedFont& font = UiRender::TheBakedFont();
    ASSERT_GT(font.glyphCount, 0u);
    for (std::size_t i = 0; i < font.glyphCount; ++i) {
        const BakedGlyph& glyph = font.glyphs[i];
        if (i > 0) {
            // Strictly rising, so a codepoint listed twice fails as well.
            EXPECT_LT(font.glyphs[i - 1].codepoint, glyph.codepoint) << "at " << i;
        }
        EXPECT_LE(glyph.atlasX + glyph.width, font.atlasWidth) << Hex(glyph.codepoint);
        EXPECT_LE(glyph.atlasY + glyph.height, font.atlasHeight) << Hex(glyph.codepoint);
        // A space has no outline to ink, but its box must still lie inside the atlas.
        const bool blank = glyph.codepoint == U' ';
        if (!blank) {
            EXPECT_GT(DeepestInk(font, glyph), 140) << Hex(glyph.codepoint) << " has no ink";
        }
    }
}

TEST(FontAtlas, FindsOnlyBakedCharacters) {
    const FontAtlas atlas;
    struct Case {
        char32_t codepoint;
        bool baked;
    };
    // The false rows hold only while the game does not use those characters: once one is used it
    // must be baked, and its row here has to change.
    const Case cases[] = {{U'A', true},       {U'~', true},       {U'你', true},     {U'…', true},
                          {U'\u00B6', false}, {U'\uE000', false}, {U'\u9F98', false}};
    for (const Case& c : cases) {
        const BakedGlyph* glyph = atlas.Find(c.codepoint);
        EXPECT_EQ(glyph != nullptr, c.baked) << Hex(c.codepoint);
        if (glyph != nullptr) {
            EXPECT_EQ(glyph->codepoint, c.codepoint);
        }
    }
}
