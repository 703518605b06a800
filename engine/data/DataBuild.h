#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataCatalog.h"
#include "engine/data/DataLocation.h"
#include "engine/data/RecordRegistry.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;
class LayerTable;
class ReferenceField;
class SceneObject;

// One build of designer data into objects, in two phases: first every object and component of
// the scene is made, then every field is filled and every reference resolved, so a reference may
// name anything in the scene whatever the order of the file. Templates and records are built the
// first time something refers to them, once per build: all references to a record share it.
// Once everything is filled, each record type's check and each component type's finishing step
// run (see the registries). Any mistake is a DataError naming the file, the object path and the
// field.
class DataBuild {
public:
    using RootMaker = std::function<SceneObject&(std::string name)>;

    // What a path into the scene means when no scene is being built (a template or a record
    // checked on its own): an error, or nothing (the reference stays empty).
    enum class OutsideScene { Error, Ignore };

    DataBuild(const DataCatalog& catalog, const LayerTable& layers, OutsideScene outsideScene = OutsideScene::Error);
    DataBuild(const DataBuild&) = delete;
    DataBuild& operator=(const DataBuild&) = delete;
    ~DataBuild();

    // Makes the scene's root objects with `makeRoot` (children under them), then fills them.
    void BuildScene(const DataCatalog::SceneEntry& scene, const RootMaker& makeRoot);
    // Builds one template or record, and what it refers to, on its own.
    void BuildTemplate(std::string_view id, const DataLocation& where);
    void BuildRecord(std::string_view id, const DataLocation& where);

    // The templates built, in the order they were first needed; the caller takes them over.
    std::vector<std::unique_ptr<SceneObject>> TakeTemplates();
    std::vector<std::string> TemplateIds() const;
    std::vector<std::string> RecordIds() const;

private:
    enum class Owner { SceneObject, TemplateObject, Record };
    struct Place {
        std::string file;
        std::string parentPath; // empty for a root
        std::string fixedPath;  // a template root's "@id"; empty: from the name
        std::string unnamed;    // the object path to show when it has no name
        Owner owner;
    };
    struct Fill {
        Component* component = nullptr;
        const ComponentRegistry::Finish* finish = nullptr;
        const RecordRegistry::Type* recordType = nullptr;
        void* record = nullptr;
        const nlohmann::json* fields = nullptr;
        DataLocation where;
        Owner owner = Owner::SceneObject;
    };
    struct BuiltTemplate {
        std::string id;
        std::unique_ptr<SceneObject> root;
    };
    struct BuiltRecord {
        std::shared_ptr<void> instance;
        const RecordRegistry::Type* type = nullptr;
    };
    class OwnerContext;

    SceneObject& BuildObject(const nlohmann::json& description, const RootMaker& make, const Place& place);
    void AddComponents(SceneObject& object, const nlohmann::json& list, const DataLocation& where, Owner owner);
    void RunFills();
    void FinishFills() const;

    SceneObject& TemplateRoot(std::string_view id, const DataLocation& where);
    BuiltRecord& EnsureRecord(std::string_view id, const DataLocation& where);
    std::shared_ptr<const void> Record(std::string_view id, const std::type_info& type, const DataLocation& where);
    void Resolve(std::string_view reference, ReferenceField& field, const DataLocation& where, Owner owner);
    void Bind(ReferenceField& field, SceneObject& target, std::string_view reference, const DataLocation& where) const;

    const DataCatalog* _catalog;
    const LayerTable* _layers;
    OutsideScene _outsideScene;
    bool _inScene = false;
    std::vector<SceneObject*> _sceneRoots;
    std::vector<BuiltTemplate> _templates;
    std::map<std::string, std::size_t, std::less<>> _templateIndex;
    std::map<std::string, BuiltRecord, std::less<>> _records;
    std::vector<Fill> _fills;
};

} // namespace Engine
