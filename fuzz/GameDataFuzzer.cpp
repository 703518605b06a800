// libFuzzer entry point: each input is one designer document of the real game that takes the place
// of the shipped file with the same "path" (or joins them when it names none), loaded as a session
// loads the campaign: every file parsed, every scene built off-stage and checked, and the game's own
// rules checked on the game scene. Loading must end in success, one DataError naming a file or one
// std::invalid_argument for a broken game rule; never a crash, a leak, another exception or undefined
// behaviour. See fuzz/CMakeLists.txt for how to build and run it.

#include "engine/data/DataError.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/DataTypes.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "game/composition/GameDataTypes.h"
#include "game/composition/GameRules.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Document {
    std::string file;
    std::string text;
};

std::vector<Document> ShippedAssets() {
    std::vector<Document> documents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HORDE_ASSETS)) {
        if (entry.path().extension() == ".json") {
            std::ifstream stream(entry.path(), std::ios::binary);
            documents.push_back({entry.path().lexically_relative(HORDE_ASSETS).generic_string(),
                                 {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()}});
        }
    }
    return documents;
}

// The text of the first "path" member, which names a scene or a template in every shipped file.
std::string FirstPath(const std::string& text) {
    const std::size_t key = text.find("\"path\"");
    const std::size_t open = key == std::string::npos ? key : text.find('"', text.find(':', key));
    const std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    return close == std::string::npos ? std::string() : text.substr(open + 1, close - open - 1);
}

std::vector<Document> WithReplaced(std::vector<Document> documents, std::string text) {
    const std::string path = FirstPath(text);
    for (Document& document : documents) {
        if (!path.empty() && FirstPath(document.text) == path) {
            document.text = std::move(text);
            return documents;
        }
    }
    documents.push_back({"fuzzed.json", std::move(text)});
    return documents;
}

void Load(const std::vector<Document>& documents) {
    Engine::RecordingPlatform platform;
    Engine::Application app(platform.Services());
    Engine::DataLibrary library(HordeDataTypes());
    try {
        for (const Document& document : documents) {
            library.AddText(document.file, document.text);
        }
        library.RegisterScenes(app.Scenes(), app.Layers());
    } catch (const Engine::DataError& error) {
        const std::string message = error.what();
        for (const Document& document : documents) {
            if (message.rfind(document.file + ": ", 0) == 0) {
                return;
            }
        }
        throw std::logic_error("a data error that names no file: " + message);
    }
    constexpr const char* GameScene = "Core/Scenes/Game";
    if (!app.Scenes().Has(GameScene)) {
        return;
    }
    const Engine::SceneDefinition definition = library.Definition(GameScene, app.Layers());
    Engine::Scene scene(app, definition.name, definition.path);
    definition.build(scene);
    try {
        CheckGameRules(scene);
    } catch (const std::invalid_argument&) {
        // A broken game rule, refused by name as a session refuses it.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<Document> shipped = ShippedAssets();
    Load(WithReplaced(shipped, std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
