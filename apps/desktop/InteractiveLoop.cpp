/*
 * Runs the session on real time: it polls input, advances the game by the time since the last
 * frame, draws, then waits.
 */
#include "apps/desktop/InteractiveLoop.h"

#include "apps/desktop/DesktopWindow.h"
#include "apps/desktop/FramePacer.h"
#include "apps/desktop/FramePresenter.h"
#include "apps/session/GameSession.h"
#include "engine/input/InputSystem.h"

#include <chrono>

void RunInteractive(GameSession& session, DesktopWindow& window, FramePresenter& presenter) {
    using Clock = std::chrono::steady_clock;
    constexpr double IdleWaitSeconds = 0.25;
    Engine::Application& app = session.App();
    window.FeedInputTo(&app.Service<Engine::InputSystem>());
    window.SetSwapInterval(1);
    FramePacer pacer;
    Clock::time_point last = Clock::now();
    while (!window.CloseRequested() && !session.QuitRequested()) {
        window.PollEvents();
        if (window.Iconified() || !presenter.SyncScreen()) {
            // Wakes at an event or after a quarter of a second, so an idle window doesn't spin.
            window.WaitEvents(IdleWaitSeconds);
            last = Clock::now(); // the time away is not game time
            continue;
        }
        const Clock::time_point now = Clock::now();
        session.RunFrame(std::chrono::duration<float>(now - last).count());
        last = now;
        // A quit during the frame ends the loop without presenting or waiting once more.
        if (session.QuitRequested()) {
            break;
        }
        presenter.Present();
        pacer.WaitForNextFrame(app.GetTime().TargetFrameRate());
    }
    // The window may outlive the session's input system, so it must not keep the pointer.
    window.FeedInputTo(nullptr);
}
