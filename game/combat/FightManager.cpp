/*
 * Keeps one list per side and turns each reported death into its consequences. Fighters enter
 * through AddZombie and AddSoldier, are looked up by GetEnemy, and leave through DeathCommit,
 * which updates the list and the coins first, then may hand a result to the panel, and raises the
 * event last, so handlers see the finished state. ClearFighters empties both lists under the
 * _isClearing flag, which makes DeathCommit ignore the deaths it causes. The lists hold handles,
 * so an entry may outlive its object, and the scans here check for that.
 */
#include "game/combat/FightManager.h"

#include "game/shared/EnumText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Core::Scripts::Fight {

namespace {

// Coins never wrap round, whatever the designers' costs.
int SaturatingAdd(int a, int b) {
    // The sum is taken in a wider type, where two ints cannot overflow: 2147483647 + 5 is clamped
    // back to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Clears the flag however the clearing ends.
class ClearingScope {
public:
    explicit ClearingScope(bool& flag) : _flag(flag) { _flag = true; }
    ClearingScope(const ClearingScope&) = delete;
    ClearingScope& operator=(const ClearingScope&) = delete;
    ~ClearingScope() { _flag = false; }

private:
    bool& _flag;
};

} // namespace

FightManager::FightManager(IEnergyService& energyService, EnergyView& energyView, MonoResultPanel& resultPanel,
                           IFxController& fxController)
    : _energyView(energyView), _resultPanel(resultPanel), _fxController(fxController), _energyService(energyService) {}

void FightManager::DeathCommit(ECreatureType creatureType, ITarget& target) {
    // Deaths caused by ClearFighters stop here, before any effect, reward or event, and leave both
    // lists as they are.
    if (_isClearing) {
        return;
    }
    const Engine::Vector3 position = target.transform().Position();
    _fxController.CreateParticle(EParticles::Destroy, position, DestroyEffectTime);
    switch (creatureType) {
    case ECreatureType::Zombies:
        Remove(_zombieList, target);
        // Tested after the removal, so the last zombie finds the list empty: with energy 3 the
        // level is lost, with 4 it goes on.
        if (_zombieList.empty() && _energyService.Energy() <= LoseEnergyThreshold) {
            _resultPanel.SetResult(false, _passiveCoins);
        }
        _onZombieDead.Raise();
        return;
    case ECreatureType::Soldiers:
        Remove(_soldiersList, target);
        _energyView.CreateFlyingText(position, SoldierRefund);
        // Added before the result is set, so the coins reported for a win include the last
        // soldier's own cost.
        _passiveCoins = SaturatingAdd(_passiveCoins, target.Cost());
        if (_soldiersList.empty()) {
            _resultPanel.SetResult(true, _passiveCoins);
        }
        _onSoldierDead.Raise();
        return;
    // A barricade has no list here, so beyond the effect its death changes no coins or result and
    // only tells the soldier-death handlers.
    case ECreatureType::Barricade: _onSoldierDead.Raise(); return;
    }
    throw std::out_of_range("creatureType: " + EnumText(creatureType) + " is not an ECreatureType");
}

ITarget* FightManager::GetEnemy(ECreatureType enemyType, Engine::Vector3 position) {
    switch (enemyType) {
    case ECreatureType::Zombies: return ValidateByDistance(_zombieList, position);
    case ECreatureType::Soldiers: return ValidateByDistance(_soldiersList, position);
    case ECreatureType::Barricade: break;
    }
    throw std::out_of_range("enemyType: " + EnumText(enemyType) + " is not a side with fighters");
}

void FightManager::AddZombie(ITarget& target) {
    _zombieList.emplace_back(&target);
    _onZombieCreated.Raise();
}

void FightManager::AddSoldier(ITarget& target) { _soldiersList.emplace_back(&target); }

void FightManager::ClearFighters() {
    {
        const ClearingScope clearing(_isClearing);
        KillAll(_soldiersList);
        KillAll(_zombieList);
        _zombieList.clear();
        _soldiersList.clear();
    }
    _passiveCoins = 0;
}

void FightManager::Remove(std::vector<Engine::Handle<ITarget>>& list, const ITarget& target) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Engine::Handle<ITarget>& entry) { return entry == &target; });
    // One matching entry goes per call; a target registered twice keeps its second.
    if (found != list.end()) {
        list.erase(found);
    }
    // Stale handles would keep a list from becoming empty and so hold back the win or loss.
    std::erase_if(list, [](const Engine::Handle<ITarget>& entry) { return !entry.Alive(); });
}

// A plain scan keeps the first of equally near entries, as a stable sort by distance would. A
// squared distance above the nearest one's rules an entry out without a root; the rest compare
// their roots, so that ties fall exactly as they would by distance alone.
ITarget* FightManager::ValidateByDistance(const std::vector<Engine::Handle<ITarget>>& list, Engine::Vector3 position) {
    ITarget* nearest = nullptr;
    float nearestDistance = 0.0f;
    float nearestSquared = 0.0f;
    for (const Engine::Handle<ITarget>& entry : list) {
        ITarget* candidate = entry.Get();
        if (candidate == nullptr || candidate->IsDead()) {
            continue;
        }
        // With the nearest at squared distance 25, an entry at 36 is skipped here; another at 25
        // goes on but fails the strict comparison below, so the earlier one stays.
        const float squared = (position - candidate->transform().Position()).SqrLength();
        if (nearest != nullptr && squared > nearestSquared) {
            continue;
        }
        const float distance = std::sqrt(squared);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
            nearestSquared = squared;
        }
    }
    return nearest;
}

// Walks a copy: a death path must not be able to change the list being walked.
void FightManager::KillAll(const std::vector<Engine::Handle<ITarget>>& list) {
    const std::vector<Engine::Handle<ITarget>> fighters = list; // NOLINT(performance-unnecessary-copy-initialization)
    for (const Engine::Handle<ITarget>& entry : fighters) {
        if (ITarget* fighter = entry.Get()) {
            fighter->Attack(InstantKill);
        }
    }
}

} // namespace Core::Scripts::Fight
