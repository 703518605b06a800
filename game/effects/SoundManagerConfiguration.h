#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "game/shared/EAudioType.h"
#include "game/shared/SerializablePair.h"

#include <memory>
#include <vector>

// The designer's sound setup: the scene's effects player and one clip per sound kind. Spawn and
// Attack are needed from the start, Selection by the first selection.
struct SoundManagerConfiguration {
    using ClipPair = SerializablePair<EAudioType, std::shared_ptr<const Engine::AudioClip>>;

    Engine::Handle<Engine::AudioSource> AudioSource;
    std::vector<ClipPair> ClipsPairs;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("AudioSource", AudioSource);
        fields.Required("ClipsPairs", ClipsPairs);
    }
};
