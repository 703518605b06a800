#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

// One call per game event plays its sound and its vibration, each only when switched on.
class ISoundService {
public:
    virtual ~ISoundService() = default;

    // A zombie entered the field.
    virtual void PlaySpawnEffect() = 0;
    // A creature struck; `clip` is its own sound, or null for the common attack sound.
    virtual void PlayAttackEffect(const std::shared_ptr<const Engine::AudioClip>& clip) = 0;
    // A choice in the UI.
    virtual void PlaySelectionEffect() = 0;
};
