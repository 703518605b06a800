#pragma once

namespace Engine {

// The short vibration patterns the game asks for.
enum class HapticPreset { LightImpact, Selection };

// Plays haptic patterns where the device has them; silently nothing elsewhere.
class HapticsPlayer {
public:
    virtual ~HapticsPlayer() = default;
    virtual void Play(HapticPreset preset) = 0;
};

} // namespace Engine
