/*
 * Turns a blow into a timed flight: ApplyDamage spawns a bullet at the shooter, hands its movement
 * to the scene's tweens and returns, and the lower layer deals the damage only in the completion
 * callback. The lower layer is therefore held through a shared pointer, which each flight copies.
 * The shooter, scene and bullet template are plain pointers, so they must be alive whenever a shot
 * is fired.
 */
#include "game/combat/BulletAbility.h"

#include "engine/scene/Handle.h"
#include "game/combat/FlightChecks.h"
#include "game/combat/SharedAbility.h"

#include <utility>

namespace Core::Scripts::Ability {

BulletAbility::BulletAbility(std::unique_ptr<IAbility> ability, Engine::Transform& playerTransform,
                             const Engine::SceneObject& bulletTemplate, float bulletSpeed)
    : BulletAbility(SharedAbility::Lower{std::move(ability)}, playerTransform, bulletTemplate, bulletSpeed) {}

// The base is initialised before _lower, so Over reads lower.ability before the move empties it.
BulletAbility::BulletAbility(SharedAbility::Lower lower, Engine::Transform& playerTransform,
                             const Engine::SceneObject& bulletTemplate, float bulletSpeed)
    : AbilityUpgrade(SharedAbility::Over(lower.ability)), _lower(std::move(lower.ability)),
      _scene(&FlightChecks::SceneOf(playerTransform, "BulletAbility")), _playerTransform(&playerTransform),
      _bulletTemplate(&bulletTemplate), _bulletSpeed(FlightChecks::Speed(bulletSpeed, "BulletAbility")) {}

void BulletAbility::ApplyDamage(ITarget& target) {
    Engine::SceneObject& bullet = _scene->Instantiate(*_bulletTemplate, nullptr, true);
    const Engine::Vector3 end = target.transform().Position();
    const Engine::Vector3 start = _playerTransform->Position();
    Engine::Transform* moved = &bullet.GetTransform();
    moved->SetPosition(start);
    // A gap of 12 at speed 4 gives a duration of 3; the constructor has already refused a zero
    // speed.
    const float duration = Engine::Vector3::Distance(start, end) / _bulletSpeed;

    // The flight keeps what it needs by value: it lands even when this ability is gone.
    Engine::Handle<ITarget> hit(target);
    Engine::Handle<Engine::SceneObject> shot(bullet);
    _scene->Tweens()
        .To<Engine::Vector3>([start] { return start; }, [moved](Engine::Vector3 v) { moved->SetPosition(v); }, end,
                             duration)
        .SetTarget(bullet.Watch())
        .OnComplete([lower = _lower, hit, shot, scene = _scene] {
            // Target and bullet are checked apart, so a bullet whose target has gone is still
            // destroyed.
            if (ITarget* struck = hit.Get()) {
                lower->ApplyDamage(*struck);
            }
            if (Engine::SceneObject* spent = shot.Get()) {
                scene->Destroy(*spent);
            }
        });
}

} // namespace Core::Scripts::Ability
