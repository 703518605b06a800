#pragma once

#include "engine/animation/AnimatorParameterId.h"
#include "engine/routine/Routine.h"
#include "game/combat/MonoEntity.h"

// A defender. It stands idle until the player's first zombie is registered, then fights the
// nearest living zombie. Killing it pays its coin value, which grows by half with every level.
// Pressed against the far side of a barricade for long enough it shelters there: it stops and
// reaches twice as far, until the contact ends or its next attack cycle.
class MonoSoldier : public Core::Scripts::Entities::MonoEntity {
public:
    // Seconds of pressing against a barricade before the soldier counts as inside it.
    static constexpr float TargetPushTime = 1.5f;
    // Growth of the coin value per level.
    static constexpr float MultiplierCost = 1.5f;
    static constexpr float IdleFade = 0.5f;
    static constexpr float AttackFade = 0.2f;
    static inline const Engine::AnimatorParameterId RunMultiplier{"RunMultiplier"};

    void Initialize(std::function<void(ECreatureType)> deadCallback, int level) override;
    // Hands the soldier back to its pool, then commits its death.
    void PerformDieInvoke() override;
    int Cost() const override { return _cost; }

    // Called by a barricade at every physics step of a contact from its sheltered side.
    void EnterBarricade();
    // Called by a barricade when the contact ends.
    void ResetBarricade();

    bool InBarricade() const { return _inBarricade; }

    // The coin value of a soldier of `level` whose stats cost `cost`: 1.5 to the power level - 1,
    // times cost, in single precision, truncated toward zero.
    static int CoinValue(int cost, int level);

protected:
    // Only a living soldier without a living target looks for the nearest zombie; with none left
    // it goes idle and forgets its target.
    void RequestNewTarget() override;
    void ResetIdle() override;

private:
    void ResetStats();
    Engine::Routine BarricadeTime();

    int _cost = 0;
    bool _inBarricade = false;
};
