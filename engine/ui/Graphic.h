#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

// What labels and images share: the colour (with its alpha) a renderer tints them with.
// The accessors exist so that tweens can drive the colour and the alpha alone.
class Graphic : public Component {
public:
    Color color = Color::White();

    // Labels and images declare theirs after this.
    void VisitFields(FieldVisitor& fields) override { fields.Field("color", color); }

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
};

} // namespace Engine
