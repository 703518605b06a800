#pragma once

#include "engine/core/Event.h"

// The level sequence as the rest of the game sees it.
class ISceneService {
public:
    virtual ~ISceneService() = default;

    // Raised whenever a level has been put in place.
    virtual Engine::Event& OnLevelChanged() = 0;
    // The one-based level number shown to the player.
    virtual int LevelToUi() const = 0;
    // The number of levels (the name is the game's own).
    virtual int LevelsLenght() const = 0;
    // Advances to the next level, or reloads the game scene after the last one.
    virtual void PerformSceneTransition() = 0;
};
