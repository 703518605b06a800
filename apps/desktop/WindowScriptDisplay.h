#pragma once

#include "apps/desktop/FramePresenter.h"
#include "apps/desktop/ScriptDisplay.h"

// A script's frames in the real window, as fast as they can be drawn.
class WindowScriptDisplay : public ScriptDisplay {
public:
    WindowScriptDisplay(DesktopWindow& window, FramePresenter& presenter) : _window(&window), _presenter(&presenter) {}

    void ShowFrame() override {
        _window->PollEvents();
        _presenter->Present();
    }
    void Screenshot(const std::filesystem::path& file) override {
        _window->PollEvents();
        _presenter->PresentWithScreenshot(file);
    }
    bool Closed() const override { return _window->CloseRequested(); }

private:
    DesktopWindow* _window;
    FramePresenter* _presenter;
};
