/*
 * Checks text layout by setting short strings into known rectangles and measuring the quads that
 * come out. Setter splits the text with SplitSpriteTags, appends the quads to an empty list and
 * hands that back, so each call stands alone. Ink positions are then read from the box around the
 * Glyph quads, while counts of Solid and Sprite quads reveal missing characters and inline
 * sprites. The checks stop at quads and read no pixels.
 */
#include "apps/ui_render/TextLayout.h"

#include "UiQuadBounds.h"

#include "engine/ui/SpriteTags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using Engine::Rect;
using Engine::TextAlignment;
using UiRender::QuadFill;
using UiRender::TextStyle;
using UiRender::UiQuad;

namespace {

struct Setter {
    UiRender::FontAtlas font;
    UiRender::SpriteAtlas sprites;
    // Must stay below font and sprites: members are initialised in declaration order, and this one
    // is built from both.
    UiRender::TextLayout layout{font, sprites};

    std::vector<UiQuad> Set(const std::string& text, Rect rect, float fontPixels,
                            TextAlignment alignment = TextAlignment::Center, float widthScale = 1.0f) const {
        std::vector<UiQuad> quads;
        TextStyle style;
        style.fontPixels = fontPixels;
        style.widthScale = widthScale;
        style.alignment = alignment;
        style.color = {0.2f, 0.9f, 0.3f, 1.0f};
        layout.Append(quads, Engine::SplitSpriteTags(text), rect, style);
        return quads;
    }
};

// Lines of text: glyph middles more than half a font size apart belong to different lines.
std::size_t LineCount(const std::vector<UiQuad>& quads, float fontPixels) {
    std::vector<float> middles;
    for (const UiQuad& quad : quads) {
        if (quad.fill == QuadFill::Glyph) {
            middles.push_back(quad.rect.Center().y);
        }
    }
    // Sorting lets neighbours stand for lines whatever order the quads came in. With a 40 pixel
    // font, middles at 250, 298 and 300 give gaps of 48 and 2; only the first exceeds 20, so the
    // count is 2.
    std::sort(middles.begin(), middles.end());
    std::size_t lines = middles.empty() ? 0 : 1;
    for (std::size_t i = 1; i < middles.size(); ++i) {
        if (middles[i] - middles[i - 1] > fontPixels * 0.5f) {
            ++lines;
        }
    }
    return lines;
}

} // namespace

TEST(TextLayout, AlignmentPlacesTheTextAgainstTheRightEdges) {
    const Setter setter;
    const Rect rect{{100, 100}, {500, 300}};
    const float size = 40.0f;
    const float slack = size * 0.25f; // the distance field's margin and the letters' bearings
    struct Case {
        TextAlignment alignment;
        float horizontal; // 0 left, 0.5 centre, 1 right
        float vertical;   // 0 bottom, 0.5 centre, 1 top
    };
    // The fractions select both which point of the ink is measured and where in the rectangle it
    // should be. TopRight (1, 1) compares the ink's right and top edges with x = 500 and y = 300;
    // Center (0.5, 0.5) compares its middle with x = 300 and y = 200.
    const Case cases[] = {
        {TextAlignment::TopLeft, 0, 1},    {TextAlignment::Top, 0.5f, 1},       {TextAlignment::TopRight, 1, 1},
        {TextAlignment::Left, 0, 0.5f},    {TextAlignment::Center, 0.5f, 0.5f}, {TextAlignment::Right, 1, 0.5f},
        {TextAlignment::BottomLeft, 0, 0}, {TextAlignment::Bottom, 0.5f, 0},    {TextAlignment::BottomRight, 1, 0},
    };
    for (const Case& c : cases) {
        const Rect ink = BoundsOf(setter.Set("Hamburg", rect, size, c.alignment), QuadFill::Glyph).box;
        const float x = c.horizontal == 0 ? ink.min.x : c.horizontal == 1 ? ink.max.x : ink.Center().x;
        const float y = c.vertical == 0 ? ink.min.y : c.vertical == 1 ? ink.max.y : ink.Center().y;
        EXPECT_NEAR(x, rect.min.x + rect.Width() * c.horizontal, slack) << static_cast<int>(c.alignment);
        EXPECT_NEAR(y, rect.min.y + rect.Height() * c.vertical, slack) << static_cast<int>(c.alignment);
    }
}

