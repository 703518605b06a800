/*
 * Turns a label's runs into positioned quads. Append first flattens the runs into a list of items
 * with pixel advances, BreakLines then cuts that list into index ranges, and a last pass walks
 * each range with a pen and emits quads. Lines hold only indices, so the item list must not change
 * once it has been broken. Heights scale with the font size alone, while horizontal measures also
 * take the style's width scale. The y axis points up, so later lines have smaller baselines.
 */
#include "apps/ui_render/TextLayout.h"

#include "apps/ui_render/NineSlice.h"
#include "apps/ui_render/Utf8.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace UiRender {
namespace {

using Engine::TextAlignment;

// Decides both how an item may wrap and what is drawn for it; Missing is a character without a
// glyph, which still takes up room.
enum class ItemKind {
    Glyph,
    Missing,
    Sprite,
    Space,
    LineBreak,
};

// One unbreakable step of the pen. Only a Glyph item has `glyph` set, and `sprite` stays null when
// the atlas does not know the name.
struct Item {
    ItemKind kind = ItemKind::Glyph;
    char32_t codepoint = 0;
    const BakedGlyph* glyph = nullptr;
    const SpriteFrame* sprite = nullptr;
    float advance = 0.0f; // pixels
};

// Scripts written without spaces, where a line may break between any two characters.
bool IsWide(char32_t c) {
    // Code points above U+FFFF do not count as wide, so they wrap like letters.
    return (c >= 0x2E80 && c < 0xA000) || (c >= 0xF900 && c < 0xFB00) || (c >= 0xFF00 && c < 0xFFF0);
}

// Punctuation that never starts a line.
bool IsClosing(char32_t c) {
    constexpr std::u32string_view closing = U"，。、？！：；）」』】…,.?!:;)]}%";
    return closing.find(c) != std::u32string_view::npos;
}

// Tells whether a line may start at `at`, which must be at least 1 because the item before it is
// read.
bool BreaksBefore(const std::vector<Item>& items, std::size_t at) {
    const Item& previous = items[at - 1];
    const Item& item = items[at];
    // After a space any other item may start a line, even closing punctuation, as this test comes
    // before the IsClosing one.
    if (previous.kind == ItemKind::Space) {
        return item.kind != ItemKind::Space;
    }
    if (item.kind == ItemKind::Space || IsClosing(item.codepoint)) {
        return false;
    }
    // One wide neighbour is enough: a break is allowed between a Chinese character and a Latin
    // letter, but not between two Latin letters. Sprites carry codepoint 0, so they are recognised
    // by kind.
    const auto wide = [](const Item& i) { return i.kind == ItemKind::Sprite || IsWide(i.codepoint); };
    return wide(previous) || wide(item);
}

struct Line {
    std::size_t begin;
    std::size_t end;
};

// Trailing spaces are left out, so a line that wrapped at a space is still centred or
// right-aligned by its visible part. Leading spaces do count.
float LineWidth(const std::vector<Item>& items, Line line) {
    std::size_t end = line.end;
    while (end > line.begin && items[end - 1].kind == ItemKind::Space) {
        --end;
    }
    float width = 0.0f;
    for (std::size_t i = line.begin; i < end; ++i) {
        width += items[i].advance;
    }
    return width;
}

// Greedy wrapping. With every advance 10 and a width of 40, "ab cd" reaches 40 at `c` and
// overflows at `d`; the last break is index 3, so the lines are [0, 3) and [3, 5). A width of zero
// or less turns wrapping off, leaving only explicit breaks.
std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth) {
    std::vector<Line> lines;
    const auto skipSpaces = [&](std::size_t at) {
        while (at < items.size() && items[at].kind == ItemKind::Space) {
            ++at;
        }
        return at;
    };
    std::size_t begin = 0;
    std::size_t i = 0;
    std::size_t lastBreak = 0; // 0: none in this line yet
    float width = 0.0f;
    while (i < items.size()) {
        const Item& item = items[i];
        if (item.kind == ItemKind::LineBreak) {
            // The break item belongs to neither line. Two breaks in a row therefore give an empty
            // line, which still takes up height.
            lines.push_back({begin, i});
            begin = i = i + 1;
            lastBreak = 0;
            width = 0.0f;
            continue;
        }
        // Noted before the overflow test, so that the item which does not fit may itself start the
        // next line.
        if (i > begin && BreaksBefore(items, i)) {
            lastBreak = i;
        }
        // The first item of a line is accepted however wide it is; otherwise the loop would never
        // advance. Spaces may hang past the edge, and the 0.01 absorbs rounding in the summed
        // advances.
        const bool overflows =
            maxWidth > 0.0f && i > begin && item.kind != ItemKind::Space && width + item.advance > maxWidth + 0.01f;
        if (overflows) {
            // Without a break in this line, a long word is cut right where it overflows. Going
            // back to an earlier break makes the loop measure the items after it again.
            const std::size_t cut = lastBreak > begin ? lastBreak : i;
            lines.push_back({begin, cut});
            begin = i = skipSpaces(cut);
            lastBreak = 0;
            width = 0.0f;
            continue;
        }
        width += item.advance;
        ++i;
    }
    // Added even when empty, so there is at least one line and text ending in a break gets a blank
    // last one.
    lines.push_back({begin, items.size()});
    return lines;
}

