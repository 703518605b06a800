#pragma once

#include "apps/gl/GlHeaders.h"
#include "apps/gl/GlProgram.h"
#include "apps/gl/Viewport.h"
#include "apps/ui_render/BakedFont.h"
#include "apps/ui_render/SpriteAtlas.h"
#include "apps/ui_render/UiQuad.h"

#include <vector>

namespace UiRender {

// Draws lists of UI quads in one call with one OpenGL ES 3.0 program that samples the sprite
// atlas or the font's distance field. Owns its GL objects; needs a current context for its whole
// life. Drawing blends over what is in the viewport and keeps to it (scissored), with depth
// testing and face culling off; it puts back the blend, depth, cull and scissor switches after,
// and leaves the viewport, blend function, program and texture bindings as it set them.
class QuadRenderer {
public:
    QuadRenderer(const SpriteAtlas& sprites, const BakedFont& font);
    QuadRenderer(const QuadRenderer&) = delete;
    QuadRenderer& operator=(const QuadRenderer&) = delete;
    ~QuadRenderer();

    void Draw(const std::vector<UiQuad>& quads, const Viewport& viewport);

private:
    GlProgram _program;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _spriteTexture = 0;
    GLuint _fontTexture = 0;
    GLint _viewSize = -1;
    std::vector<float> _vertices;
};

} // namespace UiRender
