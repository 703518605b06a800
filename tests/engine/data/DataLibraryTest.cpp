/*
 * Checks how the data library takes in files, validates them and hands out scene definitions. A
 * typical test adds JSON text to its own DataFixture, then validates it or loads a scene and looks
 * at the result. Many failures are compared with the full message, so the wording, the file prefix
 * and the object path are all part of what is fixed here. The last two tests go through real files
 * in the temporary folder instead of text.
 */
#include "DataFixture.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// It has no "name" key, so the scene goes by the last part of its path: tests look it up as
// "Markers" as well as "Tests/Markers".
constexpr const char* MarkerScene = R"({"scene": {"path": "Tests/Markers", "objects": [
    {"name": "A", "components": [{"type": "Marker", "fields": {"id": 1}}]}]}})";

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the loader opens the file. Folders are made first because ofstream does not create them.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Clears what an interrupted earlier run may have left, and returns a path that does not exist
// yet; Write creates it. Each caller needs its own name, or tests running at the same time would
// delete each other's files.
std::filesystem::path FreshFolder(const char* name) {
    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    return folder;
}

} // namespace

TEST(DataLibrary, AFileThatFailsLeavesTheLibraryAsItWas) {
    DataFixture data;
    data.Add("markers.json", MarkerScene);
    // Its template is fine but its second record clashes: neither may stay behind.
    EXPECT_THROW(data.Add("bad.json", R"({"templates": [{"id": "T", "object": {"name": "T"}}],
        "records": [{"id": "R", "type": "Palette"}, {"id": "R", "type": "Palette"}]})"),
                 Engine::DataError);
    // Reuses the ids T and R on purpose: a template or record left over from bad.json would clash
    // with these.
    data.Add("good.json",
             R"({"templates": [{"id": "T", "object": {"name": "T"}}], "records": [{"id": "R", "type": "Palette",
        "fields": {"main": [0, 0, 0]}}]})");
    EXPECT_NO_THROW(data.library.Validate(data.app.Layers()));
    EXPECT_EQ(data.library.ScenePaths(), (std::vector<std::string>{"Tests/Markers"}));
}

TEST(DataLibrary, AMalformedSceneFileGivesOneClearError) {
    DataFixture data;
    const Engine::DataError error = DataFixture::ErrorOf([&] {
        data.Add("assets/scenes/Game.json",
                 "{\"scene\": {\"path\": \"Core/Scenes/Game\",\n  \"objects\": [{\"name\": \"Level1\",}]}}");
    });
    EXPECT_STREQ(error.what(), "assets/scenes/Game.json: parse error at line 2, column 33: syntax error while parsing "
                               "object key - unexpected '}'; expected string literal");
    EXPECT_TRUE(data.library.ScenePaths().empty());
}

TEST(DataLibrary, ValidateChecksTemplatesAndRecordsNoSceneUses) {
    DataFixture data;
    data.Add("markers.json", MarkerScene);
    data.Add("records.json",
             R"({"records": [{"id": "Settings", "type": "SpawnSettings", "fields": {"Anchor": "Only/In/A/Scene"}}]})");
    EXPECT_NO_THROW(data.library.Validate(data.app.Layers())); // scene paths of unused records are not checked

    // AddText accepts the wrong value type without complaint; only Validate compares fields with
    // the component. The library passed just before, so the error below can only come from this
    // file.
    data.Add("templates.json", R"({"templates": [{"id": "Spare", "object": {"name": "Spare",
        "components": [{"type": "Marker", "fields": {"id": "one"}}]}}]})");
    const Engine::DataError error = DataFixture::ErrorOf([&] { data.library.Validate(data.app.Layers()); });
    // The @ marks a template id where a scene's error would show an object path.
    EXPECT_STREQ(error.what(), R"(templates.json: @Spare: Marker.id: expected a whole number, got "one")");
}

TEST(DataLibrary, ValidateFindsMistakesInEveryScene) {
    DataFixture data;
    data.Add("markers.json", MarkerScene);
    data.Add("broken.json",
             R"({"scene": {"path": "Tests/Broken", "objects": [{"name": "A", "components": [{"type": "Nope"}]}]}})");
    const Engine::DataError error = DataFixture::ErrorOf([&] { data.library.Validate(data.app.Layers()); });
    EXPECT_STREQ(error.what(), R"(broken.json: A: components[0].type: unknown component "Nope")");
    // Definition checks the scene asked for, so a mistake in broken.json does not block Markers.
    EXPECT_NO_THROW(data.library.Definition("Markers", data.app.Layers()));
}

TEST(DataLibrary, AnUnknownSceneIsAnError) {
    DataFixture data;
    data.Add("markers.json", MarkerScene);
    // No file is at fault here, so the message has no file prefix.
    EXPECT_STREQ(DataFixture::ErrorOf([&] { data.library.Definition("Game", data.app.Layers()); }).what(),
                 R"(no scene "Game" is loaded)");
}

