#pragma once

#include "engine/platform/SaveStore.h"
#include "game/economy/SaveKey.h"
#include "game/shared/EZombieType.h"

#include <cstdint>
#include <map>
#include <string_view>

// The upgrade level of every zombie type.
using UpgradeLevels = std::map<EZombieType, std::int32_t>;

// Every key the game keeps between runs, in one place: its exact name, value type and default.
// Nothing else of the game persists; every service is rebuilt from these at game-scene load.
class SaveKeys {
public:
    // Zero-based index of the level to show at game-scene start.
    static SaveKey<std::int32_t> Level() { return {"Level", 0}; }
    // Whether the first-level tutorial has been completed.
    static SaveKey<bool> Tutorial() { return {"Tutorial", false}; }
    // The coin balance; a new player starts with the shop's start money.
    static SaveKey<std::int32_t> Money(std::int32_t startMoney) { return {"Money", startMoney}; }
    // Every zombie type's upgrade level, saved and loaded whole, keyed by the type's name.
    static SaveKey<UpgradeLevels> Upgrades() {
        return {"Upgrades", {{EZombieType::Melee, 1}, {EZombieType::Range, 1}, {EZombieType::Mutant, 1}}};
    }
    // Upgrade steps bought within the type's current level (0 to 3), one key per zombie type.
    // Throws std::out_of_range naming "type" for a value outside the named types.
    static SaveKey<std::int32_t> Progress(EZombieType type);
    static SaveKey<bool> Sound() { return {"Sound", true}; }
    static SaveKey<bool> Vibration() { return {"Vibration", true}; }

    // {0} is the zombie type's enumerator name, never its number.
    static constexpr std::string_view ProgressFormat = "Progress {0}";
};

// Loads return the saved value, or the key's default when it has never been saved; a load
// never writes. Saves replace any earlier value, for this run and the next ones.
bool LoadSaved(const Engine::SaveStore& store, const SaveKey<bool>& key);
std::int32_t LoadSaved(const Engine::SaveStore& store, const SaveKey<std::int32_t>& key);
// A saved map keeps the types by name; a type missing from it (the game never saves one so) gets
// its default level, and names of no type are ignored.
UpgradeLevels LoadSaved(const Engine::SaveStore& store, const SaveKey<UpgradeLevels>& key);

void Save(Engine::SaveStore& store, const SaveKey<bool>& key, bool value);
void Save(Engine::SaveStore& store, const SaveKey<std::int32_t>& key, std::int32_t value);
void Save(Engine::SaveStore& store, const SaveKey<UpgradeLevels>& key, const UpgradeLevels& value);
