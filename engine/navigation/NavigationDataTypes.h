#pragma once

namespace Engine {

struct DataTypes;

// Makes the navigation components loadable from designer files under their class names: NavAgent
// and NavObstacle. Settings the agents and obstacles cannot work with are refused at load.
void RegisterNavigationDataTypes(DataTypes& types);

} // namespace Engine
