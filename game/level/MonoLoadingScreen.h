#pragma once

#include "engine/scene/Component.h"

// A screen that opens the "Merge" scene in the background.
class MonoLoadingScreen final : public Engine::Component {
    ENGINE_COMPONENT(MonoLoadingScreen)
public:
    static constexpr const char* MergeScene = "Merge";

    void OnFirstFrame() override;
};
