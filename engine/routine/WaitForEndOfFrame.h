#pragma once

namespace Engine {

// Awaited in a routine: resumes in the end-of-frame step of the current frame, after the
// tweens have advanced and before deferred destroys. Awaited during the end-of-frame step
// itself, it resumes at the end of the next frame.
struct WaitForEndOfFrame {};

} // namespace Engine
