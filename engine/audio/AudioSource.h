#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

// A scene object's sound player. One-shots overlap whatever the source is already playing, at
// the source's volume times the call's volume scale. A muted source, or one that is not running
// (inactive object, disabled component), plays nothing; muting does not cut one-shots already
// started, which are short by nature.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    float volume = 1.0f; // 0 to 1
    bool mute = false;

    void VisitFields(FieldVisitor& fields) override {
        fields.Field("volume", volume);
        fields.Field("mute", mute);
    }
    // Throws std::invalid_argument naming the object for a volume outside 0 to 1.
    void Validate() const;

    // True when the clip was sent to the output. Throws std::invalid_argument naming the object
    // for a missing clip, a volume outside 0 to 1 or a negative volume scale.
    bool PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
};

} // namespace Engine
