#pragma once

#include "engine/data/DataLocation.h"

#include <stdexcept>
#include <string>

namespace Engine {

// The one error that bad designer data gives, naming where and what:
//   assets/scenes/Game.json: Level1/Spawner: SoldierSpawner.delay: expected a number, got "fast"
class DataError : public std::runtime_error {
public:
    DataError(DataLocation where, std::string problem);

    const DataLocation& Where() const { return _where; }
    const std::string& Problem() const { return _problem; }

private:
    DataLocation _where;
    std::string _problem;
};

} // namespace Engine
