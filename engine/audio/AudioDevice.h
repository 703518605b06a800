#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

namespace Engine {

// Where sounds go: the front end's sound output, or a stand-in. One-shots overlap freely: each
// plays to its end whatever else is playing.
class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    // Starts the clip now at `volume` (1 is the clip as recorded). The clip is kept alive for as
    // long as the device needs it.
    virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) = 0;
};

} // namespace Engine
