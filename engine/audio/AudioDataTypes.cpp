/*
 * Puts AudioSource in the component registry and AudioClip in the record registry, each with its
 * own Validate as the check on loaded values.
 */
#include "engine/audio/AudioDataTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/DataTypes.h"

namespace Engine {

void RegisterAudioDataTypes(DataTypes& types) {
    types.components.Register<AudioSource>("AudioSource", [](AudioSource& source) { source.Validate(); });
    types.records.Register<AudioClip>("AudioClip", [](const AudioClip& clip) { clip.Validate(); });
}

} // namespace Engine
