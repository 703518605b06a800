#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

// A sprite drawn over its object's rectangle, tinted by its colour; empty sprite names draw a
// plain rectangle of the colour. A raycast target catches the pointer: presses on it are over
// the UI and reach no element below it.
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    std::string sprite;
    bool raycastTarget = true;

    void VisitFields(FieldVisitor& fields) override {
        Graphic::VisitFields(fields);
        fields.Field("sprite", sprite);
        fields.Field("raycastTarget", raycastTarget);
    }
};

} // namespace Engine
