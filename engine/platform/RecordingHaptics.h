#pragma once

#include "engine/platform/HapticsPlayer.h"

#include <vector>

namespace Engine {

// Keeps every preset played, in order, for tests.
class RecordingHaptics final : public HapticsPlayer {
public:
    void Play(HapticPreset preset) override { _played.push_back(preset); }

    const std::vector<HapticPreset>& Played() const { return _played; }
    void Clear() { _played.clear(); }

private:
    std::vector<HapticPreset> _played;
};

} // namespace Engine
