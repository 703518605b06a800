/*
 * Checks a one-shot request, then passes it to the application's shared AudioOutput, or drops it
 * when the source is muted or not running.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

bool AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    const auto fail = [this](const std::string& what) {
        throw std::invalid_argument("audio source \"" + Object().Path() + "\": " + what);
    };
    if (clip == nullptr) {
        fail("PlayOneShot without a clip");
    }
    // The volume field is public and can change after loading, so it is checked on each call, and
    // before the mute test: a bad value throws even on a muted source.
    Validate();
    // The negated comparison also catches NaN, which fails every ordered comparison.
    if (!(volumeScale >= 0.0f) || !std::isfinite(volumeScale)) {
        fail("volume scale " + std::to_string(volumeScale) + " for clip \"" + clip->Name() + "\" must be 0 or more");
    }
    if (mute || !IsActiveAndEnabled()) {
        return false;
    }
    // The product is not capped: volume 0.5 with scale 3 sends 1.5.
    App().Service<AudioOutput>().Device().PlayOneShot(clip, volume * volumeScale);
    return true;
}

void AudioSource::Validate() const {
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        throw std::invalid_argument("audio source \"" + Object().Path() + "\": volume " + std::to_string(volume) +
                                    " must be between 0 and 1");
    }
}

} // namespace Engine
