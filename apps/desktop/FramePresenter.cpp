/*
 * Draws the session's active scene after matching the engine's screen to the framebuffer, and
 * swaps if there was something to draw. Both ways of presenting go through Draw, which returns
 * before the swap so that a screenshot can be read in between.
 */
#include "apps/desktop/FramePresenter.h"

#include "apps/desktop/Screenshot.h"
#include "apps/session/GameSession.h"
#include "apps/shell/ScreenSync.h"
#include "engine/scene/Application.h"
#include "engine/ui/SystemCursor.h"

#include <stdexcept>

bool FramePresenter::SyncScreen() {
    return SyncScreenToFramebuffer(_session->App().GetScreen(), _window->Framebuffer()).has_value();
}

bool FramePresenter::Draw() {
    // Stops here while the window has no area, since CurrentViewport, dereferenced below, is none
    // then.
    if (!SyncScreen()) {
        return false;
    }
    Engine::Application& app = _session->App();
    _window->SetCursorVisible(app.Service<Engine::SystemCursor>().Visible());
    Engine::Scene* scene = app.Scenes().Active();
    if (scene == nullptr) {
        return false;
    }
    _drawer.Draw(*scene, _window->Framebuffer(), *_window->CurrentViewport());
    return true;
}

void FramePresenter::Present() {
    if (Draw()) {
        _window->SwapBuffers();
    }
}

void FramePresenter::PresentWithScreenshot(const std::filesystem::path& file) {
    if (!Draw()) {
        throw std::runtime_error("the window has nothing to draw for \"" + file.string() + "\"");
    }
    // Read before the swap, after which the back buffer's content is undefined.
    WriteScreenshot(*_window->CurrentViewport(), file);
    _window->SwapBuffers();
}
