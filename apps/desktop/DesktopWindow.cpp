/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and turns its mouse and key callbacks into
 * calls on the engine's input system. GLFW calls plain functions, so the callbacks find their
 * object through the window's user pointer; the mouse ones store cursor and button state in it,
 * and FeedPointer sends both together. Input arrives while PollEvents or WaitEvents runs, on the
 * calling thread. Without an input system, mouse events update the stored state but aren't passed
 * on.
 */
#include "apps/desktop/DesktopWindow.h"

#include "apps/desktop/GlfwKeys.h"
#include "apps/gl/GlHeaders.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Screen.h"

#include <GLFW/glfw3.h>

#include <string>

namespace {

// GLFW clears the error as it is read and owns the text, so the text is copied out at once.
std::string LastGlfwError() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description != nullptr ? description : "no reason given";
}

PixelSize FittedSize() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    PixelSize workArea{Engine::Screen::ReferenceWidth, Engine::Screen::ReferenceHeight};
    if (monitor != nullptr) {
        int x = 0;
        int y = 0;
        glfwGetMonitorWorkarea(monitor, &x, &y, &workArea.width, &workArea.height);
    }
    return PortraitWindowSize(workArea);
}

} // namespace

DesktopWindow::DesktopWindow(std::optional<PixelSize> size) {
    if (glfwInit() == GLFW_FALSE) {
        throw NoWindow("no display: " + LastGlfwError());
    }
    const PixelSize windowSize = size ? *size : FittedSize();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    _window = glfwCreateWindow(windowSize.width, windowSize.height, "Horde", nullptr, nullptr);
    if (_window == nullptr) {
        // Read before glfwTerminate, which discards the error. The destructor doesn't run when a
        // constructor throws, so GLFW is shut down by hand here.
        const std::string reason = LastGlfwError();
        glfwTerminate();
        throw NoWindow("no OpenGL ES 3.0 window: " + reason);
    }
    glfwMakeContextCurrent(_window);
    // Set before the callbacks, which dereference it; the class can't be copied or moved, so the
    // address holds for the window's life.
    glfwSetWindowUserPointer(_window, this);
    glfwSetCursorPosCallback(_window, [](GLFWwindow* window, double x, double y) {
        DesktopWindow& self = Of(window);
        self._cursorX = x;
        self._cursorY = y;
        self.FeedPointer();
    });
    glfwSetMouseButtonCallback(_window, [](GLFWwindow* window, int button, int action, int mods) {
        (void)mods;
        if (button == GLFW_MOUSE_BUTTON_LEFT && action != GLFW_REPEAT) {
            DesktopWindow& self = Of(window);
            self._pressed = action == GLFW_PRESS;
            self.FeedPointer();
        }
    });
    glfwSetKeyCallback(_window, [](GLFWwindow* window, int key, int scancode, int action, int mods) {
        (void)scancode;
        (void)mods;
        DesktopWindow& self = Of(window);
        const std::optional<Engine::Key> engineKey = KeyFromGlfw(key);
        if (engineKey && action != GLFW_REPEAT && self._input != nullptr) {
            self._input->FeedKey(*engineKey, action == GLFW_PRESS);
        }
    });
    // The callback reports movement, so a click before the first move would otherwise be sent from
    // 0, 0.
    glfwGetCursorPos(_window, &_cursorX, &_cursorY);
}

DesktopWindow::~DesktopWindow() {
    glfwDestroyWindow(_window);
    glfwTerminate();
}

DesktopWindow& DesktopWindow::Of(GLFWwindow* window) {
    return *static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

void DesktopWindow::FeedPointer() {
    const std::optional<Viewport> viewport = CurrentViewport();
    // The state is already stored, so the next mouse event once the window has an area again
    // carries the current position and button.
    if (_input == nullptr || !viewport) {
        return;
    }
    // Cursor positions are in the window's screen coordinates, which can differ from framebuffer
    // pixels on a scaled display, hence both sizes.
    _input->FeedPointer(WindowToViewport(_cursorX, _cursorY, Size(), Framebuffer(), *viewport), _pressed);
}

bool DesktopWindow::CloseRequested() const { return glfwWindowShouldClose(_window) == GLFW_TRUE; }

bool DesktopWindow::Iconified() const { return glfwGetWindowAttrib(_window, GLFW_ICONIFIED) == GLFW_TRUE; }

PixelSize DesktopWindow::Framebuffer() const {
    PixelSize size;
    glfwGetFramebufferSize(_window, &size.width, &size.height);
    return size;
}

PixelSize DesktopWindow::Size() const {
    PixelSize size;
    glfwGetWindowSize(_window, &size.width, &size.height);
    return size;
}

void DesktopWindow::SetCursorVisible(bool visible) {
    if (visible != _cursorVisible) {
        _cursorVisible = visible;
        glfwSetInputMode(_window, GLFW_CURSOR, visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
    }
}

void DesktopWindow::SetSwapInterval(int interval) { glfwSwapInterval(interval); }

void DesktopWindow::PollEvents() { glfwPollEvents(); }

void DesktopWindow::WaitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }

void DesktopWindow::SwapBuffers() { glfwSwapBuffers(_window); }
