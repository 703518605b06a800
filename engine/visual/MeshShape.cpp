/*
 * Rejects mesh settings outside their allowed ranges by throwing at the first bad one.
 */
#include "engine/visual/MeshShape.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

void MeshShape::Validate() const {
    for (const float extent : {size.x, size.y, size.z}) {
        // NaN compares false with everything, so the sign test alone would let it through. Zero
        // passes.
        if (!std::isfinite(extent) || extent < 0.0f) {
            throw std::invalid_argument("MeshShape.size: every extent must be 0 or more, got " +
                                        std::to_string(extent));
        }
    }
    if (material < -1) {
        throw std::invalid_argument("MeshShape.material: -1 (own colour) or a material index, got " +
                                    std::to_string(material));
    }
}

} // namespace Engine
