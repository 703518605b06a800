#include "engine/web/BrowserHaptics.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h> // what em_js.h uses without including it

// clang-format off
// Called as a method: a detached navigator.vibrate throws an illegal invocation.
EM_JS(void, HordeWebVibrate, (int milliseconds), {
    try {
        if (typeof navigator === "undefined" || navigator === null || typeof navigator.vibrate !== "function") {
            return;
        }
        navigator.vibrate(milliseconds);
    } catch (ignored) {
    }
});
// clang-format on

namespace Engine {

void BrowserHaptics::Play(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::LightImpact: HordeWebVibrate(LightImpactMilliseconds); return;
    case HapticPreset::Selection: HordeWebVibrate(SelectionMilliseconds); return;
    }
}

} // namespace Engine
