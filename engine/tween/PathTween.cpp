/*
 * Moves a value along a PathCurve that is built only when the tween begins, because its first
 * point is whatever the getter returns then. Apply needs that curve, so OnBegin has to run first;
 * Tween sees to this order.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

PathTween::PathTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                     std::vector<Vector3> waypoints, double duration, PathType type, int resolution)
    : LeafTween(duration, "TweenManager::Path"), _getter(std::move(getter)), _setter(std::move(setter)),
      _waypoints(std::move(waypoints)), _type(type), _resolution(resolution) {
    if (!_getter) {
        throw std::invalid_argument("TweenManager::Path: the getter is empty");
    }
    if (!_setter) {
        throw std::invalid_argument("TweenManager::Path: the setter is empty");
    }
    if (_waypoints.empty()) {
        throw std::invalid_argument("TweenManager::Path: the path has no waypoints");
    }
    // Checks the waypoints, type and resolution now rather than when the tween begins.
    PathCurve check(_waypoints, _type, _resolution);
}

void PathTween::OnBegin() {
    const Vector3 start = _getter();
    std::vector<Vector3> points;
    points.reserve(_waypoints.size() + 1);
    constexpr float samePoint = 1e-10f; // squared distance
    // The limit is squared, so points within 0.00001 of each other count as one, which avoids a
    // tiny extra first segment.
    if ((_waypoints.front() - start).SqrLength() > samePoint) {
        points.push_back(start);
    }
    points.insert(points.end(), _waypoints.begin(), _waypoints.end());
    _curve.emplace(std::move(points), _type, _resolution);
}

void PathTween::Apply(float eased) {
    if (eased >= 1.0f) {
        _setter(_curve->Points().back());
        return;
    }
    // Eased values outside 0 to 1 are held at the path's ends: -0.05 stays at the start, 1.1 at
    // the last point.
    _setter(_curve->PointAtDistance(std::max(eased, 0.0f) * _curve->Length()));
}

} // namespace Engine
