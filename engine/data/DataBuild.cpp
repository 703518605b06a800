/*
 * Turns JSON descriptions into objects, components, templates and records by way of a work list.
 * BuildObject and EnsureRecord make the instances, and a Fill is queued for each component and
 * record. RunFills then works through the queue; filling a field can come back through
 * OwnerContext into Resolve or Record, which may build more and lengthen it. FinishFills runs once
 * the queue is used up. The queued entries hold raw pointers to instances and to JSON in the
 * catalog's documents, so both must stay alive until RunFills returns.
 */
#include "engine/data/DataBuild.h"

#include "engine/data/DataError.h"
#include "engine/data/FieldContext.h"
#include "engine/data/FieldReader.h"
#include "engine/data/JsonObjectReader.h"
#include "engine/data/JsonValues.h"
#include "engine/data/ReferencePath.h"
#include "engine/data/ValueMismatch.h"
#include "engine/scene/SceneObject.h"

#include <stdexcept>
#include <typeindex>

namespace Engine {

namespace {

using Json = nlohmann::json;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
std::string Indexed(const std::string& list, std::size_t index) { return list + "[" + std::to_string(index) + "]"; }

// The list under `key` of an object description, or null.
const Json* FindList(JsonObjectReader& reader, const char* key) {
    const Json* list = reader.Find(key);
    if (list != nullptr && !list->is_array()) {
        throw DataError(reader.MemberLocation(key), "expected a list, got " + JsonValues::Describe(*list));
    }
    return list;
}

std::string ReadObjectName(const Json& description, const DataLocation& unnamed) {
    if (!description.is_object()) {
        throw DataError(unnamed, "expected an object description, got " + JsonValues::Describe(description));
    }
    const auto it = description.find("name");
    if (it == description.end()) {
        throw DataError(unnamed.WithField("name"), "required key is missing");
    }
    std::string name;
    try {
        name = JsonValues::ToString(*it);
    } catch (const ValueMismatch& mismatch) {
        throw DataError(unnamed.WithField("name"), mismatch.what());
    }
    // A '/' would split one name into two path steps, and a leading '@' would read as a template
    // reference. The empty test comes before front(), which needs a character.
    if (name.empty() || name.find('/') != std::string::npos || name.front() == '@') {
        throw DataError(unnamed.WithField("name"),
                        "an object name must be non-empty, without '/' and not start with '@'");
    }
    return name;
}

std::vector<SceneObject*> ChildrenOf(const SceneObject& object) {
    std::vector<SceneObject*> children;
    children.reserve(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        children.push_back(&object.GetChild(i));
    }
    return children;
}

// Follows the names of `path` down from `candidates` (the roots of a scene, or the children of a
// template root, labelled `label`); every step must name exactly one object.
SceneObject& FollowPath(std::vector<SceneObject*> candidates, std::string label, const ReferencePath& path,
                        std::string_view reference, const DataLocation& where) {
    // Stays null until the first step matches, so `path` needs at least one name; Resolve handles
    // a bare template reference itself.
    SceneObject* node = nullptr;
    for (const std::string& name : path.names) {
        std::size_t count = 0;
        for (SceneObject* candidate : candidates) {
            if (candidate->Name() == name) {
                // Keeps the first match but goes on counting, so that the message can say how many
                // share the name.
                node = count++ == 0 ? candidate : node;
            }
        }
        if (count != 1) {
            std::string problem = Quoted(reference) + ": ";
            problem += label.empty() ? "the scene" : Quoted(label);
            if (count == 0) {
                problem += label.empty() ? " has no object " : " has no child ";
                problem += Quoted(name);
            } else {
                problem += " has " + std::to_string(count);
                problem += label.empty() ? " objects named " : " children named ";
                problem += Quoted(name) + ", so the path is ambiguous";
            }
            throw DataError(where, problem);
        }
        // The next step searches below the match, and the label grows with it for messages:
        // "@Zombie" and then "Arm" give "@Zombie/Arm", while an empty label becomes just "Level1".
        candidates = ChildrenOf(*node);
        label += (label.empty() ? "" : "/") + name;
    }
    return *node;
}

} // namespace

// Resolves what the fields of one owner refer to: the owner decides which paths it may use.
class DataBuild::OwnerContext final : public FieldContext {
public:
    OwnerContext(DataBuild& build, Owner owner) : _build(&build), _owner(owner) {}

