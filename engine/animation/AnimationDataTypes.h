#pragma once

namespace Engine {

struct DataTypes;

// Makes AnimationController and the AnimatorController and AnimationClip records loadable from
// designer files under their class names. A loaded controller starts its asset's initial state;
// an asset the animation cannot play (an unknown state, an event past a clip's end) is refused
// at load.
void RegisterAnimationDataTypes(DataTypes& types);

} // namespace Engine
