/*
 * Draws a list of UI quads over the current viewport in a single call. The constructor uploads
 * both atlases and records the vertex layout once; each Draw then expands the quads into triangles
 * on the CPU, sends them to one buffer and lets the shader choose per quad between plain colour,
 * sprite and font. The vertex layout is shared by Push, the attribute pointers and the shader's
 * input locations, and the three must change together.
 */
#include "apps/ui_render/QuadRenderer.h"


namespace UiRender {
namespace {

// Positions are viewport pixels with y upwards: in a view 800 wide, x = 400 becomes 400 / 800 * 2
// - 1 = 0, the centre. The text starts right after the parenthesis because #version has to come
// first in a GLSL ES 3.00 shader.
constexpr const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float fill;
uniform vec2 viewSize;
out vec2 vUv;
out vec4 vColor;
out float vFill;
void main() {
    gl_Position = vec4(position / viewSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = uv;
    vColor = color;
    vFill = fill;
}
)";

// Fill 0: the colour; 1: the sprite atlas (premultiplied) tinted; 2: the font's distance field,
// smoothed over about a pixel at any size. Output is premultiplied.
constexpr const char* FragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D sprites;
uniform sampler2D font;
in vec2 vUv;
in vec4 vColor;
in float vFill;
out vec4 fragColor;
// Each kind samples only its own texture: at a phone's pixel ratio every texel read counts. The
// kind is the same over a whole quad, so the font's derivative is taken in uniform flow.
void main() {
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vFill < 0.5) {
        fragColor = tint;
    } else if (vFill < 1.5) {
        fragColor = texture(sprites, vUv) * tint;
    } else {
        float distance = texture(font, vUv).r;
        float smoothing = max(fwidth(distance) * 0.7, 1.0 / 255.0);
        fragColor = tint * smoothstep(0.5 - smoothing, 0.5 + smoothing, distance);
    }
}
)";

// Position 2, uv 2, colour 4 and fill 1, which puts them at float offsets 0, 2, 4 and 8.
constexpr int FloatsPerVertex = 9;

GLuint Texture(GLint format, GLenum layout, int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default alignment of 4 would misread the one-byte font rows whenever the atlas width is
    // not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter expects mipmaps; none are made here, and the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void Push(std::vector<float>& vertices, float x, float y, float u, float v, const Engine::Color& color, float fill) {
    vertices.insert(vertices.end(), {x, y, u, v, color.r, color.g, color.b, color.a, fill});
}

// Puts a capability back as it was found.
class Switch {
public:
    // Reads the old state in the initialiser list, before Set changes it.
    Switch(GLenum capability, bool wanted) : _capability(capability), _was(glIsEnabled(capability) == GL_TRUE) {
        Set(wanted);
    }
    // A copy would restore the capability a second time, at the wrong moment.
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch&) = delete;
    ~Switch() { Set(_was); }

private:
    void Set(bool on) const {
        if (on) {
            glEnable(_capability);
        } else {
            glDisable(_capability);
        }
    }

    GLenum _capability;
    bool _was;
};

} // namespace

QuadRenderer::QuadRenderer(const SpriteAtlas& sprites, const BakedFont& font)
    : _program("UI quads", VertexSource, FragmentSource) {
    _viewSize = glGetUniformLocation(_program.Id(), "viewSize");
    // glUniform1i writes to the program in use, so this comes first. The sampler units stay stored
    // in the program, and Draw only has to bind textures to units 0 and 1.
    glUseProgram(_program.Id());
    glUniform1i(glGetUniformLocation(_program.Id(), "sprites"), 0);
    glUniform1i(glGetUniformLocation(_program.Id(), "font"), 1);
    _spriteTexture = Texture(GL_RGBA8, GL_RGBA, SpriteAtlas::Width, sprites.Height(), sprites.Pixels().data());
    _fontTexture = Texture(GL_R8, GL_RED, font.atlasWidth, font.atlasHeight, font.pixels);

    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    // Must be bound before the attribute pointers are set: each pointer records the buffer bound
    // at that time.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const GLsizei stride = FloatsPerVertex * sizeof(float);
    const auto offset = [](int floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(2));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(4));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, offset(8));
    glBindVertexArray(0);
}

QuadRenderer::~QuadRenderer() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteTextures(1, &_spriteTexture);
    glDeleteTextures(1, &_fontTexture);
}

void QuadRenderer::Draw(const std::vector<UiQuad>& quads, const Viewport& viewport) {
    if (quads.empty() || viewport.width <= 0 || viewport.height <= 0) {
        return;
    }
    // Keeps its capacity, so later calls of similar size need no new allocation.
    _vertices.clear();
    _vertices.reserve(quads.size() * 6 * FloatsPerVertex);
    for (const UiQuad& quad : quads) {
        // The enum's number reaches the shader as a float and is compared with 0.5 and 1.5, so the
        // order of QuadFill's values matters. All six vertices carry the same value, and
        // interpolation leaves it unchanged.
        const float fill = static_cast<float>(static_cast<int>(quad.fill));
        const Engine::Rect& r = quad.rect;
        // Two triangles share the diagonal from min to max. Quads keep their list order, and with
        // depth testing off later ones cover earlier ones.
        Push(_vertices, r.min.x, r.min.y, quad.uvMin.x, quad.uvMin.y, quad.color, fill);
        Push(_vertices, r.max.x, r.min.y, quad.uvMax.x, quad.uvMin.y, quad.color, fill);
        Push(_vertices, r.max.x, r.max.y, quad.uvMax.x, quad.uvMax.y, quad.color, fill);
        Push(_vertices, r.min.x, r.min.y, quad.uvMin.x, quad.uvMin.y, quad.color, fill);
        Push(_vertices, r.max.x, r.max.y, quad.uvMax.x, quad.uvMax.y, quad.color, fill);
        Push(_vertices, r.min.x, r.max.y, quad.uvMin.x, quad.uvMax.y, quad.color, fill);
    }

    // These need names: an unnamed temporary would restore its switch at the end of the statement,
    // before the draw. They are undone in reverse order when Draw returns.
    const Switch blend(GL_BLEND, true);
    const Switch depth(GL_DEPTH_TEST, false);
    const Switch cull(GL_CULL_FACE, false);
    const Switch scissor(GL_SCISSOR_TEST, true);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    // The shader's output is already multiplied by alpha, so the source factor is one; using
    // source alpha would darken soft edges.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glUseProgram(_program.Id());
    glUniform2f(_viewSize, static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _spriteTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Respecifies the whole store on each call, so the buffer fits any list and the driver need
    // not wait for an earlier draw still reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(float)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() * 6));
    glBindVertexArray(0);
}

} // namespace UiRender
