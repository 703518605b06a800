#include "engine/navigation/NavigationDataTypes.h"

#include "engine/data/DataTypes.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"

namespace Engine {

void RegisterNavigationDataTypes(DataTypes& types) {
    types.components.Register<NavAgent>("NavAgent", [](NavAgent& agent) { agent.Validate(); });
    // The footprint checks the size when it is worked out.
    types.components.Register<NavObstacle>("NavObstacle", [](NavObstacle& obstacle) { (void)obstacle.WorldRect(); });
}

} // namespace Engine
