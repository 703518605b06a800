/*
 * Adds the zombie selector and the tutorial step that depends on it to the scene's container. The
 * selector's spawner, store and sound services come from GameInstaller's bindings.
 */
#include "game/composition/UIInstaller.h"

#include "engine/scene/ServiceContainer.h"
#include "game/economy/StoreController.h"
#include "game/effects/ISoundService.h"
#include "game/spawning/ISpawnerSettingService.h"
#include "game/spawning/MonoTutorialSelectPart.h"
#include "game/spawning/ZombieSelector.h"

#include <memory>

void UIInstaller::InstallBindings(Engine::ServiceContainer& container) {
    // Eager, so the selector exists without anything having to ask for it. Its factory reads
    // zombieSelectorDto from this installer, which must therefore still be alive when the factory
    // runs.
    container
        .Bind<ZombieSelector>([this](Engine::ServiceContainer& c) {
            return std::make_unique<ZombieSelector>(zombieSelectorDto, c.Resolve<ISpawnerSettingService>(),
                                                    c.Resolve<StoreController>(), c.Resolve<ISoundService>());
        })
        .Eager();
    // The select step listens to the selector, which only this installer declares.
    container.AddInjector(&MonoTutorialSelectPart::Construct);
}
