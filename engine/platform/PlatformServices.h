#pragma once

#include "engine/platform/AnalyticsReporter.h"
#include "engine/platform/HapticsPlayer.h"
#include "engine/platform/Log.h"
#include "engine/platform/QuitRequest.h"
#include "engine/platform/SaveStore.h"
#include "engine/platform/UrlOpener.h"

namespace Engine {

// The services that outlive every scene, handed by the engine to each scene it loads.
// The engine (or a test) owns them; scenes only borrow them.
struct PlatformServices {
    SaveStore& saveStore;
    Log& log;
    AnalyticsReporter& analytics;
    HapticsPlayer& haptics;
    UrlOpener& urlOpener;
    QuitRequest& quit;
};

} // namespace Engine
