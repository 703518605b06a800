/*
 * Reads a document's layout into scene, template and record entries and keeps them findable. Add
 * works in three steps: ReadContents gathers the entries in a separate Contents, CheckClashes
 * compares them with the catalog, and then they are moved in, so an error in the first two steps
 * leaves the catalog unchanged. Entries hold raw pointers into the document's JSON together with a
 * shared pointer to that document, which keeps those pointers valid.
 */
#include "engine/data/DataCatalog.h"

#include "engine/data/DataError.h"
#include "engine/data/JsonObjectReader.h"
#include "engine/data/JsonValues.h"

#include <functional>

namespace Engine {

namespace {

using Json = nlohmann::json;

std::string Indexed(const std::string& list, std::size_t index) { return list + "[" + std::to_string(index) + "]"; }

// The list under `key`, each element an object read by `readElement`.
void ReadList(JsonObjectReader& file, const char* key,
              const std::function<void(JsonObjectReader& element, const std::string& where)>& readElement) {
    const Json* list = file.Find(key);
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        throw DataError(file.MemberLocation(key), "expected a list, got " + JsonValues::Describe(*list));
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The name under which errors show the element, such as "templates[1]".
        const std::string where = Indexed(key, i);
        JsonObjectReader element((*list)[i], file.Where().WithField(where));
        readElement(element, where);
        // Comes after `readElement`, which has by then asked for the keys it knows.
        element.RejectUnknown();
    }
}

std::string ReadId(JsonObjectReader& element, const char* what) {
    std::string id = element.Convert<std::string>("id", element.Get("id"), JsonValues::ToString);
    // References are written like "@Zombie/Arm", so a '/' or a leading '@' within an id would be
    // read as part of the path.
    if (id.empty() || id.find('/') != std::string::npos || id.front() == '@') {
        throw DataError(element.MemberLocation("id"),
                        std::string("a ") + what +
                            " id must be a non-empty name without '/' and not starting with '@'");
    }
    return id;
}

// "Core/Scenes/Game" gives "Game"; a path without '/' is returned whole.
std::string LastSegment(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

DataCatalog::Contents DataCatalog::ReadContents(const std::shared_ptr<const DataDocument>& document) const {
    Contents contents;
    JsonObjectReader file(document->root, DataLocation{document->file, {}, {}});
    if (const Json* scene = file.Find("scene")) {
        JsonObjectReader reader(*scene, file.MemberLocation("scene"));
        SceneEntry entry{
            document, reader.Convert<std::string>("path", reader.Get("path"), JsonValues::ToString), {}, nullptr};
        if (entry.path.empty()) {
            throw DataError(reader.MemberLocation("path"), "a scene path must not be empty");
        }
        entry.name = reader.Read<std::string>("name", LastSegment(entry.path), JsonValues::ToString);
        entry.objects = reader.Find("objects");
        if (entry.objects != nullptr && !entry.objects->is_array()) {
            throw DataError(reader.MemberLocation("objects"),
                            "expected a list, got " + JsonValues::Describe(*entry.objects));
        }
        reader.RejectUnknown();
        contents.scenes.push_back(std::move(entry));
    }
    ReadList(file, "templates", [&](JsonObjectReader& element, const std::string&) {
        std::string id = ReadId(element, "template");
        const Json& object = element.Get("object");
        if (!object.is_object()) {
            throw DataError(element.MemberLocation("object"),
                            "expected an object, got " + JsonValues::Describe(object));
        }
        // The address is of the element in the document's own JSON, not of a copy, so it lasts as
        // long as the shared document.
        contents.templates.push_back({document, std::move(id), &object});
    });
    ReadList(file, "records", [&](JsonObjectReader& element, const std::string&) {
        std::string id = ReadId(element, "record");
        std::string type = element.Convert<std::string>("type", element.Get("type"), JsonValues::ToString);
        const Json* fields = element.Find("fields");
        if (fields != nullptr && !fields->is_object()) {
            throw DataError(element.MemberLocation("fields"),
                            "expected an object, got " + JsonValues::Describe(*fields));
        }
        contents.records.push_back({document, std::move(id), std::move(type), fields});
    });
    file.RejectUnknown();
    // Tests for the keys and not for entries, so a file with an empty "templates" list is
    // accepted.
    if (!document->root.contains("scene") && !document->root.contains("templates") &&
        !document->root.contains("records")) {
        throw DataError(file.Where(), R"(nothing to load: expected "scene", "templates" or "records")");
    }
    return contents;
}

// Both the path and the name of a new scene are looked up with FindScene, which matches either, so
// a name that equals another scene's path clashes too. Scenes need no check within the file, as
// ReadContents reads at most one.
void DataCatalog::CheckClashes(const Contents& contents, const std::string& file) const {
    for (const SceneEntry& scene : contents.scenes) {
        for (const std::string* key : {&scene.path, &scene.name}) {
            if (const SceneEntry* other = FindScene(*key)) {
                throw DataError({file, {}, "scene"},
                                "scene \"" + *key + "\" is also defined in " + other->document->file);
            }
        }
    }
    // FindTemplate sees just the documents added before, so `seen` catches an id given twice in
    // the new file; the message then names that same file.
    std::map<std::string, std::size_t, std::less<>> seen;
    for (std::size_t i = 0; i < contents.templates.size(); ++i) {
        const TemplateEntry& entry = contents.templates[i];
        const TemplateEntry* other = FindTemplate(entry.id);
        if (other != nullptr || seen.count(entry.id) != 0) {
            throw DataError({file, {}, Indexed("templates", i) + ".id"}, "template \"" + entry.id +
                                                                             "\" is also defined in " +
                                                                             (other ? other->document->file : file));
        }
        seen.emplace(entry.id, i);
    }
    // Emptied between the two lists: a template and a record may share an id.
    seen.clear();
    for (std::size_t i = 0; i < contents.records.size(); ++i) {
        const RecordEntry& entry = contents.records[i];
        const RecordEntry* other = FindRecord(entry.id);
        if (other != nullptr || seen.count(entry.id) != 0) {
            throw DataError({file, {}, Indexed("records", i) + ".id"},
                            "record \"" + entry.id + "\" is also defined in " + (other ? other->document->file : file));
        }
        seen.emplace(entry.id, i);
    }
}

void DataCatalog::Add(const std::shared_ptr<const DataDocument>& document) {
    Contents contents = ReadContents(document);
    CheckClashes(contents, document->file);
    for (SceneEntry& scene : contents.scenes) {
        _scenes.push_back(std::move(scene));
    }
    for (TemplateEntry& entry : contents.templates) {
        // The position is taken before the push and the id copied before the move: with two
        // templates present, the next gets index 2.
        _templateIndex.emplace(entry.id, _templates.size());
        _templates.push_back(std::move(entry));
    }
    for (RecordEntry& entry : contents.records) {
        _recordIndex.emplace(entry.id, _records.size());
        _records.push_back(std::move(entry));
    }
}

// Compares paths and names one scene after another. CheckClashes keeps them unique between scenes,
// so the first match is the one match.
const DataCatalog::SceneEntry* DataCatalog::FindScene(std::string_view pathOrName) const {
    for (const SceneEntry& scene : _scenes) {
        if (scene.path == pathOrName || scene.name == pathOrName) {
            return &scene;
        }
    }
    return nullptr;
}

// The result points into a vector, so a later Add on this catalog can invalidate it.
const DataCatalog::TemplateEntry* DataCatalog::FindTemplate(std::string_view id) const {
    const auto it = _templateIndex.find(id);
    return it != _templateIndex.end() ? &_templates[it->second] : nullptr;
}

const DataCatalog::RecordEntry* DataCatalog::FindRecord(std::string_view id) const {
    const auto it = _recordIndex.find(id);
    return it != _recordIndex.end() ? &_records[it->second] : nullptr;
}

} // namespace Engine
