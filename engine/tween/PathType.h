#pragma once

namespace Engine {

// How a path tween joins its waypoints.
enum class PathType {
    Linear,     // straight lines, corners at the waypoints
    CatmullRom, // a smooth curve through every waypoint
};

} // namespace Engine
