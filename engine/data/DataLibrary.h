#pragma once

#include "engine/data/DataCatalog.h"
#include "engine/data/DataTypes.h"
#include "engine/scene/SceneDefinition.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class LayerTable;
class SceneManager;

// The designer data of a program: scenes, templates and records from JSON files (usually under
// assets/), turned into SceneDefinitions. Everything is checked before a scene is handed out, by
// building it once off-stage, so a bad file gives one DataError (file, object path, field) and
// never a scene half built. See docs/designer-data.md for the file formats.
class DataLibrary {
public:
    explicit DataLibrary(DataTypes types);

    // Each throws DataError and leaves the library as it was when the file cannot be read, is not
    // well-formed, or clashes with what is already loaded. `file` names it in messages.
    void AddText(std::string file, std::string_view text);
    void AddFile(const std::filesystem::path& file);
    // Every .json file below `folder`, in path order.
    void AddFolder(const std::filesystem::path& folder);

    std::vector<std::string> ScenePaths() const;

    // Builds every scene off-stage, then every template and record no scene needs (their scene
    // paths unchecked), and throws the first DataError.
    void Validate(const LayerTable& layers) const;

    // The scene by its path or name, checked first. Its build step makes the objects in the scene,
    // adopts the templates they refer to (copy them with Scene::Instantiate) and resolves every
    // reference, with the layer names of the scene's application. The definition keeps what it
    // needs of this library: later additions do not change it.
    SceneDefinition Definition(std::string_view pathOrName, const LayerTable& layers) const;
    // Validates everything, then registers every scene's definition.
    void RegisterScenes(SceneManager& scenes, const LayerTable& layers) const;

private:
    SceneDefinition UncheckedDefinition(const DataCatalog::SceneEntry& entry) const;

    std::shared_ptr<const DataCatalog> _catalog;
};

} // namespace Engine
