// The game on a web page: started by the page, run by the browser's animation frames, and scripted
// through horde_command by the page's own script (window.hordeCommand).
#include "apps/web/WebPage.h"
#include "engine/web/BrowserHaptics.h"
#include "engine/web/BrowserUrlOpener.h"
#include "engine/web/ConsoleAnalytics.h"
#include "engine/web/LocalStorageSaveBackend.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <exception>
#include <iostream>
#include <memory>
#include <string>

namespace {

// The one game of this page, for the entry points the page's script calls; gone once it quits.
std::unique_ptr<WebPage> page;

SessionOptions BrowserOptions() {
    SessionOptions options;
    options.assets = {"/assets"}; // packed with the page
    options.saveBackend = [](Engine::Log& log) { return std::make_unique<Engine::LocalStorageSaveBackend>(log); };
    options.analytics = [](Engine::Log&) { return std::make_unique<Engine::ConsoleAnalytics>(); };
    options.haptics = [](Engine::Log&) { return std::make_unique<Engine::BrowserHaptics>(); };
    options.urlOpener = [](Engine::Log& log) { return std::make_unique<Engine::BrowserUrlOpener>(log); };
    return options;
}

// clang-format off
EM_JS(void, horde_first_frame, (), {
    if (typeof Module.hordeFirstFrame === 'function') Module.hordeFirstFrame();
});
EM_JS(void, horde_closed, (), {
    if (typeof Module.hordeClosed === 'function') Module.hordeClosed();
});
EM_JS(void, horde_failed, (const char* reason), {
    if (typeof Module.hordeFailed === 'function') Module.hordeFailed(UTF8ToString(reason));
});
// clang-format on

EM_BOOL AnimationFrame(double nowMs, void* userData) {
    (void)userData;
    bool running = false;
    bool firstDrawn = false;
    try {
        const bool drawnBefore = page->Drawn();
        running = page->Frame(nowMs);
        firstDrawn = !drawnBefore && page->Drawn();
    } catch (const std::exception& error) {
        std::cerr << "horde: " << error.what() << "\n";
        horde_failed(error.what());
        page.reset();
        return EM_FALSE;
    }
    if (firstDrawn) {
        horde_first_frame();
    }
    if (!running) {
        page.reset(); // the scenes go while their services still exist
        horde_closed();
        return EM_FALSE;
    }
    return EM_TRUE;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* horde_command(const char* line) {
    static const std::string closed = R"({"ok":false,"error":"the game has quit"})";
    if (!page) {
        return closed.c_str();
    }
    // The runner answers every line itself; this only keeps an escaping exception from reaching
    // the page as a bare number.
    static std::string failed;
    try {
        return page->RunCommand(line).c_str();
    } catch (const std::exception& error) {
        failed = nlohmann::json{{"ok", false}, {"error", std::string("the game failed: ") + error.what()}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);
        return failed.c_str();
    }
}

int main() {
    try {
        page = std::make_unique<WebPage>(BrowserOptions());
    } catch (const std::exception& error) {
        std::cerr << "horde: " << error.what() << "\n";
        horde_failed(error.what());
        return 1;
    }
    emscripten_request_animation_frame_loop(&AnimationFrame, nullptr);
    return 0;
}