// The share of the spare width that goes left of a line: with 80 pixels to spare, 0.5 starts it 40
// in and 1 starts it 80 in.
float HorizontalFraction(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft: return 0.0f;
    case TextAlignment::Top:
    case TextAlignment::Center:
    case TextAlignment::Bottom: return 0.5f;
    case TextAlignment::TopRight:
    case TextAlignment::Right:
    case TextAlignment::BottomRight: return 1.0f;
    }
    return 0.5f;
}

// The share of the spare height that goes below the block, hence 0 for the bottom and 1 for the
// top.
float VerticalFraction(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::BottomLeft:
    case TextAlignment::Bottom:
    case TextAlignment::BottomRight: return 0.0f;
    case TextAlignment::Left:
    case TextAlignment::Center:
    case TextAlignment::Right: return 0.5f;
    case TextAlignment::TopLeft:
    case TextAlignment::Top:
    case TextAlignment::TopRight: return 1.0f;
    }
    return 0.5f;
}

} // namespace

void TextLayout::Append(std::vector<UiQuad>& out, const std::vector<Engine::TextRun>& runs, const Engine::Rect& rect,
                        const TextStyle& style) const {
    const BakedFont& font = _font.Font();
    const float k = style.fontPixels / static_cast<float>(font.pixelHeight);
    const float kx = k * style.widthScale;
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // sizes.
    if (!(k > 0.0f) || !(kx > 0.0f)) {
        return;
    }
    const float em = style.fontPixels * style.widthScale;
    const float spriteSize = style.fontPixels * 0.9f;

    std::vector<Item> items;
    for (const Engine::TextRun& run : runs) {
        if (run.kind == Engine::TextRun::Kind::Sprite) {
            // The extra 0.08 em is split into 0.04 on each side when the sprite is drawn below.
            items.push_back(
                {ItemKind::Sprite, 0, nullptr, _sprites.Find(run.value), spriteSize * style.widthScale + 0.08f * em});
            continue;
        }
        for (char32_t c : DecodeUtf8(run.value)) {
            if (c == U'\n') {
                items.push_back({ItemKind::LineBreak, c, nullptr, nullptr, 0.0f});
            } else if (c == U'\r') {
                // Dropped, so that "\r\n" breaks the line once.
                continue;
            } else if (c == U' ' || c == U'\t') {
                const BakedGlyph* space = _font.Find(U' ');
                items.push_back({ItemKind::Space, c, nullptr, nullptr, space ? space->advance * kx : 0.3f * em});
            } else if (const BakedGlyph* glyph = _font.Find(c)) {
                items.push_back({ItemKind::Glyph, c, glyph, nullptr, glyph->advance * kx});
            } else {
                items.push_back({ItemKind::Missing, c, nullptr, nullptr, 0.6f * em});
            }
        }
    }
    if (items.empty()) {
        return;
    }

    const std::vector<Line> lines = BreakLines(items, rect.Width());
    const float ascent = font.ascent * k;
    const float descent = font.descent * k;
    const float gap = font.lineGap * k;
    const float lineHeight = ascent - descent + gap;
    // The gap lies between lines only, so the last one gives its own back. With ascent 30, descent
    // -10 and gap 4, a line is 44 and two lines make 84.
    const float blockHeight = static_cast<float>(lines.size()) * lineHeight - gap;
    const float vertical = VerticalFraction(style.alignment);
    // In a rectangle from 0 to 100, a block 40 high has its top at 40, 70 or 100 for bottom,
    // middle and top. A block that is too tall makes the spare height negative and spills over by
    // the same fractions.
    const float blockTop = rect.min.y + blockHeight + (rect.Height() - blockHeight) * vertical;
    const float horizontal = HorizontalFraction(style.alignment);
    const float atlasWidth = static_cast<float>(font.atlasWidth);
    const float atlasHeight = static_cast<float>(font.atlasHeight);

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line line = lines[l];
        // Rounded to whole pixels from the block's top each time, so the error does not add up
        // over the lines.
        const float baseline = std::round(blockTop - ascent - static_cast<float>(l) * lineHeight);
        float pen = std::round(rect.min.x + (rect.Width() - LineWidth(items, line)) * horizontal);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            switch (item.kind) {
            case ItemKind::Glyph:
                // Glyphs without pixels draw nothing but still move the pen.
                if (item.glyph->width > 0) {
                    const BakedGlyph& g = *item.glyph;
                    const float left = pen + static_cast<float>(g.offsetX) * kx;
                    const float top = baseline - static_cast<float>(g.offsetY) * k;
                    const Engine::Rect box{{left, top - static_cast<float>(g.height) * k},
                                           {left + static_cast<float>(g.width) * kx, top}};
                    // The font atlas counts rows downwards, so the rectangle's lower corner takes
                    // the glyph's last row, the larger v.
                    const Engine::Vector2 uvMin(static_cast<float>(g.atlasX) / atlasWidth,
                                                static_cast<float>(g.atlasY + g.height) / atlasHeight);
                    const Engine::Vector2 uvMax(static_cast<float>(g.atlasX + g.width) / atlasWidth,
                                                static_cast<float>(g.atlasY) / atlasHeight);
                    out.push_back({box, uvMin, uvMax, style.color, QuadFill::Glyph});
                }
                break;
            case ItemKind::Missing: {
                // The outline is four solid strips, at least one pixel thick so that it stays
                // visible in small text. The box spans 0.08 to 0.52 em of a 0.6 em advance,
                // leaving equal margins.
                const float thickness = std::max(1.0f, 0.06f * style.fontPixels);
                const Engine::Rect box{{pen + 0.08f * em, baseline}, {pen + 0.52f * em, baseline + ascent * 0.75f}};
                const Engine::Vector2 none;
                out.push_back(
                    {{box.min, {box.max.x, box.min.y + thickness}}, none, none, style.color, QuadFill::Solid});
                out.push_back(
                    {{{box.min.x, box.max.y - thickness}, box.max}, none, none, style.color, QuadFill::Solid});
                out.push_back(
                    {{box.min, {box.min.x + thickness, box.max.y}}, none, none, style.color, QuadFill::Solid});
                out.push_back(
                    {{{box.max.x - thickness, box.min.y}, box.max}, none, none, style.color, QuadFill::Solid});
                break;
            }
            case ItemKind::Sprite: {
                // The descent is negative, so this lowers the square half a descent below the
                // baseline.
                const float bottom = baseline + descent * 0.5f;
                const Engine::Rect box{{pen + 0.04f * em, bottom},
                                       {pen + 0.04f * em + spriteSize * style.widthScale, bottom + spriteSize}};
                const Engine::Color faded = Engine::Color::White().WithAlpha(style.color.a);
                if (item.sprite != nullptr) {
                    AppendSprite(out, box, {1.0f, 1.0f}, *item.sprite, faded);
                } else {
                    out.push_back({box, {}, {}, style.color, QuadFill::Solid});
                }
                break;
            }
            case ItemKind::Space:
            case ItemKind::LineBreak: break;
            }
            pen += item.advance;
        }
    }
}

} // namespace UiRender
