/*
 * Gives a renderer private copies of its shared materials on demand. Until Materials() has
 * succeeded once, MaterialAt reads the designer's entries; from then on both methods use the
 * copies, and later changes to sharedMaterials go unnoticed.
 */
#include "game/combat/SkinnedMeshRenderer.h"

#include "engine/scene/SceneObject.h"

#include <stdexcept>
#include <string>

const std::vector<std::shared_ptr<Material>>& SkinnedMeshRenderer::Materials() {
    if (!_instanced) {
        // Filled aside and moved in only when complete, so an empty entry that throws leaves the
        // renderer uninstanced and the next call starts over.
        std::vector<std::shared_ptr<Material>> own;
        for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
            if (!sharedMaterials[i]) {
                throw std::invalid_argument("SkinnedMeshRenderer on \"" + Object().Path() + "\": sharedMaterials[" +
                                            std::to_string(i) + "] names no material");
            }
            own.push_back(std::make_shared<Material>(*sharedMaterials[i]));
        }
        _materials = std::move(own);
        _instanced = true;
    }
    return _materials;
}

const Material* SkinnedMeshRenderer::MaterialAt(std::size_t index) const {
    if (_instanced) {
        return index < _materials.size() ? _materials[index].get() : nullptr;
    }
    return index < sharedMaterials.size() ? sharedMaterials[index].get() : nullptr;
}
