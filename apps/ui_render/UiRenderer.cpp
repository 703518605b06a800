/*
 * Each draw builds the scene's draw list and passes it straight to the quad renderer; both work
 * from the same two atlases.
 */
#include "apps/ui_render/UiRenderer.h"

#include "apps/ui_render/FontAtlas.h"
#include "apps/ui_render/QuadRenderer.h"
#include "apps/ui_render/SpriteAtlas.h"
#include "apps/ui_render/UiDrawList.h"

struct UiRenderer::Parts {
    UiRender::SpriteAtlas sprites;
    // The atlases come before the members whose constructors take them, as members are built in
    // this order.
    UiRender::FontAtlas font;
    UiRender::UiDrawList drawList{font, sprites};
    UiRender::QuadRenderer quads{sprites, font.Font()};
};

UiRenderer::UiRenderer() : _parts(std::make_unique<Parts>()) {}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(Engine::Scene& scene, const Viewport& viewport) {
    _parts->quads.Draw(_parts->drawList.Build(scene), viewport);
}
