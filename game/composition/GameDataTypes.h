#pragma once

namespace Engine {
struct DataTypes;
}

// Makes the game's components and records loadable from designer files under their class names.
void RegisterGameDataTypes(Engine::DataTypes& types);

// Every type the game's designer files may use: the engine modules' and the game's own.
Engine::DataTypes HordeDataTypes();
