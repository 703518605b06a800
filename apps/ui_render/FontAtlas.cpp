/*
 * Finds a character's glyph by binary search, which relies on the baked table being sorted by
 * codepoint.
 */
#include "apps/ui_render/FontAtlas.h"

#include <algorithm>

namespace UiRender {

const BakedGlyph* FontAtlas::Find(char32_t codepoint) const {
    const BakedGlyph* begin = _font->glyphs;
    const BakedGlyph* end = begin + _font->glyphCount;
    const BakedGlyph* found = std::lower_bound(
        begin, end, codepoint, [](const BakedGlyph& glyph, char32_t value) { return glyph.codepoint < value; });
    // For a missing character lower_bound stops at the next larger one, hence the equality test.
    return found != end && found->codepoint == codepoint ? found : nullptr;
}

} // namespace UiRender
