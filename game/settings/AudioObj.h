#pragma once

#include "engine/scene/Component.h"

namespace Extension {

// Marks a scene object that carries an audio source for the designers; it has no behaviour.
class AudioObj : public Engine::Component {
    ENGINE_COMPONENT(AudioObj)
};

} // namespace Extension
