#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "game/combat/IFightManagerService.h"
#include "game/combat/IFightService.h"
#include "game/economy/MonoResultPanel.h"
#include "game/effects/IFxController.h"
#include "game/spawning/EnergyView.h"
#include "game/spawning/IEnergyService.h"

#include <vector>

namespace Core::Scripts::Fight {

// The referee of a level: the registered zombies and soldiers, the nearest living enemy of a
// creature, every committed death with its effect and rewards, and the level's win or loss.
// Everything happens inside the callers' calls; it has no per-frame work.
class FightManager final : public IFightService, public IFightManagerService {
public:
    // Refund of a soldier's death, in energy.
    static constexpr int SoldierRefund = 2;
    // The level is lost when its last zombie dies with this much energy or less.
    static constexpr int LoseEnergyThreshold = 3;
    // Seconds a destruction effect shows.
    static constexpr float DestroyEffectTime = 5.0f;
    // The damage that kills any creature.
    static constexpr int InstantKill = 2147483647;

    FightManager(IEnergyService& energyService, EnergyView& energyView, MonoResultPanel& resultPanel,
                 IFxController& fxController);
    FightManager(const FightManager&) = delete;
    FightManager& operator=(const FightManager&) = delete;

    EventSubscribers OnZombieCreated() override { return EventSubscribers(_onZombieCreated); }
    EventSubscribers OnZombieDead() override { return EventSubscribers(_onZombieDead); }
    EventSubscribers OnSoldierDead() override { return EventSubscribers(_onSoldierDead); }
    void DeathCommit(ECreatureType creatureType, ITarget& target) override;
    ITarget* GetEnemy(ECreatureType enemyType, Engine::Vector3 position) override;

    void AddZombie(ITarget& target) override;
    void AddSoldier(ITarget& target) override;
    void ClearFighters() override;

    // Coins earned in the current level.
    int PassiveCoins() const { return _passiveCoins; }
    // The registered fighters, in registration order.
    const std::vector<Engine::Handle<ITarget>>& ZombieList() const { return _zombieList; }
    const std::vector<Engine::Handle<ITarget>>& SoldiersList() const { return _soldiersList; }

private:
    // Removes the first entry that is `target`, and entries whose object no longer exists.
    static void Remove(std::vector<Engine::Handle<ITarget>>& list, const ITarget& target);
    static ITarget* ValidateByDistance(const std::vector<Engine::Handle<ITarget>>& list, Engine::Vector3 position);
    static void KillAll(const std::vector<Engine::Handle<ITarget>>& list);

    Engine::Event _onZombieCreated;
    Engine::Event _onZombieDead;
    Engine::Event _onSoldierDead;
    int _passiveCoins = 0;
    bool _isClearing = false;
    EnergyView& _energyView;
    MonoResultPanel& _resultPanel;
    IFxController& _fxController;
    IEnergyService& _energyService;
    std::vector<Engine::Handle<ITarget>> _zombieList;
    std::vector<Engine::Handle<ITarget>> _soldiersList;
};

} // namespace Core::Scripts::Fight
