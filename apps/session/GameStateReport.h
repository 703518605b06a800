#pragma once

#include <nlohmann/json.hpp>

class GameSession;

// The state of the game a script checks, as one JSON object: the clock, the level sequence, the
// energy, the purse and upgrades, the selected zombie type, every living fighter, the draw input,
// the tutorial step, the named UI objects and the whole save store. A value the active scene does
// not have (the splash screen has no energy) is null; a named UI object it lacks is null in "ui".
nlohmann::json DescribeGameState(GameSession& session);
