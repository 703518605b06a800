#pragma once

#include "apps/shell/Letterbox.h"
#include "apps/gl/Viewport.h"

#include <optional>
#include <stdexcept>

struct GLFWwindow;

namespace Engine {
class InputSystem;
}

// Thrown when no window can be opened: no display, or no OpenGL ES 3.0 context on it.
class NoWindow : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's window: portrait, resizable, with an OpenGL ES 3.0 context current on the calling
// thread. Mouse and keys go to the input system given to FeedInputTo as they happen; the left
// button is the finger, in viewport pixels from the bottom-left corner.
class DesktopWindow {
public:
    // `size` none: the biggest 9:16 window that fits the monitor. Throws NoWindow saying why.
    explicit DesktopWindow(std::optional<PixelSize> size);
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    // The input system must outlive the window or be replaced before it goes.
    void FeedInputTo(Engine::InputSystem* input) { _input = input; }

    bool CloseRequested() const;
    bool Iconified() const;
    PixelSize Framebuffer() const;
    PixelSize Size() const;
    // None while the framebuffer has no area.
    std::optional<Viewport> CurrentViewport() const { return LetterboxViewport(Framebuffer()); }

    void SetCursorVisible(bool visible);
    // 1: swaps wait for the display's refresh; 0: they do not.
    void SetSwapInterval(int interval);
    void PollEvents();
    void WaitEvents(double seconds);
    void SwapBuffers();

private:
    static DesktopWindow& Of(GLFWwindow* window);
    void FeedPointer();

    GLFWwindow* _window = nullptr;
    Engine::InputSystem* _input = nullptr;
    double _cursorX = 0.0;
    double _cursorY = 0.0;
    bool _pressed = false;
    bool _cursorVisible = true;
};
