#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// One flying refund text, the template of the energy text pool: an icon and a label, moved and
// faded by EnergyView. The optional backing is a plate behind both that fades with them, so the
// text reads on any ground.
class MonoEnergyText : public Engine::Component {
    ENGINE_COMPONENT(MonoEnergyText)
public:
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Label> label;
    Engine::Handle<Engine::Image> backing;

    void VisitFields(Engine::FieldVisitor& fields) override {
        fields.Required("icon", icon);
        fields.Required("label", label);
        fields.Field("backing", backing);
    }
};
