#pragma once

#include "engine/data/DataDocument.h"
#include "engine/data/DataTypes.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The scenes, templates and records of a set of designer files, by path, name and id, with the
// types their files may name. A file is laid out as (each part optional, at least one given):
//   { "scene":     {"path": "Core/Scenes/Game", "name": "Game", "objects": [object, ...]},
//     "templates": [{"id": "Zombie", "object": object}, ...],
//     "records":   [{"id": "Shop", "type": "ShopDto", "fields": {...}}, ...] }
// Adding checks that layout and that ids, scene paths and names are unique across all files;
// what is inside objects and fields is checked when something is built (see DataBuild).
class DataCatalog {
public:
    struct SceneEntry {
        std::shared_ptr<const DataDocument> document;
        std::string path;
        std::string name;
        const nlohmann::json* objects = nullptr; // null: the scene has no objects
    };
    struct TemplateEntry {
        std::shared_ptr<const DataDocument> document;
        std::string id;
        const nlohmann::json* object = nullptr;
    };
    struct RecordEntry {
        std::shared_ptr<const DataDocument> document;
        std::string id;
        std::string type;
        const nlohmann::json* fields = nullptr; // null: every field keeps its default
    };

    explicit DataCatalog(DataTypes types) : _types(std::move(types)) {}

    // Throws DataError for a bad layout or a clash, leaving the catalog as it was.
    void Add(const std::shared_ptr<const DataDocument>& document);

    const DataTypes& Types() const { return _types; }
    const std::vector<SceneEntry>& Scenes() const { return _scenes; }
    const std::vector<TemplateEntry>& Templates() const { return _templates; }
    const std::vector<RecordEntry>& Records() const { return _records; }
    // A scene by its path or its name; null when there is none.
    const SceneEntry* FindScene(std::string_view pathOrName) const;
    const TemplateEntry* FindTemplate(std::string_view id) const;
    const RecordEntry* FindRecord(std::string_view id) const;

private:
    struct Contents {
        std::vector<SceneEntry> scenes;
        std::vector<TemplateEntry> templates;
        std::vector<RecordEntry> records;
    };
    Contents ReadContents(const std::shared_ptr<const DataDocument>& document) const;
    void CheckClashes(const Contents& contents, const std::string& file) const;

    DataTypes _types;
    std::vector<SceneEntry> _scenes;
    std::vector<TemplateEntry> _templates;
    std::vector<RecordEntry> _records;
    std::map<std::string, std::size_t, std::less<>> _templateIndex;
    std::map<std::string, std::size_t, std::less<>> _recordIndex;
};

} // namespace Engine
