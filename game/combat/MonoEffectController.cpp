#include "game/combat/MonoEffectController.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <stdexcept>

void MonoEffectController::PerformAppear() {
    _appear.Kill();
    _appear = Engine::Tweens::Scale(GetScene().Tweens(), GetTransform(), Engine::Vector3::One(), AppearDuration)
                  .From(Engine::Vector3::Zero())
                  .SetEase(Engine::Ease::OutBounce);
}

void MonoEffectController::PerformDamageEffect() {
    if (_damageIsRunning) {
        return;
    }
    // A hit before the first frame still flashes; without materials there is nothing to reset.
    TakeMaterials();
    if (_materials.empty()) {
        return;
    }
    _damageIsRunning = true;
    Engine::TweenManager& tweens = GetScene().Tweens();
    for (const std::shared_ptr<Material>& material : _materials) {
        tweens
            .To<Engine::Color>([material] { return material->color; },
                               [material](Engine::Color color) { material->color = color; }, Engine::Color::White(),
                               FlashDuration)
            .OnComplete([this] { ResetColors(); })
            .SetTarget(Watch());
    }
}

void MonoEffectController::TakeMaterials() {
    if (_materialsTaken) {
        return;
    }
    if (!meshRenderer) {
        throw std::invalid_argument("MonoEffectController on \"" + Object().Path() + "\": meshRenderer is not set");
    }
    _materials = meshRenderer->Materials();
    _defaultColors.clear();
    for (const std::shared_ptr<Material>& material : _materials) {
        _defaultColors.push_back(material->color);
    }
    _materialsTaken = true;
}

// Zero-length tweens put the colours back at the next tween step, after every flash tween of
// this hit has finished, so none of them can paint its material white again afterwards.
void MonoEffectController::ResetColors() {
    if (!_damageIsRunning) {
        return;
    }
    _damageIsRunning = false;
    Engine::TweenManager& tweens = GetScene().Tweens();
    for (std::size_t i = 0; i < _materials.size(); ++i) {
        const std::shared_ptr<Material>& material = _materials[i];
        tweens
            .To<Engine::Color>([material] { return material->color; },
                               [material](Engine::Color color) { material->color = color; }, _defaultColors[i], 0.0f)
            .SetTarget(Watch());
    }
}
