/*
 * Holds the designer's settings, templates and scene objects from which the game scene's services
 * and pools are built. The loader fills the fields through VisitFields, and InstallBindings then
 * turns them into container bindings with the help of the private methods. The scene checks in
 * GameRules.cpp read the same fields, which is one reason they are public.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneInstaller.h"
#include "engine/ui/Canvas.h"
#include "game/combat/MonoFinish.h"
#include "game/combat/MonoMeleeSoldier.h"
#include "game/combat/MonoMeleeZombie.h"
#include "game/combat/MonoMutantZombie.h"
#include "game/combat/MonoRangeSoldier.h"
#include "game/combat/MonoRangeZombie.h"
#include "game/economy/MonoResultPanel.h"
#include "game/economy/ShopDto.h"
#include "game/effects/MonoParticles.h"
#include "game/effects/SoundManagerConfiguration.h"
#include "game/level/SceneControllerDto.h"
#include "game/spawning/EnergyDto.h"
#include "game/spawning/MonoEnergyText.h"
#include "game/spawning/SpawnerDto.h"

// Declares the game scene's services, pools and injections. Every field is designer-set and
// required: the services use what they are given without testing for absence.
class GameInstaller : public Engine::Component, public Engine::SceneInstaller {
    ENGINE_COMPONENT(GameInstaller)
public:
    // Frames per second, applied as soon as the bindings are installed.
    static constexpr int TargetFrameRate = 60;
    // Given to each of the five creature pools separately, not shared among them.
    static constexpr int CreaturePoolSize = 6;
    static constexpr int ParticlesPoolSize = 1;
    static constexpr int EnergyTextPoolSize = 6;

    void InstallBindings(Engine::ServiceContainer& container) override;
    void VisitFields(Engine::FieldVisitor& fields) override;

    ShopDto shopDto;
    SpawnerDto spawnerDto;
    // The creature handles point at templates: the pools are built from their objects, and the
    // rules check their stats and models.
    Engine::Handle<MonoMeleeSoldier> meleeSoldier;
    Engine::Handle<MonoRangeSoldier> rangeSoldier;
    Engine::Handle<MonoMeleeZombie> meleeZombie;
    Engine::Handle<MonoRangeZombie> rangeZombie;
    Engine::Handle<MonoMutantZombie> mutantZombie;
    Engine::Handle<MonoParticles> monoParticles;
    Engine::Handle<MonoEnergyText> monoEnergyText;
    // Unlike the templates, this is the scene's own object and is bound as it is.
    Engine::Handle<MonoFinish> finish;
    EnergyDto energyDto;
    Engine::Handle<MonoResultPanel> resultPanel;
    SceneControllerDto sceneControllerDto;
    SoundManagerConfiguration soundManagerConfiguration;
    Engine::Handle<Engine::Canvas> canvas;

private:
    void BindPools(Engine::ServiceContainer& container);
    void BindServices(Engine::ServiceContainer& container);
    static void AddInjectors(Engine::ServiceContainer& container);
};
