/*
 * Lets the world be drawn at its own resolution and then copied to the window. Begin builds the
 * framebuffers when the size changes and binds the one to draw into; Present resolves the samples
 * if there are any and stretches the picture onto the screen. Begin has to come first in each
 * frame, since Present copies at the size Begin stored.
 */
#include "apps/render/WorldTarget.h"

#include "apps/gl/GlHeaders.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// As many samples as the screen's own antialiasing used to take, where the driver has them.
constexpr GLint WantedSamples = 4;

// Checks whichever framebuffer is bound, so call it right after attaching the buffers.
void CheckComplete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(std::string("the world's offscreen ") + what + " is incomplete (status " +
                                 std::to_string(status) + ")");
    }
}

// Zero samples gives plain single-sampled storage, which the resolved copy needs.
GLuint Renderbuffer(GLint samples, GLenum format, int width, int height) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return buffer;
}

} // namespace

WorldTarget::WorldTarget() {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A driver limit of 16 gives 4 samples, a limit of 2 gives 2.
    _samples = std::min(WantedSamples, most);
}

WorldTarget::~WorldTarget() { Release(); }

// Deleting name 0 does nothing in OpenGL, so this also works on a target that was never built or
// just partly. Zeroing the size makes the next Begin rebuild.
void WorldTarget::Release() {
    const GLuint framebuffers[] = {_drawn, _resolved};
    const GLuint renderbuffers[] = {_colour, _depth, _resolvedColour};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(3, renderbuffers);
    _drawn = _resolved = _colour = _depth = _resolvedColour = 0;
    _width = _height = 0;
}

Viewport WorldTarget::Begin(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("world target " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is empty");
    }
    if (width != _width || height != _height) {
        Release();
        _colour = Renderbuffer(_samples, GL_RGBA8, width, height);
        _depth = Renderbuffer(_samples, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &_drawn);
        glBindFramebuffer(GL_FRAMEBUFFER, _drawn);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
        CheckComplete("picture");
        if (_samples > 0) {
            // Must share the RGBA8 format of _colour: a resolving blit requires matching formats.
            _resolvedColour = Renderbuffer(0, GL_RGBA8, width, height);
            glGenFramebuffers(1, &_resolved);
            glBindFramebuffer(GL_FRAMEBUFFER, _resolved);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolvedColour);
            CheckComplete("resolved picture");
        }
        // Stored once the framebuffers are complete. After a failed check the size is still 0, so
        // the next Begin releases the partial set and tries again.
        _width = width;
        _height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _drawn);
    return {0, 0, width, height};
}

void WorldTarget::Present(const Viewport& onScreen) {
    glDisable(GL_SCISSOR_TEST); // a blit is clipped by the scissor box
    GLuint source = _drawn;
    if (_samples > 0) {
        // A multisampled picture resolves only at its own size; the stretch comes after.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawn);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolved);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = _resolved;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _width, _height, onScreen.x, onScreen.y, onScreen.x + onScreen.width,
                      onScreen.y + onScreen.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(onScreen.x, onScreen.y, onScreen.width, onScreen.height);
}
