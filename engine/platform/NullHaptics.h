#pragma once

#include "engine/platform/HapticsPlayer.h"

namespace Engine {

// For devices without a vibration motor (every desktop).
class NullHaptics final : public HapticsPlayer {
public:
    void Play(HapticPreset) override {}
};

} // namespace Engine