TEST(TextLayout, LongTextWrapsInsideTheWidth) {
    const Setter setter;
    struct Case {
        const char* text;
        float width;
        std::size_t lines;
    };
    // The same string at narrowing widths separates wrapping from content. The Chinese text has no
    // spaces, so its two lines at 170 need a break between characters, and the newlines in the
    // last case split the text although the width has ample room.
    const Case cases[] = {
        {"alpha beta gamma delta", 1000, 1}, {"alpha beta gamma delta", 260, 2}, {"alpha beta gamma delta", 140, 4},
        {"拖动手指放出僵尸", 1000, 1},       {"拖动手指放出僵尸", 170, 2},       {"A\nB\nC", 1000, 3},
    };
    for (const Case& c : cases) {
        const Rect rect{{0, 0}, {c.width, 400}};
        const std::vector<UiQuad> quads = setter.Set(c.text, rect, 40.0f);
        EXPECT_EQ(LineCount(quads, 40.0f), c.lines) << c.text << " in " << c.width;
        const Rect ink = BoundsOf(quads, QuadFill::Glyph).box;
        EXPECT_GE(ink.min.x, -6.0f) << c.text;
        EXPECT_LE(ink.max.x, c.width + 6.0f) << c.text;
    }
}

TEST(TextLayout, MissingCharactersAreBoxesAndKnownOnesAreGlyphs) {
    const Setter setter;
    struct Case {
        const char* text;
        int glyphs;
        int boxSides;
    };
    // A box is drawn as four Solid quads, one for each side, so boxSides is 4 per missing
    // character. The literal holding A and B is split because B is a hex digit and would otherwise
    // be read as part of the escape before it.
    const Case cases[] = {
        {"你赢了", 3, 0},
        {"\xEE\x80\x80", 0, 4}, // a private-use character the font lacks
        {"A\xEE\x80\x80"
         "B",
         2, 4},
        {"\xFF", 0, 4}, // malformed text shows as a box too
    };
    for (const Case& c : cases) {
        const std::vector<UiQuad> quads = setter.Set(c.text, {{0, 0}, {600, 100}}, 48.0f);
        EXPECT_EQ(BoundsOf(quads, QuadFill::Glyph).count, c.glyphs) << c.text;
        EXPECT_EQ(BoundsOf(quads, QuadFill::Solid).count, c.boxSides) << c.text;
    }
}

TEST(TextLayout, SpriteTagSitsInTheLineBetweenTheWords) {
    const Setter setter;
    const std::vector<UiQuad> quads = setter.Set("A <sprite name=coinChapter> 5", {{0, 0}, {600, 100}}, 48.0f);
    const QuadBounds sprite = BoundsOf(quads, QuadFill::Sprite);
    ASSERT_EQ(sprite.count, 1);
    // The tag says coinChapter but the expected picture is the frame named coin, so both names
    // have to lead to the same texture area.
    const UiRender::SpriteFrame& coin = *setter.sprites.Find("coin");
    const auto found =
        std::find_if(quads.begin(), quads.end(), [](const UiQuad& q) { return q.fill == QuadFill::Sprite; });
    EXPECT_EQ(found->uvMin, coin.uvMin);
    EXPECT_EQ(found->uvMax, coin.uvMax);
    EXPECT_FLOAT_EQ(found->color.r, 1.0f) << "the coin keeps its own colours";

    std::vector<Rect> glyphs;
    for (const UiQuad& quad : quads) {
        if (quad.fill == QuadFill::Glyph) {
            glyphs.push_back(quad.rect);
        }
    }
    // The spaces give no glyph quads, leaving those of A and 5. The size must be settled before
    // the two elements are indexed.
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_LT(glyphs[0].Center().x, sprite.box.min.x);
    EXPECT_GT(glyphs[1].Center().x, sprite.box.max.x);
    EXPECT_LT(sprite.box.min.y, glyphs[0].Center().y);
    EXPECT_GT(sprite.box.max.y, glyphs[0].Center().y);

    // One filled quad tells an unknown sprite from a missing character, which takes four.
    const std::vector<UiQuad> unknown = setter.Set("<sprite name=nothing>", {{0, 0}, {600, 100}}, 48.0f);
    EXPECT_EQ(BoundsOf(unknown, QuadFill::Solid).count, 1) << "an unknown inline sprite is a plain square";
}

TEST(TextLayout, SizeAndWidthScaleTheLetters) {
    const Setter setter;
    const Rect rect{{0, 0}, {2000, 400}};
    const Rect small = BoundsOf(setter.Set("HH", rect, 36.0f), QuadFill::Glyph).box;
    const Rect large = BoundsOf(setter.Set("HH", rect, 72.0f), QuadFill::Glyph).box;
    // At width scale 2 only the width may double, whereas doubling the font size above doubles
    // both dimensions.
    const Rect wide = BoundsOf(setter.Set("HH", rect, 36.0f, TextAlignment::Center, 2.0f), QuadFill::Glyph).box;
    EXPECT_NEAR(large.Height(), small.Height() * 2.0f, 1.0f);
    EXPECT_NEAR(large.Width(), small.Width() * 2.0f, 2.0f);
    EXPECT_NEAR(wide.Width(), small.Width() * 2.0f, 2.0f);
    EXPECT_NEAR(wide.Height(), small.Height(), 1.0f);
    EXPECT_TRUE(setter.Set("", rect, 36.0f).empty());
}