    const LayerTable& Layers() const override { return *_build->_layers; }
    void Resolve(std::string_view reference, ReferenceField& field, const DataLocation& where) override {
        _build->Resolve(reference, field, where, _owner);
    }
    std::shared_ptr<const void> Record(std::string_view id, const std::type_info& type,
                                       const DataLocation& where) override {
        return _build->Record(id, type, where);
    }

private:
    DataBuild* _build;
    Owner _owner;
};

// Keeps pointers to the catalog and the layer table, so both must outlive the build.
DataBuild::DataBuild(const DataCatalog& catalog, const LayerTable& layers, OutsideScene outsideScene)
    : _catalog(&catalog), _layers(&layers), _outsideScene(outsideScene) {}

// Defined here, where SceneObject is a complete type, which destroying the template roots needs;
// the header just declares it.
DataBuild::~DataBuild() = default;

// Makes the whole tree before RunFills resolves a reference, so the first object can refer to the
// last. `_inScene` is set even for a scene without objects.
void DataBuild::BuildScene(const DataCatalog::SceneEntry& scene, const RootMaker& makeRoot) {
    _inScene = true;
    if (scene.objects != nullptr) {
        for (std::size_t i = 0; i < scene.objects->size(); ++i) {
            const Place place{scene.document->file, {}, {}, Indexed("objects", i), Owner::SceneObject};
            _sceneRoots.push_back(&BuildObject((*scene.objects)[i], makeRoot, place));
        }
    }
    RunFills();
}

void DataBuild::BuildTemplate(std::string_view id, const DataLocation& where) {
    TemplateRoot(id, where);
    RunFills();
}

void DataBuild::BuildRecord(std::string_view id, const DataLocation& where) {
    EnsureRecord(id, where);
    RunFills();
}

// Moves the pointers and not the objects, so the roots keep their addresses. The index is cleared
// with the list it points into; TemplateIds gives an empty list after this.
std::vector<std::unique_ptr<SceneObject>> DataBuild::TakeTemplates() {
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.reserve(_templates.size());
    for (BuiltTemplate& built : _templates) {
        roots.push_back(std::move(built.root));
    }
    _templates.clear();
    _templateIndex.clear();
    return roots;
}

std::vector<std::string> DataBuild::TemplateIds() const {
    std::vector<std::string> ids;
    for (const BuiltTemplate& built : _templates) {
        ids.push_back(built.id);
    }
    return ids;
}

std::vector<std::string> DataBuild::RecordIds() const {
    std::vector<std::string> ids;
    for (const auto& entry : _records) {
        ids.push_back(entry.first);
    }
    return ids;
}

// Reads and checks the object's own keys before calling `make`, so a mistake there is reported
// before this object exists. Components and children follow, and it returns with component fields
// still unfilled.
SceneObject& DataBuild::BuildObject(const Json& description, const RootMaker& make, const Place& place) {
    const DataLocation unnamed{place.file, place.unnamed, {}};
    const std::string name = ReadObjectName(description, unnamed);
    // A template root shows as "@Zombie" whatever its own name; a scene root shows as "Level1",
    // and its child "Spawner" as "Level1/Spawner".
    const std::string path = !place.fixedPath.empty()   ? place.fixedPath
                             : place.parentPath.empty() ? name
                                                        : place.parentPath + "/" + name;
    JsonObjectReader reader(description, DataLocation{place.file, path, {}});
    // The name is already read; asking for it again marks the key as known to the reader, or
    // RejectUnknown would refuse it.
    reader.Find("name");
    const std::string tag = reader.Read<std::string>("tag", {}, JsonValues::ToString);
    const Json* layer = reader.Find("layer");
    const bool active = reader.Read<bool>("active", true, JsonValues::ToBool);
    const Vector3 position = reader.Read<Vector3>("position", Vector3(), JsonValues::ToVector3);
    const Quaternion rotation = reader.Read<Quaternion>("rotation", Quaternion::Identity(), JsonValues::ToRotation);
    const Vector3 scale = reader.Read<Vector3>("scale", Vector3::One(), JsonValues::ToVector3);
    const Json* components = FindList(reader, "components");
    const Json* children = FindList(reader, "children");
    reader.RejectUnknown();
    // Converted after RejectUnknown, so an unknown key is reported ahead of a bad layer. A missing
    // layer gives index 0.
    const int layerIndex =
        layer != nullptr
            ? reader.Convert<int>("layer", *layer,
                                  [this](const Json& value) { return JsonValues::ToLayer(value, *_layers); })
            : 0;

    SceneObject& object = make(name);
    object.SetTag(tag);
    object.SetLayer(layerIndex);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(rotation);
    object.GetTransform().SetLocalScale(scale);
    if (components != nullptr) {
        AddComponents(object, *components, reader.Where(), place.owner);
    }
    if (children != nullptr) {
        const RootMaker makeChild = [&object](std::string childName) -> SceneObject& {
            return object.CreateChild(std::move(childName));
        };
        for (std::size_t i = 0; i < children->size(); ++i) {
            // The form "Level1/children[0]" locates errors until the child's name is read. The
            // owner is passed down, so a whole template tree follows the template rules.
            BuildObject((*children)[i], makeChild,
                        Place{place.file, path, {}, path + "/" + Indexed("children", i), place.owner});
        }
    }
    // Set last, when the components and children are in place; the component fields are still
    // unfilled here.
    object.SetActive(active);
    return object;
}

// Makes the components and queues their filling. Errors in an entry itself are placed by position,
// as in "components[0]", and later errors in its fields by type, as in "SoldierSpawner".
void DataBuild::AddComponents(SceneObject& object, const Json& list, const DataLocation& where, Owner owner) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonObjectReader entry(list[i], where.WithField(Indexed("components", i)));
        const std::string type = entry.Convert<std::string>("type", entry.Get("type"), JsonValues::ToString);
        std::unique_ptr<Component> component = _catalog->Types().components.Create(type);
        if (!component) {
            throw DataError(entry.MemberLocation("type"), "unknown component " + Quoted(type));
        }
        const bool enabled = entry.Read<bool>("enabled", true, JsonValues::ToBool);
        const Json* fields = entry.Find("fields");
        if (fields != nullptr && !fields->is_object()) {
            throw DataError(entry.MemberLocation("fields"), "expected an object, got " + JsonValues::Describe(*fields));
        }
        entry.RejectUnknown();
        component->SetEnabled(enabled);
        Component& added = object.AddComponent(std::move(component));
        // Queued even when `fields` is null, so that the component is still visited and finished.
        _fills.push_back(Fill{&added, _catalog->Types().components.FinishOf(type), nullptr, nullptr, fields,
                              where.WithField(type), owner});
    }
}

