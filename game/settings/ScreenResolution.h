#pragma once

#include "engine/scene/FieldVisitor.h"

// A screen size in pixels, as designers set it.
struct ScreenResolution {
    int x = 720;
    int y = 1280;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Field("x", x);
        fields.Field("y", y);
    }
};
