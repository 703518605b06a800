#pragma once

#include "engine/scene/LayerMask.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// Names of the 32 layers. Layer 0 is "Default"; "Unit" (the creatures), "Ground", "UI",
// "Barricade" and "Projectile" are named out of the box, the rest may be named by designers.
class LayerTable {
public:
    static constexpr int Count = 32;

    LayerTable();

    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    // Mask of the named layers; throws std::invalid_argument naming an unknown layer.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, Count> _names;
};

} // namespace Engine
