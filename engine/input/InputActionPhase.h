#pragma once

namespace Engine {

// Where an action stands. Canceled is only seen inside a canceled handler; afterwards the action
// is waiting again.
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

} // namespace Engine
