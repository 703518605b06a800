#pragma once

namespace Engine {

// Awaited in a routine: resumes at the routine step of the next frame, never in the frame
// in which it was awaited. Frames end with the scheduler's end-of-frame step, so a wait
// awaited before the first one (at scene start) counts as awaited in the first frame.
struct NextFrame {};

} // namespace Engine
