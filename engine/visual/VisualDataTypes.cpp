/*
 * Registers the mesh component under its text name, with its own validation as the check.
 */
#include "engine/visual/VisualDataTypes.h"

#include "engine/data/DataTypes.h"
#include "engine/visual/MeshShape.h"

namespace Engine {

void RegisterVisualDataTypes(DataTypes& types) {
    types.components.Register<MeshShape>("MeshShape", [](MeshShape& shape) { shape.Validate(); });
}

} // namespace Engine
