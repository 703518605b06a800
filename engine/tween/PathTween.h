#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/LeafTween.h"
#include "engine/tween/PathCurve.h"
#include "engine/tween/PathType.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine {

// Moves a value from where it is when the tween begins through every waypoint,
// ending exactly on the last. The ease applies to the distance travelled along the
// whole path. A first waypoint equal to the start is the start, not a second point.
class PathTween final : public LeafTween {
public:
    PathTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> waypoints,
              double duration, PathType type, int resolution);

private:
    void OnBegin() override;
    void Apply(float eased) override;

    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    std::vector<Vector3> _waypoints;
    PathType _type;
    int _resolution;
    std::optional<PathCurve> _curve; // built when the start is known
};

} // namespace Engine
