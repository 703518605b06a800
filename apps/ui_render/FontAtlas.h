#pragma once

#include "apps/ui_render/BakedFont.h"

namespace UiRender {

// Looks characters up in the baked font. Characters the atlas lacks answer null; the text
// layout draws a box for them.
class FontAtlas {
public:
    explicit FontAtlas(const BakedFont& font = TheBakedFont()) : _font(&font) {}

    const BakedFont& Font() const { return *_font; }
    const BakedGlyph* Find(char32_t codepoint) const;

private:
    const BakedFont* _font;
};

} // namespace UiRender
