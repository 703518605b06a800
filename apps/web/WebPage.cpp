/*
 * Runs the game inside a browser page, driven by animation frames and by browser events. Frame
 * paces the game, matches the screen to the canvas, advances the session and then draws the active
 * scene. Between frames, the static callbacks recover the page from their user pointer and feed
 * touches, mouse and keys to the input system, placing pointers by the layout the canvas last
 * synced. Visibility changes go through SetHidden, which stops frames and sound together.
 */
#include "apps/web/WebPage.h"

#include "apps/shell/OpenAlAudioDevice.h"
#include "apps/shell/ScreenSync.h"
#include "apps/web/BrowserKeys.h"
#include "engine/audio/AudioOutput.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/SystemCursor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

// clang-format off
// The page's frame figures: how the world is drawn now, for the player's tools and the benchmarks.
EM_JS(void, horde_publish_world_scale, (double density, double share, int width, int height), {
    var figures = window.hordeFrames || (window.hordeFrames = {});
    figures.worldDensity = density;
    figures.worldShare = share;
    figures.worldPixels = [width, height];
});
// clang-format on

// Emscripten's OpenAL has the pause extension but declares it nowhere.
extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice* device);
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice* device);

WebPage::WebPage(SessionOptions options)
    : _session(std::move(options)), _commands(_session, CommandRunner::Pace::Live) {
    Listen();
    EmscriptenVisibilityChangeEvent visibility{};
    // The visibility event reports changes only, so a page opened in a background tab must be
    // asked for its state here.
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
        SetHidden(visibility.hidden == EM_TRUE);
    }
}

// The callbacks hold a raw pointer to this page, so they must be gone before it is. The call
// removes every listener registered through Emscripten's HTML5 API, not just those set in Listen.
WebPage::~WebPage() { emscripten_html5_remove_all_event_listeners(); }

// Sound starts after the first frame is shown: opening the device and making its clips would
// only hold the first picture back, and the browser keeps audio suspended until a touch anyway.
void WebPage::OpenAudio() {
    // Set before the attempt, so a device that fails to open is not tried again on every frame.
    _audioOpened = true;
    std::unique_ptr<OpenAlAudioDevice> audio = OpenAlAudioDevice::Open();
    // Ownership moves to the AudioOutput service below; this plain pointer stays behind for
    // pausing and resuming, and is null when there is no device.
    _audio = audio.get();
    if (!audio) {
        _session.App().Services().log.Warning("No sound: the browser gives no audio output");
    }
    _session.App().Service<Engine::AudioOutput>().SetDevice(std::move(audio));
    if (_audio != nullptr && _hidden) {
        emscripten_alcDevicePauseSOFT(_audio->Device());
    }
}

void WebPage::Listen() {
    const char* canvas = WebCanvas::Selector;
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, &WebPage::OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, &WebPage::OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, &WebPage::OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, &WebPage::OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &WebPage::OnMouse);
    // Moves and the release count wherever they happen, so a drag may leave the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebPage::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebPage::OnMouse);
    // A canvas has no keyboard focus by default, so keys are caught at the window.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPage::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPage::OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebPage::OnVisibility);
}

// Answers false once the session has asked to quit. A frame that is skipped, for being hidden, too
// early or without a viewport, still answers true.
bool WebPage::Frame(double nowMs) {
    if (_session.QuitRequested()) {
        return false;
    }
    if (_hidden) {
        return true;
    }
    if (_drawn && !_audioOpened) {
        OpenAudio();
    }
    Engine::Application& app = _session.App();
    // At a target of 60 on a 120 Hz display, a frame after 8.3 ms is below the limit of 16.7 - 2 =
    // 14.7 ms and is skipped; the next, at 16.7 ms, runs.
    const std::optional<float> step = _pace.Step(nowMs, app.GetTime().TargetFrameRate());
    if (!step) {
        return true;
    }
    // Comes before the screen is matched, so that a resize or rotation takes effect in this same
    // frame.
    _canvas.Sync();
    const std::optional<Viewport> viewport =
        SyncScreenToFramebuffer(app.GetScreen(), _canvas.Framebuffer(), _canvas.SafeInsets());
    if (!viewport) {
        return true;
    }
    const double ratio = _canvas.PixelRatio();
    if (ratio != _ratio) {
        _ratio = ratio;
        _renderScale.SetDevicePixelRatio(ratio);
    }
    const int rate = app.GetTime().TargetFrameRate();
    // Compares the time this frame stands for with its budget, both in milliseconds: a step of
    // 0.02 s is 20 against 16.7 at a rate of 60. Without a limit the budget is that of 60 frames a
    // second.
    _renderScale.Frame(static_cast<double>(*step) * 1000.0, 1000.0 / (rate > 0 ? rate : 60));
    _session.RunFrame(*step);
    // The game may ask to quit while it runs the frame; nothing more is drawn then.
    if (_session.QuitRequested()) {
        return false;
    }
    _canvas.SetCursorVisible(app.Service<Engine::SystemCursor>().Visible());
    if (Engine::Scene* scene = app.Scenes().Active()) {
        const double share = _renderScale.ShareOfDevicePixels();
        _drawer.Draw(*scene, _canvas.Framebuffer(), *viewport, share);
        // The share is published as it is, but the pixel size is capped at the viewport: 1000
        // pixels wide gives 750 at a share of 0.75 and 1000 at 1.5.
        horde_publish_world_scale(_renderScale.Density(), share,
                                  static_cast<int>(std::lround(viewport->width * std::min(share, 1.0))),
                                  static_cast<int>(std::lround(viewport->height * std::min(share, 1.0))));
        // Lets the next frame that gets that far open the audio; without an active scene it keeps
        // waiting.
        _drawn = true;
    }
    return true;
}

