/*
 * Builds a clip from a stated length alone, or from samples whose count and rate give the length;
 * unusable input throws std::invalid_argument.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

AudioClip::AudioClip(std::string name, float lengthSeconds) : _name(std::move(name)), _length(lengthSeconds) {
    Validate();
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate) {
    // Checked before the division below, which a rate of 0 would break.
    if (sampleRate <= 0) {
        throw std::invalid_argument("audio clip \"" + _name + "\": sample rate " + std::to_string(sampleRate) +
                                    " must be positive");
    }
    // 22050 samples at a rate of 44100 give 0.5 s.
    _length = static_cast<float>(static_cast<double>(_samples.size()) / sampleRate);
}

void AudioClip::Validate() const {
    // The negated comparison also catches NaN; isfinite adds infinity.
    if (!(_length >= 0.0f) || !std::isfinite(_length)) {
        throw std::invalid_argument("audio clip \"" + _name + "\": length " + std::to_string(_length) +
                                    " s must be a number of seconds, 0 or more");
    }
}

} // namespace Engine
