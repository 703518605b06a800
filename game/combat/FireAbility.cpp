/*
 * Delivers a blow by a lobbed throw whose landing does the damage. ApplyDamage fixes the ground
 * point and passes LobbedThrow a callback; on landing the lower layer strikes the target, then the
 * soldiers Splash finds for that point, and Burn puts an effect on each. The callback resolves its
 * handles only at landing, so a target, effect template or projectile that has gone by then just
 * drops its own part.
 */
#include "game/combat/FireAbility.h"

#include "game/combat/MonoSoldier.h"
#include "game/combat/SharedAbility.h"
#include "game/combat/Splash.h"

#include <utility>

namespace Core::Scripts::Ability {

FireAbility::FireAbility(std::unique_ptr<IAbility> ability, Engine::Transform& playerTransform,
                         const Engine::SceneObject& projectileTemplate, Engine::SceneObject& consequenceTemplate,
                         const Engine::AnimationCurve& animationCurve, float bulletSpeed)
    : FireAbility(SharedAbility::Lower{std::move(ability)}, playerTransform, projectileTemplate, consequenceTemplate,
                  animationCurve, bulletSpeed) {}

FireAbility::FireAbility(SharedAbility::Lower lower, Engine::Transform& playerTransform,
                         const Engine::SceneObject& projectileTemplate, Engine::SceneObject& consequenceTemplate,
                         const Engine::AnimationCurve& animationCurve, float bulletSpeed)
    : AbilityUpgrade(SharedAbility::Over(lower.ability)), _lower(std::move(lower.ability)),
      _consequenceTemplate(consequenceTemplate),
      _throw(playerTransform, projectileTemplate, animationCurve, bulletSpeed, "FireAbility") {}

void FireAbility::ApplyDamage(ITarget& target) {
    if (Engine::SceneObject* consequence = _consequenceTemplate.Get()) {
        consequence->SetActive(false);
    }
    // Taken at the throw, so the splash stays centred here even if the target walks on and is
    // struck elsewhere.
    const Engine::Vector3 ground = LobbedThrow::GroundPoint(target);
    // The arrival keeps what it needs by value: it lands even when this ability is gone.
    _throw.Throw(ground, [lower = _lower, hit = Engine::Handle<ITarget>(target), scene = &_throw.GetScene(), ground,
                          projectile = _throw.Projectile(), consequence = _consequenceTemplate] {
        ITarget* struck = hit.Get();
        const Engine::SceneObject* burning = consequence.Get();
        if (struck != nullptr) {
            lower->ApplyDamage(*struck);
            if (burning != nullptr) {
                Burn(*scene, *burning, *struck, TargetBurnTime);
            }
        }
        for (MonoSoldier* soldier : Splash::Soldiers(*scene, ground, struck)) {
            lower->ApplyDamage(*soldier);
            if (burning != nullptr) {
                Burn(*scene, *burning, *soldier, SplashBurnTime);
            }
        }
        if (Engine::SceneObject* thrown = projectile.Get()) {
            // Hidden, not destroyed: the next throw shows the same object again.
            thrown->SetActive(false);
        }
    });
}

void FireAbility::Burn(Engine::Scene& scene, const Engine::SceneObject& consequence, ITarget& target, float seconds) {
    Engine::SceneObject& copy = scene.Instantiate(consequence, &target.transform().Object(), false);
    // As a child of the target at local zero, the copy sits on its origin and moves with it. It is
    // placed while still inactive, so it never shows anywhere else first.
    copy.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    copy.SetActive(true);
    scene.Destroy(copy, seconds);
}

} // namespace Core::Scripts::Ability
