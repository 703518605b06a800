#pragma once

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ClickReceiver.h"
#include "engine/ui/Label.h"
#include "game/level/ISceneService.h"

// The in-level menu: the level label, kept current through level transitions, and restart.
class MonoGameplayMenu final : public Engine::Component, public Engine::ClickReceiver {
    ENGINE_COMPONENT(MonoGameplayMenu)
public:
    Engine::Handle<Engine::Label> levelText;

    void VisitFields(Engine::FieldVisitor& fields) override { fields.Required("levelText", levelText); }

    // Keeps the service and follows its level changes for the life of the scene. Throws
    // std::invalid_argument naming the object when levelText is not set.
    void Construct(ISceneService& sceneService);

    // The restart button's click: the game scene starts over at the saved level.
    void Restart();

    void OnEnabled() override;
    void BindClickActions(Engine::ClickActionTable& table) override {
        table.Bind("Restart", *this, &MonoGameplayMenu::Restart);
    }

private:
    void ValidateLevel();

    ISceneService* _sceneService = nullptr;
};
