#pragma once

#include "engine/animation/AnimatorParameterId.h"
#include "engine/scene/Handle.h"
#include "game/combat/MonoEntity.h"
#include "game/effects/ISoundService.h"

class MonoFinish;

// One of the player's creatures. It heads for the nearest living soldier and fights it; with no
// soldier left it walks into the finish, which kills it. It costs the same energy at every level.
class MonoZombie : public Core::Scripts::Entities::MonoEntity {
public:
    static inline const Engine::AnimatorParameterId RunMultiplier{"RunMultiplier"};
    // Seconds of the blend into the attack swing that every attack cycle starts afresh.
    static constexpr float AttackFade = 0.1f;

    void Construct(ISoundService& soundService) { _soundService = &soundService; }

    // Throws std::logic_error naming the zombie when the scene holds no MonoFinish.
    void Initialize(std::function<void(ECreatureType)> callback, int level) override;
    // Hands the zombie back to its pool, then commits its death.
    void PerformDieInvoke() override;
    int Cost() const override { return Stats().Cost; }

    MonoFinish* Finish() const { return _finish.Get(); }

protected:
    // Every cycle starts its own swing, so the blow comes once per cycle at the clip's blow time.
    void ResetIdle() override;
    // Only a living zombie without a living target chooses again: the nearest living soldier, or
    // the finish (switching its trigger on). The finish never dies, so a zombie keeps it.
    void RequestNewTarget() override;

private:
    ISoundService& Sound() const;

    Engine::Handle<MonoFinish> _finish;
    ISoundService* _soundService = nullptr;
};
