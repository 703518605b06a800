#include "engine/web/BrowserUrlOpener.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h> // what em_js.h uses without including it

#include <string>

// clang-format off
// 0: handed to the browser, 1: there is no window.open, 2: window.open threw.
EM_JS(int, HordeWebOpenTab, (const char* url, int urlLength), {
    try {
        if (typeof window === "undefined" || window === null || typeof window.open !== "function") {
            return 1;
        }
        window.open(UTF8ToString(url, urlLength), "_blank", "noopener,noreferrer");
        return 0;
    } catch (ignored) {
        return 2;
    }
});
// clang-format on

namespace Engine {

bool BrowserUrlOpener::Launch(std::string_view url) {
    switch (HordeWebOpenTab(url.data(), static_cast<int>(url.size()))) {
    case 0: return true;
    case 1: Logger().Warning("Cannot open " + std::string(url) + ": the page has no window.open"); return false;
    default: Logger().Warning("Cannot open " + std::string(url) + ": the browser refused window.open"); return false;
    }
}

} // namespace Engine
