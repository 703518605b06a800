#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/HapticsPlayer.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Time.h"
#include "game/effects/ISoundService.h"
#include "game/effects/SoundManagerConfiguration.h"
#include "game/settings/ISettingService.h"
#include "game/shared/EAudioType.h"

#include <limits>
#include <map>
#include <memory>

// Sounds with their vibrations. Spawn and attack effects are throttled to one per window of a
// fifth of their clip's length, one window per kind for the whole game, measured on scaled game
// time from the last accepted request; requests inside a window are dropped, not queued, and a
// request counts as accepted even with sound and vibration both off. Selections are never
// dropped.
class SoundManager final : public ISoundService {
public:
    // Throws std::invalid_argument for a configuration without an audio source, with a kind
    // twice, or without its Spawn or Attack clip.
    SoundManager(const SoundManagerConfiguration& soundManagerConfiguration, Extension::ISettingService& settingService,
                 Engine::HapticsPlayer& haptics, const Engine::Time& time);

    void PlaySpawnEffect() override;
    void PlayAttackEffect(const std::shared_ptr<const Engine::AudioClip>& clip) override;
    // Throws std::logic_error when the configuration has no Selection clip.
    void PlaySelectionEffect() override;

private:
    static float ThrottleGap(const std::map<EAudioType, std::shared_ptr<const Engine::AudioClip>>& clips,
                             EAudioType kind);
    bool Accept(float& lastPlayed, float gap) const;
    void Play(const std::shared_ptr<const Engine::AudioClip>& clip, EAudioType kind);

    // Nothing has played yet, so the first request of each kind always plays, even in the first
    // window after the scene started at game time 0.
    float _lastAttacked = -std::numeric_limits<float>::infinity();
    float _lastSpawnedTime = -std::numeric_limits<float>::infinity();
    float _spawnDelay = 0.0f;
    float _attackDelay = 0.0f;
    Engine::Handle<Engine::AudioSource> _audioSource;
    Extension::ISettingService& _settingService;
    std::map<EAudioType, std::shared_ptr<const Engine::AudioClip>> _audioDictionary;
    Engine::HapticsPlayer& _haptics;
    const Engine::Time& _time;
};
