#pragma once

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

// The designer's energy setup: the budget every level starts with, and the bar and label that
// show it. The slider's range should span 0 to MaxEnergy, since only its value is set.
struct EnergyDto {
    int MaxEnergy = 0;
    Engine::Handle<Engine::Slider> Slider;
    Engine::Handle<Engine::Label> EnergyLabel;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("MaxEnergy", MaxEnergy);
        fields.Required("Slider", Slider);
        fields.Required("EnergyLabel", EnergyLabel);
    }
};
