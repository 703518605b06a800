#pragma once

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/LayerMask.h"

#include <stdexcept>

// The zombie spawner's setup: how far from a collider on the mask's layers a spawn point must
// lie, and those layers, the highest of which every placed creature is put on.
struct SpawnerDto {
    float Radius = 0.0f;
    Engine::LayerMask LayerMask;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("Radius", Radius);
        fields.Required("LayerMask", LayerMask);
    }

    // Throws std::invalid_argument naming the field for a mask without a layer, which would
    // leave no layer to put the creatures on.
    void Validate() const {
        if (LayerMask.bits == 0) {
            throw std::invalid_argument("LayerMask: names no layer; the creatures need one to be put on");
        }
    }
};