const std::string& WebPage::RunCommand(std::string_view line) {
    // Kept in a member so that the returned reference outlives the call; the next command
    // overwrites it.
    _answer = _commands.RunLine(line);
    return _answer;
}

void WebPage::FeedPointer(double clientX, double clientY, bool pressed) {
    const std::optional<Viewport> viewport = LetterboxViewport(_canvas.Framebuffer());
    if (!viewport) {
        return;
    }
    // Event coordinates count from the browser's viewport in CSS pixels. Subtracting the canvas's
    // corner makes them relative to the canvas, and the two sizes relate CSS pixels to
    // drawing-buffer pixels.
    const Engine::Vector2 point = WindowToViewport(clientX - _canvas.Left(), clientY - _canvas.Top(), _canvas.Shown(),
                                                   _canvas.Framebuffer(), *viewport);
    _session.App().Service<Engine::InputSystem>().FeedPointer(point, pressed);
}

EM_BOOL WebPage::OnTouch(int type, const EmscriptenTouchEvent* event, void* page) {
    WebPage& self = *static_cast<WebPage*>(page);
    self._session.App().Service<Engine::SystemCursor>().SetPointerIsFinger(true);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // An event also lists fingers that did nothing: when a second one lands, the first is
        // listed but not changed.
        if (touch.isChanged == EM_FALSE) {
            continue;
        }
        const auto x = static_cast<double>(touch.clientX);
        const auto y = static_cast<double>(touch.clientY);
        // The event type is tested first because Start and End change which finger is tracked; a
        // move must not reach either.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && self._touch.Start(touch.identifier)) {
            self.FeedPointer(x, y, true);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE && self._touch.Is(touch.identifier)) {
            self.FeedPointer(x, y, true);
        } else if ((type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) &&
                   self._touch.End(touch.identifier)) {
            // The release carries the finger's last position, so the game sees where it was
            // lifted.
            self.FeedPointer(x, y, false);
        }
    }
    return EM_TRUE; // no scrolling, zooming, or mouse events made up from the touch
}

EM_BOOL WebPage::OnMouse(int type, const EmscriptenMouseEvent* event, void* page) {
    WebPage& self = *static_cast<WebPage*>(page);
    // Only the main button counts. Moves pass regardless, as their button field names no button
    // that changed.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return EM_FALSE;
    }
    // Touches make no mouse events here (their defaults are prevented): this is a real mouse.
    self._session.App().Service<Engine::SystemCursor>().SetPointerIsFinger(false);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        self._mousePressed = true;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // Releases are heard on the whole document, so one whose press did not begin on the canvas
        // is ignored.
        if (!self._mousePressed) {
            return EM_FALSE;
        }
        self._mousePressed = false;
    }
    self.FeedPointer(static_cast<double>(event->clientX), static_cast<double>(event->clientY), self._mousePressed);
    // Only the press is consumed; moves and releases stay available to the rest of the page.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebPage::OnKey(int type, const EmscriptenKeyboardEvent* event, void* page) {
    WebPage& self = *static_cast<WebPage*>(page);
    // The browser's own shortcuts (reload, close, ...) stay the browser's.
    if (event->ctrlKey == EM_TRUE || event->metaKey == EM_TRUE || event->altKey == EM_TRUE) {
        return EM_FALSE;
    }
    const std::optional<Engine::Key> key = KeyFromBrowserCode(event->code);
    if (!key) {
        return EM_FALSE;
    }
    // Held keys repeat their keydown event. The repeats are not fed to the game, but they are
    // still consumed below, so the browser doesn't act on them either.
    if (event->repeat == EM_FALSE) {
        self._session.App().Service<Engine::InputSystem>().FeedKey(*key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    }
    return EM_TRUE;
}

EM_BOOL WebPage::OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* page) {
    (void)type;
    static_cast<WebPage*>(page)->SetHidden(event->hidden == EM_TRUE);
    return EM_FALSE;
}

// A hidden page stops: no game time passes and no sound plays. The save needs no flushing: every
// change was written through when it was made.
void WebPage::SetHidden(bool hidden) {
    // A repeated report of the same state must not restart the pacing or pause the device again.
    if (hidden == _hidden) {
        return;
    }
    _hidden = hidden;
    if (_audio != nullptr) {
        if (hidden) {
            emscripten_alcDevicePauseSOFT(_audio->Device());
        } else {
            emscripten_alcDeviceResumeSOFT(_audio->Device());
        }
    }
    if (!hidden) {
        // Without this, a return after ten seconds would run one step of 0.25 s, the longest
        // allowed, instead of a sixtieth.
        _pace.Restart();
    }
}
