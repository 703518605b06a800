#pragma once

#include "engine/platform/HapticsPlayer.h"

namespace Engine {

// Vibrates through the browser's navigator.vibrate, which phone browsers have (once the
// player has touched the page) and others lack; there, or when the browser throws, it is
// silently nothing. Whether the player wants vibration is the caller's business.
class BrowserHaptics final : public HapticsPlayer {
public:
    static constexpr int LightImpactMilliseconds = 20; // a tap the hand feels on a play
    static constexpr int SelectionMilliseconds = 8;    // a tick, lighter than the tap

    void Play(HapticPreset preset) override;
};

} // namespace Engine
