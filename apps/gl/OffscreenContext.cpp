/*
 * Opens GLFW, makes an invisible window with an OpenGL ES 3.0 context and tears both down again.
 * The hints must be set before the window is created, and the context made current before the
 * first GL call.
 */
#include "apps/gl/OffscreenContext.h"

#include "apps/gl/GlHeaders.h"

#include <GLFW/glfw3.h>

#include <stdexcept>

namespace {

std::string LastGlfwError() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description != nullptr ? description : "no reason given";
}

} // namespace

OffscreenContext::OffscreenContext(int width, int height) : _width(width), _height(height) {
    if (glfwInit() == GLFW_FALSE) {
        throw std::runtime_error("no display for an OpenGL ES context: " + LastGlfwError());
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    _window = glfwCreateWindow(width, height, "Horde", nullptr, nullptr);
    if (_window == nullptr) {
        // Read before glfwTerminate, so that shutting down cannot lose the reason.
        const std::string reason = LastGlfwError();
        glfwTerminate();
        throw std::runtime_error("no OpenGL ES 3.0 context: " + reason);
    }
    glfwMakeContextCurrent(_window);
    glViewport(0, 0, width, height);
}

OffscreenContext::~OffscreenContext() {
    // glfwTerminate ends GLFW for the whole process, so other GLFW windows do not outlive this
    // object.
    glfwDestroyWindow(_window);
    glfwTerminate();
}
