#pragma once

#include "engine/scene/FieldVisitor.h"
#include "game/spawning/TypeButton.h"

// The designer's three zombie-type buttons of the game screen.
struct ZombieSelectorDto {
    TypeButton MeleeButton;
    TypeButton RangeButton;
    TypeButton MutantButton;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("MeleeButton", MeleeButton);
        fields.Required("RangeButton", RangeButton);
        fields.Required("MutantButton", MutantButton);
    }
};
