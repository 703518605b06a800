#pragma once

namespace Engine {

struct DataTypes;

// Makes MeshShape loadable from designer files; negative sizes are refused at load.
void RegisterVisualDataTypes(DataTypes& types);

} // namespace Engine
