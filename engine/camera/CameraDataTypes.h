#pragma once

namespace Engine {

struct DataTypes;

// Makes Camera loadable from designer files under its class name; settings that cannot make a
// view are refused at load.
void RegisterCameraDataTypes(DataTypes& types);

} // namespace Engine
