#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/combat/Material.h"
#include "game/combat/SkinnedMeshRenderer.h"

#include <memory>
#include <vector>

// The visible side of a creature's life: the pop-in when it is spawned and the white flash when
// it is hit. A flash runs at most once at a time: hits during a flash neither restart nor
// lengthen it.
class MonoEffectController : public Engine::Component {
    ENGINE_COMPONENT(MonoEffectController)
public:
    static constexpr float AppearDuration = 0.2f;
    static constexpr float FlashDuration = 0.2f;

    MonoEffectController() = default;
    // A copy takes the designer's renderer, not the original's materials or running effects.
    MonoEffectController(const MonoEffectController& other) : Component(other), meshRenderer(other.meshRenderer) {}

    Engine::Handle<SkinnedMeshRenderer> meshRenderer;

    void VisitFields(Engine::FieldVisitor& fields) override { fields.Required("meshRenderer", meshRenderer); }

    // The materials and their colours are taken once, for every later life of the creature.
    void OnFirstFrame() override { TakeMaterials(); }

    // Grows this object from nothing to full size with a bounce at the end.
    void PerformAppear();
    // Turns every material white and back.
    void PerformDamageEffect();

    bool DamageIsRunning() const { return _damageIsRunning; }

private:
    void TakeMaterials();
    void ResetColors();

    bool _damageIsRunning = false;
    std::vector<Engine::Color> _defaultColors;
    std::vector<std::shared_ptr<Material>> _materials;
    bool _materialsTaken = false;
    Engine::TweenHandle _appear;
};
