#pragma once

#include "engine/scene/FieldVisitor.h"

#include <array>

// The game events that play a sound with a vibration.
enum class EAudioType : int {
    Spawn = 0,
    Attack = 1,
    Selection = 2,
};

constexpr auto EnumNames(EAudioType) {
    using Name = Engine::EnumName<EAudioType>;
    return std::array{Name{EAudioType::Spawn, "Spawn"}, Name{EAudioType::Attack, "Attack"},
                      Name{EAudioType::Selection, "Selection"}};
}
