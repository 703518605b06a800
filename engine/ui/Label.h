#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteTags.h"
#include "engine/ui/TextAlignment.h"

#include <string>
#include <vector>

namespace Engine {

// A text drawn in its object's rectangle. The text is UTF-8 and keeps its inline sprite tags
// as written; the renderer resolves them (see SplitSpriteTags). Labels do not catch the pointer.
class Label : public Graphic {
    ENGINE_COMPONENT(Label)
public:
    std::string text;
    float fontSize = 36.0f; // canvas units
    TextAlignment alignment = TextAlignment::Center;

    void VisitFields(FieldVisitor& fields) override {
        Graphic::VisitFields(fields);
        fields.Field("text", text);
        fields.Field("fontSize", fontSize);
        fields.Field("alignment", alignment);
    }

    std::vector<TextRun> Runs() const { return SplitSpriteTags(text); }
};

} // namespace Engine
