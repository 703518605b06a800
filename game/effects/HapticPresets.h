#pragma once

#include "engine/platform/HapticsPlayer.h"
#include "game/shared/EAudioType.h"
#include "game/shared/EnumText.h"

#include <stdexcept>

// The vibration that goes with each sound kind: a light impact for the play, a selection tick for
// the UI. Throws std::out_of_range naming "audioType" for a value outside the named kinds.
inline Engine::HapticPreset HapticPresetFor(EAudioType audioType) {
    switch (audioType) {
    case EAudioType::Spawn:
    case EAudioType::Attack: return Engine::HapticPreset::LightImpact;
    case EAudioType::Selection: return Engine::HapticPreset::Selection;
    }
    throw std::out_of_range("audioType: " + EnumText(audioType) + " is not an EAudioType");
}
