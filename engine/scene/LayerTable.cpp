/*
 * Holds 32 layer names and converts between names, indices and bit masks. Single lookups answer
 * bad input with -1 or an empty string, while SetName and GetMask throw.
 */
#include "engine/scene/LayerTable.h"

#include <stdexcept>

namespace Engine {

LayerTable::LayerTable() {
    _names[0] = "Default";
    _names[1] = "Unit";
    _names[2] = "Ground";
    _names[3] = "UI";
    _names[4] = "Barricade";
    _names[5] = "Projectile";
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match layer 6 in a fresh
    // table.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < Count; ++i) {
        if (_names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return layer >= 0 && layer < Count ? _names[static_cast<std::size_t>(layer)] : none;
}

void LayerTable::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) {
        throw std::out_of_range("layer index " + std::to_string(layer) + " is outside 0..31");
    }
    _names[static_cast<std::size_t>(layer)] = std::move(name);
}

LayerMask LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            throw std::invalid_argument("unknown layer \"" + std::string(name) + "\"");
        }
        // With the initial names, "Unit" and "Ground" give 2 | 4 = 6; repeats change nothing.
        mask = mask | LayerMask::Of(layer);
    }
    return mask;
}

} // namespace Engine
