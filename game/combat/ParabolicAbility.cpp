/*
 * Throws a projectile in an arc and settles all damage when it lands. ApplyDamage fixes the
 * landing point and hands LobbedThrow a callback that hits the target, splashes nearby soldiers,
 * hides the projectile and shows the impact. The callback shares the lower ability and the
 * generation counter with this object, so it can outlive it, and HideImpact can still cancel the
 * impact of a throw in flight.
 */
#include "game/combat/ParabolicAbility.h"

#include "game/combat/FlightChecks.h"
#include "game/combat/MonoSoldier.h"
#include "game/combat/SharedAbility.h"
#include "game/combat/Splash.h"

#include <utility>

namespace Core::Scripts::Ability {

// Turns sole ownership into shared ownership first, because both the decorator base and _lower
// need the same layer.
ParabolicAbility::ParabolicAbility(std::unique_ptr<IAbility> ability, Engine::Transform& playerTransform,
                                   const Engine::SceneObject& projectileTemplate,
                                   const Engine::SceneObject& consequenceTemplate,
                                   const Engine::AnimationCurve& animationCurve, float bulletSpeed)
    : ParabolicAbility(SharedAbility::Lower{std::move(ability)}, playerTransform, projectileTemplate,
                       consequenceTemplate, animationCurve, bulletSpeed) {}

// The base is initialised before the members, so Over copies the pointer before _lower takes it by
// move.
ParabolicAbility::ParabolicAbility(SharedAbility::Lower lower, Engine::Transform& playerTransform,
                                   const Engine::SceneObject& projectileTemplate,
                                   const Engine::SceneObject& consequenceTemplate,
                                   const Engine::AnimationCurve& animationCurve, float bulletSpeed)
    : AbilityUpgrade(SharedAbility::Over(lower.ability)), _lower(std::move(lower.ability)),
      _consequence(
          &FlightChecks::SceneOf(playerTransform, "ParabolicAbility").Instantiate(consequenceTemplate, nullptr, false)),
      _throw(playerTransform, projectileTemplate, animationCurve, bulletSpeed, "ParabolicAbility") {}

void ParabolicAbility::HideImpact() {
    // A throw that saw 0 finds 1 on landing: it still deals its damage but leaves no impact.
    ++*_impactGeneration;
    if (Engine::SceneObject* impact = _consequence.Get()) {
        impact->SetActive(false);
    }
}

void ParabolicAbility::ApplyDamage(ITarget& target) {
    // Hides the previous impact without bumping the generation, so an earlier throw still in
    // flight may show its own on landing.
    if (Engine::SceneObject* impact = _consequence.Get()) {
        impact->SetActive(false);
    }
    // Fixed at launch: a target that moves away still takes the direct hit, while the splash stays
    // centred on this point.
    const Engine::Vector3 ground = LobbedThrow::GroundPoint(target);
    // The arrival keeps what it needs by value: it lands even when this ability is gone.
    _throw.Throw(ground, [lower = _lower, hit = Engine::Handle<ITarget>(target), scene = &_throw.GetScene(), ground,
                          projectile = _throw.Projectile(), impact = _consequence, generation = _impactGeneration,
                          seen = *_impactGeneration] {
        ITarget* struck = hit.Get();
        // A target that no longer exists loses only the direct hit; the splash below still
        // happens.
        if (struck != nullptr) {
            lower->ApplyDamage(*struck);
        }
        // Passing struck leaves the target out of the splash, so it is not damaged a second time.
        for (MonoSoldier* soldier : Splash::Soldiers(*scene, ground, struck)) {
            lower->ApplyDamage(*soldier);
        }
        if (Engine::SceneObject* thrown = projectile.Get()) {
            thrown->SetActive(false);
        }
        if (Engine::SceneObject* shown = impact.Get(); shown != nullptr && *generation == seen) {
            shown->SetActive(true);
            shown->GetTransform().SetPosition(ground);
        }
    });
}

} // namespace Core::Scripts::Ability
