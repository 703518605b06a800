#pragma once

#include "engine/scene/Component.h"
#include "game/spawning/IEnergyService.h"

// The first level's tutorial. The level sequence switches its object on while the tutorial is
// not completed; its three steps arrive with the tutorial itself.
class MonoTutorialManager : public Engine::Component {
    ENGINE_COMPONENT(MonoTutorialManager)
public:
    void Construct(IEnergyService& energyService) { _energyService = &energyService; }
    IEnergyService* EnergyService() const { return _energyService; }

private:
    IEnergyService* _energyService = nullptr;
};
