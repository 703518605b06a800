/*
 * Runs a set of documents through a fresh library and application, and sorts the result into
 * loaded, rejected or escaped. ReadCorpus supplies the valid texts, WithReplaced swaps one of them
 * for a damaged text, and LoadAll takes the set through adding, registering, loading and running.
 * Each LoadAll call builds its own platform, application and library, so no state passes from one
 * variant to the next.
 */
#include "DataFuzzHarness.h"

#include "DataTestTypes.h"

#include "engine/data/DataError.h"
#include "engine/data/DataLibrary.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace DataFuzz {

namespace {

// A prefix test: rfind with position 0 can match only at the start, so "scene.json: ..." counts
// while a message that mentions the file further on does not.
bool NamesAFile(const Engine::DataError& error, const std::vector<Document>& documents) {
    const std::string message = error.what();
    return std::any_of(documents.begin(), documents.end(),
                       [&](const Document& d) { return message.rfind(d.file + ": ", 0) == 0; });
}

// Handles a spawner leaves unset come back null from Get() and are skipped.
void Exercise(Engine::Scene& scene) {
    for (DataTest::Spawner* spawner : scene.FindComponents<DataTest::Spawner>(true)) {
        if (DataTest::Unit* unit = spawner->unit.Get()) {
            scene.Instantiate(unit->Object());
            scene.Instantiate(unit->Object(), nullptr, false);
        }
        if (Engine::SceneObject* prefab = spawner->prefab.Get()) {
            scene.Instantiate(*prefab);
        }
    }
}

} // namespace

std::vector<Document> ReadCorpus(const std::filesystem::path& folder) {
    std::vector<Document> documents;
    for (const char* name : {"records.json", "scene.json", "templates.json"}) {
        // Binary mode keeps the bytes exactly as stored, without line-ending translation.
        std::ifstream stream(folder / name, std::ios::binary);
        if (!stream) {
            throw std::runtime_error("cannot read the corpus file " + (folder / name).string());
        }
        std::ostringstream text;
        text << stream.rdbuf();
        documents.push_back({name, text.str()});
    }
    return documents;
}

std::vector<Document> WithReplaced(std::vector<Document> corpus, std::string text) {
    std::string kind = "scene";
    // A key that is not found gives npos, the largest size_t, so it never wins the comparison
    // below. In {"templates": [], "scene": {}} the keys are at 1 and 18, so the kind becomes
    // templates.
    std::size_t first = text.find("\"scene\"");
    for (const char* other : {"templates", "records"}) {
        const std::size_t at = text.find("\"" + std::string(other) + "\"");
        if (at < first) {
            first = at;
            kind = other;
        }
    }
    for (Document& document : corpus) {
        if (document.file == kind + ".json") {
            document.text = std::move(text);
            // The text has been moved from, so a second match would receive an unspecified string.
            break;
        }
    }
    return corpus;
}

Outcome LoadAll(const std::vector<Document>& documents) {
    Engine::RecordingPlatform platform;
    Engine::Application app(platform.Services());
    Engine::DataLibrary library(Engine::MakeDataTypes({&DataTest::RegisterDataTestTypes}));
    try {
        for (const Document& document : documents) {
            library.AddText(document.file, document.text);
        }
        // Registering belongs inside the try because mistakes in fields and types surface here,
        // after AddText has accepted the file.
        library.RegisterScenes(app.Scenes(), app.Layers());
    } catch (const Engine::DataError& error) {
        if (!NamesAFile(error, documents)) {
            throw std::logic_error(std::string("a data error that names no file: ") + error.what());
        }
        return Outcome::Rejected;
    }
    for (const std::string& path : library.ScenePaths()) {
        app.Scenes().LoadNow(path);
        // Copies are made before the frames run, so the frames have them in the scene too.
        Exercise(*app.Scenes().Active());
        for (int frame = 0; frame < 3; ++frame) {
            app.RunFrame(1.0f / 60.0f);
        }
    }
    return Outcome::Loaded;
}

} // namespace DataFuzz
