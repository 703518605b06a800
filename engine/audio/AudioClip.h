#pragma once

#include "engine/scene/FieldVisitor.h"

#include <string>
#include <vector>

namespace Engine {

// A sound asset: a name, a length in seconds and, when the asset carries them, its mono samples
// (floats from -1 to 1) at a sample rate, for a front end to play. Clips never change once made;
// share them as std::shared_ptr<const AudioClip>.
class AudioClip {
public:
    // An empty clip for designer data to fill: files give the name and the length only, and the
    // front end finds or makes the sound by its name.
    AudioClip() = default;
    // A clip known by its length only (designer data whose sound the front end finds by name).
    AudioClip(std::string name, float lengthSeconds);
    // A clip with its samples; its length follows from their count and the rate.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool HasSamples() const { return !_samples.empty(); }
    const std::vector<float>& Samples() const { return _samples; }
    int SampleRate() const { return _sampleRate; } // 0 without samples

    void VisitFields(FieldVisitor& fields) {
        fields.Required("name", _name);
        fields.Required("length", _length);
    }
    // Throws std::invalid_argument naming the clip for a length that is not 0 seconds or more.
    void Validate() const;

private:
    std::string _name;
    float _length = 0.0f;
    std::vector<float> _samples;
    int _sampleRate = 0;
};

} // namespace Engine