void DataBuild::RunFills() {
    const Json noFields = Json::object();
    // Filling may build templates and records, whose fills join the end of the list.
    for (std::size_t i = 0; i < _fills.size(); ++i) { // NOLINT(modernize-loop-convert): the list grows
        // A copy, because filling can push to `_fills` and move its storage, which would leave a
        // reference dangling.
        const Fill fill = _fills[i];
        OwnerContext context(*this, fill.owner);
        FieldReader reader(context, fill.fields != nullptr ? *fill.fields : noFields, fill.where,
                           FieldReader::Source::Members);
        if (fill.component != nullptr) {
            fill.component->VisitFields(reader);
        } else {
            fill.recordType->visit(fill.record, reader);
        }
        // Has to follow the visit, which is what tells the reader the fields that exist.
        reader.RejectUnknownFields();
    }
    FinishFills();
    _fills.clear();
}

void DataBuild::FinishFills() const {
    // Turns the std::invalid_argument of a check or finishing step into a DataError at the owner;
    // other exceptions pass through.
    const auto checked = [](const Fill& fill, const auto& step) {
        try {
            step();
        } catch (const std::invalid_argument& error) {
            throw DataError(fill.where, error.what());
        }
    };
    // Records before the components that use them, so that a fault is reported at the record that
    // holds it; backwards, because a record is filled after the first one that refers to it.
    for (std::size_t i = _fills.size(); i-- > 0;) {
        const Fill& fill = _fills[i];
        if (fill.record != nullptr && fill.recordType->check) {
            checked(fill, [&] { fill.recordType->check(fill.record); });
        }
    }
    for (const Fill& fill : _fills) {
        if (fill.finish != nullptr) {
            checked(fill, [&] { (*fill.finish)(*fill.component); });
        }
    }
}

// Returns the root made earlier in this build, or makes it now. BuildObject queues fills and
// resolves nothing, so the template is in the index before its own references are looked up. A
// template that refers to itself, or two that refer to each other, therefore find the existing
// entry.
SceneObject& DataBuild::TemplateRoot(std::string_view id, const DataLocation& where) {
    if (const auto it = _templateIndex.find(id); it != _templateIndex.end()) {
        return *_templates[it->second].root;
    }
    const DataCatalog::TemplateEntry* entry = _catalog->FindTemplate(id);
    if (entry == nullptr) {
        throw DataError(where, "unknown template " + Quoted(id));
    }
    std::unique_ptr<SceneObject> root;
    const RootMaker makeRoot = [&root](std::string name) -> SceneObject& {
        root = std::make_unique<SceneObject>(std::move(name));
        return *root;
    };
    const std::string path = "@" + entry->id;
    BuildObject(*entry->object, makeRoot, Place{entry->document->file, {}, path, path, Owner::TemplateObject});
    _templateIndex.emplace(entry->id, _templates.size());
    _templates.push_back({entry->id, std::move(root)});
    // Refers to the object on the heap, so it stays valid when `_templates` grows.
    return *_templates.back().root;
}

