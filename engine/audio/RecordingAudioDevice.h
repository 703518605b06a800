/*
 * Appends each request to a list that Plays and CountOf read back; entries stay until Clear.
 */
#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

// Keeps every one-shot it is asked to play, in order, for tests.
class RecordingAudioDevice : public AudioDevice {
public:
    struct OneShot {
        // Shared ownership keeps the clip alive, so no later clip can take over the address that
        // CountOf compares.
        std::shared_ptr<const AudioClip> clip;
        float volume = 0.0f;
    };

    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override {
        _plays.push_back({std::move(clip), volume});
    }

    const std::vector<OneShot>& Plays() const { return _plays; }
    // Matches by identity: another clip with the same name and length is not counted.
    std::size_t CountOf(const AudioClip& clip) const {
        std::size_t count = 0;
        for (const OneShot& play : _plays) {
            count += play.clip.get() == &clip ? 1 : 0;
        }
        return count;
    }
    void Clear() { _plays.clear(); }

private:
    std::vector<OneShot> _plays;
};

} // namespace Engine
