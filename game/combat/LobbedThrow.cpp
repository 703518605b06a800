/*
 * Sends one reusable projectile along a curved path and reports its landing. The constructor
 * checks the thrower and the speed and makes the inactive copy; each Throw moves that copy to the
 * thrower, shows it and gives the scene's tweens a three-point path with the caller's callback on
 * completion. Hiding the projectile afterwards is left to that callback.
 */
#include "game/combat/LobbedThrow.h"

#include "engine/tween/PathType.h"
#include "game/combat/FlightChecks.h"

#include <utility>
#include <vector>

namespace Core::Scripts::Ability {

LobbedThrow::LobbedThrow(Engine::Transform& playerTransform, const Engine::SceneObject& projectileTemplate,
                         const Engine::AnimationCurve& animationCurve, float bulletSpeed, const char* ability)
    : _scene(&FlightChecks::SceneOf(playerTransform, ability)), _playerTransform(&playerTransform),
      _animationCurve(animationCurve), _bulletSpeed(FlightChecks::Speed(bulletSpeed, ability)) {
    _projectile = &_scene->Instantiate(projectileTemplate, nullptr, false);
}

Engine::Vector3 LobbedThrow::GroundPoint(const ITarget& target) {
    Engine::Vector3 ground = target.transform().Position();
    ground.y = 0.0f;
    return ground;
}

void LobbedThrow::Throw(Engine::Vector3 ground, std::function<void()> arrival) {
    Engine::SceneObject* projectile = _projectile.Get();
    if (projectile == nullptr) {
        return; // the scene is going away
    }
    const Engine::Vector3 start = _playerTransform->Position();
    // The curve's value is the height itself, not an addition to the start's height; from x 2 to x
    // 6 the middle is at x 4.
    const Engine::Vector3 middle{(start.x + ground.x) * 0.5f, _animationCurve.Evaluate(0.5f),
                                 (start.z + ground.z) * 0.5f};
    projectile->SetActive(true);
    Engine::Transform* moved = &projectile->GetTransform();
    moved->SetPosition(start);
    // Uses the straight distance, so a longer arc is flown faster than _bulletSpeed: 10 at speed 5
    // takes 2.
    const float duration = Engine::Vector3::Distance(start, ground) / _bulletSpeed;
    // The path starts at this throw's own start, not wherever an earlier flight has put the
    // shared projectile by the time the tween begins.
    _scene->Tweens()
        .Path([start] { return start; }, [moved](Engine::Vector3 v) { moved->SetPosition(v); },
              std::vector<Engine::Vector3>{start, middle, ground}, duration, Engine::PathType::CatmullRom,
              PathResolution)
        .SetTarget(projectile->Watch())
        .OnComplete(std::move(arrival));
}

} // namespace Core::Scripts::Ability
