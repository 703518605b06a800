#pragma once

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/shared/EntityStats.h"

#include <memory>
#include <string>
#include <vector>

// One zombie type's button on the game screen: its background (tinted to show the selection),
// the icon of the type's upgrade level, the button itself, the label with the type's energy cost
// and the stats asset that cost comes from.
struct TypeButton {
    Engine::Handle<Engine::Image> Image;
    Engine::Handle<Engine::Image> Icon;
    // One sprite per upgrade level: index 0 for level 1, index 1 for level 2, and so on.
    std::vector<std::string> IconSprites;
    Engine::Handle<Engine::Button> Button;
    Engine::Handle<Engine::Label> CostText;
    // Should be the asset the spawner's zombie template of the type uses, so that the label
    // shows the cost actually charged.
    std::shared_ptr<const ::EntityStats> EntityStats;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("Image", Image);
        fields.Required("Icon", Icon);
        fields.Required("IconSprites", IconSprites);
        fields.Required("Button", Button);
        fields.Required("CostText", CostText);
        fields.Required("EntityStats", EntityStats);
    }
};