TEST(DataLibrary, RegisterScenesMakesEverySceneLoadableByPathAndName) {
    DataFixture data;
    data.Add("markers.json", MarkerScene);
    // The explicit "name" replaces the one taken from the path, so this scene is loaded as
    // "Second" rather than "Other".
    data.Add("other.json", R"({"scene": {"path": "Tests/Other", "name": "Second", "objects": [{"name": "B"}]}})");
    data.library.RegisterScenes(data.app.Scenes(), data.app.Layers());

    data.app.Scenes().LoadNow("Second");
    EXPECT_EQ(data.app.Scenes().Active()->Path(), "Tests/Other");
    EXPECT_NE(data.app.Scenes().Active()->FindObject("B"), nullptr);
    data.app.Scenes().LoadNow("Tests/Markers");
    EXPECT_EQ(data.app.Scenes().ActiveName(), "Markers");
}

TEST(DataLibrary, ADefinitionOutlivesItsLibraryAndIgnoresLaterFiles) {
    DataFixture data;
    Engine::SceneDefinition definition;
    {
        // This library lives only in the inner block. It is destroyed before the definition is
        // registered, so the build below must work from what the definition itself holds.
        Engine::DataLibrary library(Engine::MakeDataTypes({&DataTest::RegisterDataTestTypes}));
        library.AddText("markers.json", MarkerScene);
        definition = library.Definition("Markers", data.app.Layers());
        library.AddText("more.json", R"({"scene": {"path": "Tests/More", "objects": [{"name": "M"}]}})");
    }
    data.app.Scenes().Register(definition);
    data.app.Scenes().LoadNow("Markers");
    EXPECT_EQ(data.app.Scenes().Active()->FindObject("A")->GetComponent<DataTest::Marker>()->id, 1);
    // Still one object: the M added after the definition was taken has not joined it.
    EXPECT_EQ(data.app.Scenes().Active()->ObjectCount(), 1u);
}

TEST(DataLibrary, ABuildThatFailsLeavesNoSceneBehind) {
    DataFixture data;
    data.Add("layers.json",
             R"({"scene": {"path": "Tests/Layers", "objects": [{"name": "A"}, {"name": "B", "layer": "Enemy"}]}})");
    // A separate table that knows "Enemy" lets Definition succeed, which moves the failure to the
    // build, where the application's own layers are used. Passing data.app.Layers() would fail
    // earlier and never reach the build. Object A comes before B in the file, so the failure
    // strikes after a valid object.
    Engine::LayerTable designerLayers;
    designerLayers.SetName(9, "Enemy");
    data.app.Scenes().Register(data.library.Definition("Layers", designerLayers));

    // The application was never told about "Enemy": its scene build fails, and no half of it stays.
    const Engine::DataError error = DataFixture::ErrorOf([&] { data.app.Scenes().LoadNow("Layers"); });
    EXPECT_STREQ(error.what(), R"(layers.json: B: layer: unknown layer "Enemy")");
    EXPECT_EQ(data.app.Scenes().Active(), nullptr);
}

TEST(DataLibrary, AddFolderReadsEveryJsonFileBelowIt) {
    const std::filesystem::path folder = FreshFolder("horde-data-folder");
    Write(folder / "scenes" / "Markers.json", MarkerScene);
    Write(folder / "records" / "Palettes.json",
          R"({"records": [{"id": "P", "type": "Palette", "fields": {"main": "#000000"}}]})");
    // This is not JSON, so reading it would make AddFolder throw; it shows that other extensions
    // are skipped. The two files above sit in different subfolders to show that the search goes
    // down.
    Write(folder / "notes.txt", "not data");
    DataFixture data;
    data.library.AddFolder(folder);
    EXPECT_EQ(data.library.ScenePaths(), (std::vector<std::string>{"Tests/Markers"}));
    EXPECT_NO_THROW(data.library.Validate(data.app.Layers()));
    std::filesystem::remove_all(folder);
}

TEST(DataLibrary, FilesAreNamedInErrorsAsGiven) {
    const std::filesystem::path folder = FreshFolder("horde-data-files");
    // The text stops after the key, so the file can be opened but not parsed. That separates this
    // case from the missing file below.
    Write(folder / "Broken.json", "{\"scene\": ");
    DataFixture data;
    const Engine::DataError broken = DataFixture::ErrorOf([&] { data.library.AddFile(folder / "Broken.json"); });
    // The expected name is the whole path as passed, with forward slashes from generic_string, not
    // just the file name.
    EXPECT_EQ(broken.Where().file, (folder / "Broken.json").generic_string());
    const Engine::DataError missing = DataFixture::ErrorOf([&] { data.library.AddFile(folder / "Missing.json"); });
    EXPECT_EQ(missing.Where().file, (folder / "Missing.json").generic_string());
    EXPECT_EQ(missing.Problem(), "cannot be read: No such file or directory");
    const Engine::DataError noFolder = DataFixture::ErrorOf([&] { data.library.AddFolder(folder / "nowhere"); });
    EXPECT_EQ(noFolder.Where().file, (folder / "nowhere").generic_string());
    // EXPECT failures do not end a test, so this clean-up still runs after one; an escaping
    // exception skips it, and FreshFolder then clears the folder next time.
    std::filesystem::remove_all(folder);
}
