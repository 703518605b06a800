#include "engine/animation/AnimationDataTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/data/DataTypes.h"

namespace Engine {

void RegisterAnimationDataTypes(DataTypes& types) {
    // The file set the asset only; starting it checks it and builds what playing needs.
    types.components.Register<AnimationController>(
        "AnimationController", [](AnimationController& animation) { animation.SetController(animation.Controller()); });
    // Turning an asset into its graph is its check.
    types.records.Register<AnimatorController>("AnimatorController", [](const AnimatorController& controller) {
        const AnimatorGraph graph(controller);
        (void)graph;
    });
    types.records.Register<AnimationClip>("AnimationClip", [](const AnimationClip& clip) { clip.Validate(); });
}

} // namespace Engine
