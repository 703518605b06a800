/*
 * Plays a sound and a vibration for each accepted effect request. The constructor derives two
 * throttle gaps from the configured clips; spawn and attack requests pass through Accept, which
 * compares scene time with the last accepted time of their own kind, and then reach Play, while
 * selections go to Play directly. Sound and vibration depend on separate settings, read again at
 * each Play.
 */
#include "game/effects/SoundManager.h"

#include "game/effects/HapticPresets.h"
#include "game/shared/EnumText.h"

#include <stdexcept>
#include <string>

namespace {

// The length is divided by this, so a clip of 1.5 seconds gives a gap of 0.3 seconds.
constexpr float ThrottleFraction = 5.0f; // a window is this fraction of the clip's length

} // namespace

SoundManager::SoundManager(const SoundManagerConfiguration& soundManagerConfiguration,
                           Extension::ISettingService& settingService, Engine::HapticsPlayer& haptics,
                           const Engine::Time& time)
    : _audioSource(soundManagerConfiguration.AudioSource), _settingService(settingService),
      _audioDictionary(ToMap(soundManagerConfiguration.ClipsPairs, "SoundManagerConfiguration.ClipsPairs")),
      _haptics(haptics), _time(time) {
    if (!_audioSource) {
        throw std::invalid_argument("SoundManagerConfiguration.AudioSource: no audio source is set");
    }
    // Both clips are checked here, so the later at() lookups for Spawn and Attack find one.
    _spawnDelay = ThrottleGap(_audioDictionary, EAudioType::Spawn);
    _attackDelay = ThrottleGap(_audioDictionary, EAudioType::Attack);
}

float SoundManager::ThrottleGap(const std::map<EAudioType, std::shared_ptr<const Engine::AudioClip>>& clips,
                                EAudioType kind) {
    const auto found = clips.find(kind);
    if (found == clips.end() || !found->second) {
        throw std::invalid_argument("SoundManagerConfiguration.ClipsPairs: no clip for " + EnumText(kind));
    }
    return found->second->Length() / ThrottleFraction;
}

void SoundManager::PlaySpawnEffect() {
    if (!Accept(_lastSpawnedTime, _spawnDelay)) {
        return;
    }
    Play(_audioDictionary.at(EAudioType::Spawn), EAudioType::Spawn);
}

void SoundManager::PlayAttackEffect(const std::shared_ptr<const Engine::AudioClip>& clip) {
    if (!Accept(_lastAttacked, _attackDelay)) {
        return;
    }
    // A null clip falls back to the configured one; the gap comes from the configured clip even
    // when the caller passes another.
    Play(clip ? clip : _audioDictionary.at(EAudioType::Attack), EAudioType::Attack);
}

void SoundManager::PlaySelectionEffect() {
    const auto found = _audioDictionary.find(EAudioType::Selection);
    if (found == _audioDictionary.end() || !found->second) {
        throw std::logic_error("SoundManagerConfiguration.ClipsPairs: no clip for Selection");
    }
    Play(found->second, EAudioType::Selection);
}

bool SoundManager::Accept(float& lastPlayed, float gap) const {
    const float now = _time.SinceSceneStart();
    // A request exactly at the end of the gap is accepted; a dropped one leaves lastPlayed alone,
    // so it does not extend the window.
    if (now < lastPlayed + gap) {
        return false;
    }
    lastPlayed = now;
    return true;
}

void SoundManager::Play(const std::shared_ptr<const Engine::AudioClip>& clip, EAudioType kind) {
    if (_settingService.SoundState()) {
        _audioSource->PlayOneShot(clip, 1.0f);
    }
    if (_settingService.VibroState()) {
        _haptics.Play(HapticPresetFor(kind));
    }
}
