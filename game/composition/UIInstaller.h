#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneInstaller.h"
#include "game/spawning/ZombieSelectorDto.h"

// Declares the game screen's zombie-type selector. It installs into the same container as
// GameInstaller, whose services the selector needs.
class UIInstaller : public Engine::Component, public Engine::SceneInstaller {
    ENGINE_COMPONENT(UIInstaller)
public:
    void InstallBindings(Engine::ServiceContainer& container) override;
    void VisitFields(Engine::FieldVisitor& fields) override { fields.Required("zombieSelectorDto", zombieSelectorDto); }

    ZombieSelectorDto zombieSelectorDto;
};
