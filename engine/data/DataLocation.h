#pragma once

#include <string>

namespace Engine {

// Where something is in designer data: the file, the object's path in its scene ("Level1/Spawner")
// or template ("@Zombie/Model"), or a record's id, and the field ("SoldierSpawner.delay", "layer").
// Parts left empty are not known or do not apply.
struct DataLocation {
    std::string file;
    std::string objectPath;
    std::string field;

    DataLocation WithObject(std::string path) const { return {file, std::move(path), {}}; }
    DataLocation WithField(std::string name) const { return {file, objectPath, std::move(name)}; }
    // "owner.member", or just "member" when this location names no field yet.
    std::string Member(const std::string& name) const { return field.empty() ? name : field + "." + name; }
};

} // namespace Engine
