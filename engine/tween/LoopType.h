#pragma once

namespace Engine {

// How a looping tween begins its next loop.
enum class LoopType {
    Restart, // jump back to the start and play forward again
    Yoyo,    // play back to the start, then forward, and so on
};

} // namespace Engine
