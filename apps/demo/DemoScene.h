#pragma once

#include "engine/scene/Scene.h"

#include <ostream>

// A small scene that exercises the runtime: pooled walkers spawned by a routine, tweened
// into place, a routine that waits on real time while the game is frozen, and a report.
void BuildDemoScene(Engine::Scene& scene, std::ostream& out);
