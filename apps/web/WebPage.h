#pragma once

#include "apps/render/RenderScale.h"
#include "apps/session/CommandRunner.h"
#include "apps/session/GameSession.h"
#include "apps/shell/SceneDrawer.h"
#include "apps/web/FramePace.h"
#include "apps/web/PrimaryTouch.h"
#include "apps/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <string>
#include <string_view>

class OpenAlAudioDevice;

// The game on the page: the canvas, the session with the browser's services, the touch, mouse and
// keys fed as the desktop feeds its mouse (the primary touch is the pointer), sound that pauses with
// the page, and the page's script commands.
class WebPage {
public:
    explicit WebPage(SessionOptions options);
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;
    ~WebPage();

    // One animation frame at the page's clock. False once the game has quit.
    bool Frame(double nowMs);
    // True once a frame has been drawn.
    bool Drawn() const { return _drawn; }
    // One command line in, one answer line out (valid until the next call).
    const std::string& RunCommand(std::string_view line);

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* page);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* page);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* page);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* page);
    void Listen();
    void OpenAudio();
    void FeedPointer(double clientX, double clientY, bool pressed);
    void SetHidden(bool hidden);

    WebCanvas _canvas; // first: the drawer needs its context
    GameSession _session;
    SceneDrawer _drawer;
    CommandRunner _commands;
    OpenAlAudioDevice* _audio = nullptr; // owned by the session's audio output; null without sound
    PrimaryTouch _touch;
    FramePace _pace;
    RenderScale _renderScale;
    double _ratio = 0.0; // the canvas's pixels per CSS pixel that _renderScale was set for
    std::string _answer;
    bool _mousePressed = false;
    bool _hidden = false;
    bool _drawn = false;
    bool _audioOpened = false;
};
