#pragma once

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <vector>

// The result panel's row of level points and its level label, set by the designer.
struct LevelInfo {
    // One point per level, in level order.
    std::vector<Engine::Handle<Engine::Image>> ProgressPoints;
    // Shows the level number.
    Engine::Handle<Engine::Label> LevelText;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("ProgressPoints", ProgressPoints);
        fields.Required("LevelText", LevelText);
    }
};