// The instance goes into the map before it is filled, so records that refer to each other in a
// circle do not build forever. A caller may get a record whose fields are still queued. The
// returned reference survives later insertions, as std::map does not move its entries.
DataBuild::BuiltRecord& DataBuild::EnsureRecord(std::string_view id, const DataLocation& where) {
    if (const auto it = _records.find(id); it != _records.end()) {
        return it->second;
    }
    const DataCatalog::RecordEntry* entry = _catalog->FindRecord(id);
    if (entry == nullptr) {
        throw DataError(where, "unknown record " + Quoted(id));
    }
    const RecordRegistry::Type* type = _catalog->Types().records.Find(entry->type);
    if (type == nullptr) {
        // The fault lies in the record's own entry, so that location is given and not the one of
        // the reference.
        throw DataError({entry->document->file, entry->id, "type"}, "unknown record type " + Quoted(entry->type));
    }
    BuiltRecord& built = _records.emplace(entry->id, BuiltRecord{type->create(), type}).first->second;
    _fills.push_back(Fill{nullptr,
                          nullptr,
                          type,
                          built.instance.get(),
                          entry->fields,
                          {entry->document->file, entry->id, type->name},
                          Owner::Record});
    return built;
}

std::shared_ptr<const void> DataBuild::Record(std::string_view id, const std::type_info& type,
                                              const DataLocation& where) {
    const BuiltRecord& built = EnsureRecord(id, where);
    // The instance is held as a pointer to void, so this comparison is what keeps a field from
    // receiving a record of another type. The match is exact.
    if (built.type->type != std::type_index(type)) {
        throw DataError(where, "record " + Quoted(id) + " is a " + built.type->name + ", not a " +
                                   _catalog->Types().records.NameOf(type));
    }
    return built.instance;
}

// Finds the object and hands it to Bind. A path with a template id is open to scene objects,
// templates and records alike; a plain one such as "Level1/Spawner" is refused to template
// objects, and the others need a scene under construction.
void DataBuild::Resolve(std::string_view reference, ReferenceField& field, const DataLocation& where, Owner owner) {
    ReferencePath path;
    try {
        path = ReferencePath::Parse(reference);
    } catch (const ValueMismatch& mismatch) {
        throw DataError(where, mismatch.what());
    }
    SceneObject* target = nullptr;
    if (path.InTemplate()) {
        SceneObject& root = TemplateRoot(path.templateId, where);
        // "@Zombie" means the root itself; "@Zombie/Arm" starts at the root's children, because
        // the id already stands for the root.
        target =
            path.names.empty() ? &root : &FollowPath(ChildrenOf(root), "@" + path.templateId, path, reference, where);
    } else if (owner == Owner::TemplateObject) {
        throw DataError(where, Quoted(reference) + " is a scene path, but a template cannot refer to scene objects "
                                                   "(objects of a template are \"@Template/Child\")");
    } else if (!_inScene) {
        // Leaves the field as it was, without checking whether the path exists.
        if (_outsideScene == OutsideScene::Ignore) {
            return;
        }
        throw DataError(where, Quoted(reference) + " is a scene path, but no scene is being built");
    } else {
        target = &FollowPath(_sceneRoots, {}, path, reference, where);
    }
    Bind(field, *target, reference, where);
}

// A field that wants an object takes the target itself; otherwise the first component it accepts
// is taken, so the order of the target's components decides between several matches.
void DataBuild::Bind(ReferenceField& field, SceneObject& target, std::string_view reference,
                     const DataLocation& where) const {
    if (field.ToObject()) {
        field.SetObject(target);
        return;
    }
    for (const auto& component : target.Components()) {
        if (field.Accepts(*component)) {
            field.SetComponent(*component);
            return;
        }
    }
    throw DataError(where, Quoted(reference) + " has no " + _catalog->Types().components.NameOf(field.TargetType()) +
                               " component");
}

} // namespace Engine
