#pragma once

namespace Engine {
class Scene;
}

// The rules of the game's data that no single component can check, because they tie objects to
// the templates they use. Run on a freshly loaded game scene (before any frame), after the
// loader's own checks. Throws std::invalid_argument naming the object and the field.
//
// - Every zombie kind costs at most MaxZombieCost energy: a level is lost only when the energy is
//   3 or less, so a dearer cheapest zombie could leave the player with energy, no zombie to
//   draw and no way to lose.
// - Every creature template has a child model for each level the data can give it: the upgrade
//   buttons' maxLevel for zombies, the spawn managers' soldierLevel for soldiers.
// - Every creature's "Attack" clip strikes (an event calling the blow) before its BaseCooldown
//   ends: each attack cycle restarts the swing and lets exactly one blow through.
// - The finish's trigger, carried with the camera to each battlefield's depth, lies at least
//   FinishClearance beyond every soldier spawner of that battlefield.
void CheckGameRules(Engine::Scene& scene);

inline constexpr int MaxZombieCost = 4;
// World units between a soldier's starting point and the finish's trigger: a body's width.
inline constexpr float FinishClearance = 1.0f;
