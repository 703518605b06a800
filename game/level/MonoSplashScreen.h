#pragma once

#include "engine/scene/Component.h"

// The first screen: reports that the game started and opens the game scene in the background.
class MonoSplashScreen final : public Engine::Component {
    ENGINE_COMPONENT(MonoSplashScreen)
public:
    static constexpr const char* MainMenuLoadedEvent = "MainMenuLoaded";

    void OnFirstFrame() override;
};
