/*
 * Loads designer files into a catalog, checks them by trial builds and hands out scene definitions
 * that build on demand. AddFolder passes its files to AddFile, which passes the text to AddText,
 * where the catalog is replaced by an enlarged copy and not changed in place. Definitions share
 * the catalog they were made with, so later loading does not affect them.
 */
#include "engine/data/DataLibrary.h"

#include "engine/data/DataBuild.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonDocumentParser.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace Engine {

namespace {

// Builds a scene's objects as free-standing roots, to check it without a scene; their paths are
// the scene's, so that the components' own messages name them as the scene would.
std::vector<std::string> TrialBuild(const DataCatalog& catalog, const DataCatalog::SceneEntry& scene,
                                    const LayerTable& layers, std::set<std::string>& records) {
    // Declared before `build`, so the objects outlive it; they are dropped on return, and just the
    // ids of what was built are kept.
    std::vector<std::unique_ptr<SceneObject>> roots;
    DataBuild build(catalog, layers);
    build.BuildScene(scene, [&roots](std::string name) -> SceneObject& {
        roots.push_back(std::make_unique<SceneObject>(std::move(name)));
        return *roots.back();
    });
    for (std::string& id : build.RecordIds()) {
        records.insert(std::move(id));
    }
    return build.TemplateIds();
}

void BuildInto(const DataCatalog& catalog, const DataCatalog::SceneEntry& entry, Scene& scene) {
    DataBuild build(catalog, scene.App().Layers());
    build.BuildScene(entry, [&scene](std::string name) -> SceneObject& { return scene.CreateObject(std::move(name)); });
    // The build owns the templates until now and would destroy them on return, so the scene takes
    // them over.
    for (std::unique_ptr<SceneObject>& root : build.TakeTemplates()) {
        scene.AdoptTemplate(std::move(root));
    }
}

} // namespace

DataLibrary::DataLibrary(DataTypes types) : _catalog(std::make_shared<DataCatalog>(std::move(types))) {}

void DataLibrary::AddText(std::string file, std::string_view text) {
    auto document = std::make_shared<DataDocument>();
    // Parse still needs `file`, so the name is moved into the document afterwards.
    document->root = JsonDocumentParser::Parse(file, text);
    document->file = std::move(file);
    // The copy shares the parsed documents, so its entries' pointers stay valid. If Add throws,
    // `_catalog` still holds the previous state.
    auto next = std::make_shared<DataCatalog>(*_catalog);
    next->Add(document);
    _catalog = std::move(next);
}

void DataLibrary::AddFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw DataError({file.generic_string(), {}, {}}, std::string("cannot be read: ") + std::strerror(errno));
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        throw DataError({file.generic_string(), {}, {}}, "cannot be read");
    }
    AddText(file.generic_string(), text.str());
}

void DataLibrary::AddFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The iterator reports a failure in `error`, which ends the loop; the files gathered so far
    // are then not loaded.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (error) {
        throw DataError({folder.generic_string(), {}, {}}, "cannot be listed: " + error.message());
    }
    // Directory order is unspecified, and sorting makes the load order repeatable. Files loaded
    // before a faulty one stay in the catalog.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        AddFile(file);
    }
}

std::vector<std::string> DataLibrary::ScenePaths() const {
    std::vector<std::string> paths;
    for (const DataCatalog::SceneEntry& scene : _catalog->Scenes()) {
        paths.push_back(scene.path);
    }
    return paths;
}

// Builds each scene first and notes the templates and records that came along, then builds the
// rest on their own. Those later builds ignore scene paths, as they have no scene to search. An
// entry already reached by an earlier build is skipped.
void DataLibrary::Validate(const LayerTable& layers) const {
    const DataCatalog& catalog = *_catalog;
    std::set<std::string> templates;
    std::set<std::string> records;
    for (const DataCatalog::SceneEntry& scene : catalog.Scenes()) {
        for (std::string& id : TrialBuild(catalog, scene, layers, records)) {
            templates.insert(std::move(id));
        }
    }
    auto remember = [&](const DataBuild& build) {
        for (std::string& id : build.TemplateIds()) {
            templates.insert(std::move(id));
        }
        for (std::string& id : build.RecordIds()) {
            records.insert(std::move(id));
        }
    };
    for (const DataCatalog::TemplateEntry& entry : catalog.Templates()) {
        if (templates.count(entry.id) == 0) {
            DataBuild build(catalog, layers, DataBuild::OutsideScene::Ignore);
            build.BuildTemplate(entry.id, {entry.document->file, {}, {}});
            remember(build);
        }
    }
    for (const DataCatalog::RecordEntry& entry : catalog.Records()) {
        if (records.count(entry.id) == 0) {
            DataBuild build(catalog, layers, DataBuild::OutsideScene::Ignore);
            build.BuildRecord(entry.id, {entry.document->file, {}, {}});
            remember(build);
        }
    }
}

// Checks this scene and what it refers to, not the whole catalog.
SceneDefinition DataLibrary::Definition(std::string_view pathOrName, const LayerTable& layers) const {
    const DataCatalog::SceneEntry* entry = _catalog->FindScene(pathOrName);
    if (entry == nullptr) {
        throw DataError({}, "no scene \"" + std::string(pathOrName) + "\" is loaded");
    }
    std::set<std::string> records;
    TrialBuild(*_catalog, *entry, layers, records);
    return UncheckedDefinition(*entry);
}

void DataLibrary::RegisterScenes(SceneManager& scenes, const LayerTable& layers) const {
    // Runs before the first Register, so a mistake found here leaves no scene registered by this
    // call.
    Validate(layers);
    for (const DataCatalog::SceneEntry& scene : _catalog->Scenes()) {
        scenes.Register(UncheckedDefinition(scene));
    }
}

SceneDefinition DataLibrary::UncheckedDefinition(const DataCatalog::SceneEntry& entry) const {
    // `entry` must be an element of the current catalog's scene list, or the subtraction has no
    // meaning; the third scene gives 2. The lambda holds that catalog by shared pointer, so the
    // index stays right after later loading.
    const auto index = static_cast<std::size_t>(&entry - _catalog->Scenes().data());
    return SceneDefinition{entry.path, entry.name, [catalog = _catalog, index](Scene& scene) {
                               BuildInto(*catalog, catalog->Scenes()[index], scene);
                           }};
}

} // namespace Engine
