#pragma once

#include "engine/audio/AudioDevice.h"

namespace Engine {

// Silence, for machines without sound output and runs without a front end.
class NullAudioDevice : public AudioDevice {
public:
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override {
        (void)clip;
        (void)volume;
    }
};

} // namespace Engine
