#pragma once

#include "apps/ui_render/FontAtlas.h"
#include "apps/ui_render/SpriteAtlas.h"
#include "apps/ui_render/TextLayout.h"
#include "apps/ui_render/UiQuad.h"

#include <vector>

namespace Engine {
class Scene;
}

namespace UiRender {

// Turns a scene's UI into quads, bottom first: every running canvas by its draw order, each
// walked depth first in child order (later siblings on top), skipping inactive objects and
// disabled components. Images draw their sprite (a plain rectangle for none or an unknown name)
// and labels their text, each tinted by its colour times the tint of a button that targets it.
// The game's drawn cursors (objects with a MonoCursor) come last, over every canvas. Reads the
// scene only.
class UiDrawList {
public:
    UiDrawList(const FontAtlas& font, const SpriteAtlas& sprites) : _sprites(sprites), _text(font, sprites) {}

    // Rectangles are in the scene's Screen pixels, which are the viewport's.
    std::vector<UiQuad> Build(Engine::Scene& scene) const;

private:
    const SpriteAtlas& _sprites;
    TextLayout _text;
};

} // namespace UiRender
