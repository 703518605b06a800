#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/ClickReceiver.h"

#include <string>

// A button's way to another scene, such as the way back to the game from a side screen.
class MonoSceneLink final : public Engine::Component, public Engine::ClickReceiver {
    ENGINE_COMPONENT(MonoSceneLink)
public:
    // Designer-set: the path or name of the scene to open.
    std::string scene;

    void VisitFields(Engine::FieldVisitor& fields) override { fields.Required("scene", scene); }

    // Throws std::invalid_argument naming "scene" when it is empty.
    void Validate() const;

    // The click: the scene opens at the end of the frame.
    void Open();

    void BindClickActions(Engine::ClickActionTable& table) override { table.Bind("Open", *this, &MonoSceneLink::Open); }
};
