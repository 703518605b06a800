/*
 * Maps typed save keys onto the store's bool, int and int-map calls. Zombie types are written and
 * read by name, so renumbering the enum keeps old saves readable while renaming a type loses its
 * saved values.
 */
#include "game/economy/SaveKeys.h"

#include <string>

SaveKey<std::int32_t> SaveKeys::Progress(EZombieType type) {
    std::string name(ProgressFormat);
    // The 3 is the length of "{0}", so Melee gives "Progress Melee".
    name.replace(name.find("{0}"), 3, ZombieTypeName(type));
    return {std::move(name), 0};
}

bool LoadSaved(const Engine::SaveStore& store, const SaveKey<bool>& key) {
    return store.GetBool(key.name, key.defaultValue);
}

std::int32_t LoadSaved(const Engine::SaveStore& store, const SaveKey<std::int32_t>& key) {
    return store.GetInt(key.name, key.defaultValue);
}

UpgradeLevels LoadSaved(const Engine::SaveStore& store, const SaveKey<UpgradeLevels>& key) {
    const std::optional<Engine::SaveIntMap> saved = store.GetIntMap(key.name);
    if (!saved) {
        return key.defaultValue;
    }
    // Starts from the defaults and overwrites only what was saved: a stored map with just Melee at
    // 4 loads as Melee 4, Range 1, Mutant 1.
    UpgradeLevels levels = key.defaultValue;
    for (const auto& [name, level] : *saved) {
        if (const std::optional<EZombieType> type = ZombieTypeFromName(name)) {
            levels[*type] = level;
        }
    }
    return levels;
}

void Save(Engine::SaveStore& store, const SaveKey<bool>& key, bool value) { store.SetBool(key.name, value); }

void Save(Engine::SaveStore& store, const SaveKey<std::int32_t>& key, std::int32_t value) {
    store.SetInt(key.name, value);
}

void Save(Engine::SaveStore& store, const SaveKey<UpgradeLevels>& key, const UpgradeLevels& value) {
    Engine::SaveIntMap byName;
    for (const auto& [type, level] : value) {
        byName.emplace(std::string(ZombieTypeName(type)), level);
    }
    store.SetIntMap(key.name, std::move(byName));
}
