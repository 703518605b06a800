#pragma once

#include "engine/scene/Component.h"
#include "game/combat/Material.h"

#include <memory>
#include <vector>

// The visible mesh of a creature with its materials. The designer's materials are shared by every
// copy of a template; Materials() gives this renderer copies of its own, so that recolouring one
// creature never recolours another.
class SkinnedMeshRenderer : public Engine::Component {
    ENGINE_COMPONENT(SkinnedMeshRenderer)
public:
    SkinnedMeshRenderer() = default;
    // A copy shares the designer's materials, not the original's own copies.
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) : Component(other), sharedMaterials(other.sharedMaterials) {}

    std::vector<std::shared_ptr<const Material>> sharedMaterials;

    void VisitFields(Engine::FieldVisitor& fields) override { fields.Field("sharedMaterials", sharedMaterials); }

    // This renderer's own materials, in the order of sharedMaterials, copied on the first call.
    // Throws std::invalid_argument naming the object when an entry of sharedMaterials is empty.
    const std::vector<std::shared_ptr<Material>>& Materials();

    // What entry `index` looks like now, without copying anything: this renderer's own material once
    // Materials() made them (effects tint those), else the designer's; null when there is none.
    const Material* MaterialAt(std::size_t index) const;

private:
    std::vector<std::shared_ptr<Material>> _materials;
    bool _instanced = false;
};
