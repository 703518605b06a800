#pragma once

#include "apps/desktop/DesktopWindow.h"
#include "apps/shell/SceneDrawer.h"

#include <filesystem>

class GameSession;

// Puts the session's active scene in the window: keeps the engine's screen the size of the
// letterboxed viewport, shows or hides the system cursor as the game asks, draws and swaps.
class FramePresenter {
public:
    FramePresenter(GameSession& session, DesktopWindow& window) : _session(&session), _window(&window) {}

    // False while the window has no area (nothing can be drawn then).
    bool SyncScreen();
    void Present();
    // Present, writing the viewport to `file` between drawing and swapping.
    void PresentWithScreenshot(const std::filesystem::path& file);

private:
    // False when there was nothing to draw into.
    bool Draw();

    GameSession* _session;
    DesktopWindow* _window;
    SceneDrawer _drawer; // after the window: it needs the window's context
};
