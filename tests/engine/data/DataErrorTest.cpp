/*
 * Feeds small JSON documents with deliberate mistakes to the data library and compares the
 * complete error text. A table row goes from ExpectMessages to ErrorLoading, which adds the row's
 * documents to a new library, asks for the scene and returns the message of the error raised on
 * the way. Shared helpers supply valid records, templates and a scene, so a row can state just its
 * mistake. The texts name the file, the place in it and the problem, so rewording a message in the
 * engine means changing the rows here.
 */
#include "DataFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Documents = std::vector<std::pair<std::string, std::string>>;

// Settings is what the spawner's required field refers to. Colours exists with another type, so
// that a row can refer to a record that is present but does not fit.
const std::string RecordsFile =
    R"({"records": [{"id": "Settings", "type": "SpawnSettings"}, {"id": "Colours", "type": "Palette", "fields": {"main": [1, 1, 1]}}]})";
// The root carries the Unit that a spawner's `unit` needs, and the child Model gives the template
// some depth for paths into it.
const std::string TemplatesFile =
    R"({"templates": [{"id": "Zombie", "object": {"name": "Zombie", "components": [{"type": "Unit"}], "children": [{"name": "Model"}]}}]})";

// Puts the text into the list unchanged, so the caller separates several objects with commas, and
// an empty string gives a scene without objects. The path ends in Mistake, which also serves as
// the scene's name when it is looked up or clashes with another.
std::string SceneOf(const std::string& objects) {
    return R"({"scene": {"path": "Tests/Mistake", "objects": [)" + objects + "]}}";
}

// A level with a spawner whose fields are `fields` (after the two required ones unless replaced).
std::string SpawnerScene(const std::string& fields) {
    // The spawner ends up at Level1/Spawn, the place most spawner messages name. Its sibling Point
    // is a valid target for `point`, and having no components it is also the object without a
    // Unit.
    return SceneOf(
        R"({"name": "Level1", "children": [{"name": "Spawn", "components": [{"type": "Spawner", "fields": {)" + fields +
        R"(}}]}, {"name": "Point"}]})");
}

// For mistakes in the spawner's fields: records and templates stay valid, so an error can come
// only from the text passed in.
Documents WithSpawner(const std::string& fields) {
    return {{"records.json", RecordsFile}, {"templates.json", TemplatesFile}, {"scene.json", SpawnerScene(fields)}};
}

// For mistakes in the object descriptions themselves, where the caller writes the complete object
// list.
Documents WithObjects(const std::string& objects) {
    return {{"records.json", RecordsFile}, {"templates.json", TemplatesFile}, {"scene.json", SceneOf(objects)}};
}

// The two fields a spawner cannot do without. Rows append further fields to it and therefore start
// with a comma; rows that break one of these two write both out instead.
const std::string Required = R"("unit": "@Zombie", "settings": "Settings")";

// The message of the one DataError that loading the documents and building the scene gives.
std::string ErrorLoading(const Documents& documents) {
    // A new library for each call, because the rows reuse file names, template ids and the scene
    // path, which would otherwise clash as defined twice.
    DataFixture data;
    // Adding and building are both inside the call, so a mistake is caught whichever of the two
    // steps reports it.
    return DataFixture::ErrorOf([&] {
               for (const auto& [file, text] : documents) {
                   data.Add(file, text);
               }
               // The application's layers are passed in because objects name their layer, and an
               // unknown name has to be reported.
               data.library.Definition("Tests/Mistake", data.app.Layers());
           })
        .what();
}

// `kind` is used only to label a failure. `message` is the complete expected text, so even a
// change of punctuation fails the row.
struct Mistake {
    const char* kind;
    Documents documents;
    const char* message;
};

void ExpectMessages(const std::vector<Mistake>& mistakes) {
    for (const Mistake& mistake : mistakes) {
        // The rows share one comparison line, so the trace is what tells them apart in a failure.
        // EXPECT_EQ lets the remaining rows run after one fails.
        SCOPED_TRACE(mistake.kind);
        EXPECT_EQ(ErrorLoading(mistake.documents), mistake.message);
    }
}

} // namespace

// The control for the tables: the shared documents load without an error, so a row's error comes
// from what that row changes. If this test fails, look here before reading failures in the other
// tables.
TEST(DataErrors, TheValidDocumentsOfTheseTablesLoad) {
    DataFixture data;
    for (const auto& [file, text] : WithSpawner(Required)) {
        data.Add(file, text);
    }
    EXPECT_NO_THROW(data.library.Definition("Tests/Mistake", data.app.Layers()));
}

TEST(DataErrors, FieldMistakesNameTheFileTheObjectAndTheField) {
    // The place is the object's path followed by the component and field. Entries of a table are
    // counted from 0, so a bad value in the first one is levels[0].Value. An unknown field lists
    // the known names in alphabetical order, so a new Spawner field must be added to that text as
    // well. A required field that is absent and one set to null get different messages.
    ExpectMessages({
        {"wrong type", WithSpawner(Required + R"(, "delay": "fast")"),
         R"(scene.json: Level1/Spawn: Spawner.delay: expected a number, got "fast")"},
        {"missing required field", WithSpawner(R"("settings": "Settings")"),
         "scene.json: Level1/Spawn: Spawner.unit: required field is missing"},
        {"required reference set to null", WithSpawner(R"("unit": null, "settings": "Settings")"),
         "scene.json: Level1/Spawn: Spawner.unit: required, so it cannot be null"},
        {"unknown field", WithSpawner(Required + R"(, "dealy": 1)"),
         "scene.json: Level1/Spawn: Spawner.dealy: unknown field (known: anyCreature, delay, levels, marker, point, "
         "points, prefab, settings, unit)"},
        {"wrong element in a table", WithSpawner(Required + R"(, "levels": [{"Key": "Level1", "Value": "far"}])"),
         R"(scene.json: Level1/Spawn: Spawner.levels[0].Value: expected a number, got "far")"},
    });
}

// A reference is a path of names separated by slashes. It starts at a root object of the scene, as
// in Level1/Point, or at a template marked with @, as in @Zombie/Model.
TEST(DataErrors, ReferenceMistakesSayWhyTheyDoNotResolve) {
    // Each name in a path must match exactly one object: two children called Point are an error
    // instead of the first being taken. Null stands for no reference, while an empty string is
    // refused. The last two rows have their mistake inside the template, so the message names
    // templates.json and a path starting with @Zombie, although the scene is what was asked for.
    ExpectMessages({
        {"no such root", WithSpawner(Required + R"(, "point": "Levl1/Point")"),
         R"(scene.json: Level1/Spawn: Spawner.point: "Levl1/Point": the scene has no object "Levl1")"},
        {"no such child", WithSpawner(Required + R"(, "point": "Level1/Pint")"),
         R"(scene.json: Level1/Spawn: Spawner.point: "Level1/Pint": "Level1" has no child "Pint")"},
        {"ambiguous child",
         WithObjects(R"({"name": "Level1", "children": [{"name": "Point"}, {"name": "Point"}, {"name": "Spawn",
            "components": [{"type": "Spawner", "fields": {"unit": "@Zombie", "settings": "Settings", "point": "Level1/Point"}}]}]})"),
         R"(scene.json: Level1/Spawn: Spawner.point: "Level1/Point": "Level1" has 2 children named "Point", so the path is ambiguous)"},
        {"ambiguous root", WithObjects(R"({"name": "Level1"}, {"name": "Level1", "components": [{"type": "Spawner",
            "fields": {"unit": "@Zombie", "settings": "Settings", "point": "Level1"}}]})"),
         R"(scene.json: Level1: Spawner.point: "Level1": the scene has 2 objects named "Level1", so the path is ambiguous)"},
        {"object without the component", WithSpawner(R"("unit": "Level1/Point", "settings": "Settings")"),
         R"(scene.json: Level1/Spawn: Spawner.unit: "Level1/Point" has no Unit component)"},
        {"unknown template", WithSpawner(R"("unit": "@Ghost", "settings": "Settings")"),
         R"(scene.json: Level1/Spawn: Spawner.unit: unknown template "Ghost")"},
        {"no such child in a template", WithSpawner(Required + R"(, "prefab": "@Zombie/Arm")"),
         R"(scene.json: Level1/Spawn: Spawner.prefab: "@Zombie/Arm": "@Zombie" has no child "Arm")"},
        {"no template id", WithSpawner(Required + R"(, "prefab": "@/Model")"),
         R"(scene.json: Level1/Spawn: Spawner.prefab: reference "@/Model" names no template after "@")"},
        {"empty name in a path", WithSpawner(Required + R"(, "point": "Level1//Point")"),
         R"(scene.json: Level1/Spawn: Spawner.point: reference "Level1//Point" has an empty name in its path)"},
        {"empty reference", WithSpawner(Required + R"(, "point": "")"),
         "scene.json: Level1/Spawn: Spawner.point: empty reference (use null for none)"},
        {"not a reference", WithSpawner(Required + R"(, "point": 3)"),
         R"(scene.json: Level1/Spawn: Spawner.point: expected a reference such as "Level1/Spawner" or "@Template/Child", got 3)"},
        {"template naming a scene object",
         {{"records.json", RecordsFile},
          {"templates.json", R"({"templates": [{"id": "Zombie", "object": {"name": "Zombie",
              "components": [{"type": "Unit", "fields": {"model": "Level1"}}]}}]})"},
          {"scene.json", SpawnerScene(Required)}},
         R"(templates.json: @Zombie: Unit.model: "Level1" is a scene path, but a template cannot refer to scene objects )"
         R"((objects of a template are "@Template/Child"))"},
        {"mistake inside a template",
         {{"records.json", RecordsFile},
          {"templates.json",
           R"({"templates": [{"id": "Zombie", "object": {"name": "Zombie", "components": [{"type": "Unit"}],
              "children": [{"name": "Model", "components": [{"type": "Marker", "fields": {"id": 1.5}}]}]}}]})"},
          {"scene.json", SpawnerScene(Required)}},
         "templates.json: @Zombie/Model: Marker.id: expected a whole number from -2147483648 to 2147483647, got 1.5"},
    });
}

// In the first two rows the mistake is the spawner's reference, so the scene file and object are
// named. In the others it lies in the record itself, and the record's id takes the place of the
// object path.
TEST(DataErrors, RecordMistakesNameTheRecordFileAndId) {
    // Inside a record the field is prefixed with the record's type, as in SpawnSettings.Radius; an
    // unknown type leaves just the key `type` to name. The last row shows that a record may hold a
    // scene path, which is looked up in the scene being built, whereas a template may not.
    ExpectMessages({
        {"unknown record", WithSpawner(R"("unit": "@Zombie", "settings": "Shop")"),
         R"(scene.json: Level1/Spawn: Spawner.settings: unknown record "Shop")"},
        {"record of another type", WithSpawner(R"("unit": "@Zombie", "settings": "Colours")"),
         R"(scene.json: Level1/Spawn: Spawner.settings: record "Colours" is a Palette, not a SpawnSettings)"},
        {"unknown record type",
         {{"records.json", R"({"records": [{"id": "Settings", "type": "SpawnSetings"}]})"},
          {"templates.json", TemplatesFile},
          {"scene.json", SpawnerScene(Required)}},
         R"(records.json: Settings: type: unknown record type "SpawnSetings")"},
        {"wrong field type",
         {{"records.json",
           R"({"records": [{"id": "Settings", "type": "SpawnSettings", "fields": {"Radius": "wide"}}]})"},
          {"templates.json", TemplatesFile},
          {"scene.json", SpawnerScene(Required)}},
         R"(records.json: Settings: SpawnSettings.Radius: expected a number, got "wide")"},
        {"unknown field",
         {{"records.json", R"({"records": [{"id": "Settings", "type": "SpawnSettings", "fields": {"Radus": 2}}]})"},
          {"templates.json", TemplatesFile},
          {"scene.json", SpawnerScene(Required)}},
         "records.json: Settings: SpawnSettings.Radus: unknown field (known: Anchor, Colors, Count, Flag, Mask, "
         "Radius, "
         "Weights)"},
        {"unresolved scene path",
         {{"records.json",
           R"({"records": [{"id": "Settings", "type": "SpawnSettings", "fields": {"Anchor": "Nowhere"}}]})"},
          {"templates.json", TemplatesFile},
          {"scene.json", SpawnerScene(Required)}},
         R"(records.json: Settings: SpawnSettings.Anchor: "Nowhere": the scene has no object "Nowhere")"},
    });
}

TEST(DataErrors, ObjectDescriptionMistakesNameTheKey) {
    // An object without a usable name is placed by its position, counted from 0: the second root
    // is objects[1] and the second child of Level1 is Level1/children[1]. A name with a slash
    // counts as unusable too, since the slash separates the steps of a path. Once the name is
    // known, the path is used and the wrong key follows it, as in Level1: layer. The lists of
    // known keys are in alphabetical order and must grow with the format.
    ExpectMessages({
        {"unknown component", WithObjects(R"({"name": "Level1", "components": [{"type": "Spawnr"}]})"),
         R"(scene.json: Level1: components[0].type: unknown component "Spawnr")"},
        {"misspelt key", WithObjects(R"({"name": "Level1", "positon": [0, 0, 0]})"),
         "scene.json: Level1: positon: unknown key (known: active, children, components, layer, name, position, "
         "rotation, scale, tag)"},
        {"root without a name", WithObjects(R"({"name": "Level1"}, {"tag": "x"})"),
         "scene.json: objects[1]: name: required key is missing"},
        {"child without a name", WithObjects(R"({"name": "Level1", "children": [{"name": "A"}, {}]})"),
         "scene.json: Level1/children[1]: name: required key is missing"},
        {"name with a slash", WithObjects(R"({"name": "A/B"})"),
         "scene.json: objects[0]: name: an object name must be non-empty, without '/' and not start with '@'"},
        {"not an object", WithObjects("3"), "scene.json: objects[0]: expected an object description, got 3"},
        {"unknown layer", WithObjects(R"({"name": "Level1", "layer": "Enemy"})"),
         R"(scene.json: Level1: layer: unknown layer "Enemy")"},
        {"short position", WithObjects(R"({"name": "Level1", "position": [0, 0]})"),
         "scene.json: Level1: position: expected an array of 3 numbers [x, y, z], got an array"},
        {"active as a string", WithObjects(R"({"name": "Level1", "active": "yes"})"),
         R"(scene.json: Level1: active: expected true or false, got "yes")"},
        {"components not a list", WithObjects(R"({"name": "Level1", "components": {}})"),
         "scene.json: Level1: components: expected a list, got an object"},
        {"component as a string", WithObjects(R"({"name": "Level1", "components": ["Marker"]})"),
         R"(scene.json: Level1: components[0]: expected an object, got "Marker")"},
        {"fields not an object",
         WithObjects(R"({"name": "Level1", "components": [{"type": "Marker", "fields": [1]}]})"),
         "scene.json: Level1: components[0].fields: expected an object, got an array"},
        {"misspelt component key",
         WithObjects(R"({"name": "Level1", "components": [{"type": "Marker", "field": {}}]})"),
         "scene.json: Level1: components[0].field: unknown key (known: enabled, fields, type)"},
    });
}

TEST(DataErrors, FileLayoutMistakesAndClashesAreFoundWhenAFileIsAdded) {
    // These rows bring complete documents of their own, and the place is a key path within the
    // file, such as templates[0].id. For a clash, the order of the documents matters: the later
    // definition is reported and the earlier file is named in the text. Scenes clash by name even
    // when their paths differ: Tests/Mistake has the name Mistake from the end of its path, and
    // the scene at Other is given the same name explicitly.
    ExpectMessages({
        {"unknown top-level key",
         {{"scene.json", R"({"scenes": {}})"}},
         "scene.json: scenes: unknown key (known: records, scene, templates)"},
        {"nothing to load",
         {{"empty.json", "{}"}},
         R"(empty.json: nothing to load: expected "scene", "templates" or "records")"},
        {"not an object", {{"list.json", "[]"}}, "list.json: expected an object, got an array"},
        {"scene without a path",
         {{"scene.json", R"({"scene": {"objects": []}})"}},
         "scene.json: scene.path: required key is missing"},
        {"scene objects not a list",
         {{"scene.json", R"({"scene": {"path": "A", "objects": {}}})"}},
         "scene.json: scene.objects: expected a list, got an object"},
        {"template without an id",
         {{"t.json", R"({"templates": [{"object": {"name": "A"}}]})"}},
         "t.json: templates[0].id: required key is missing"},
        {"template object not an object",
         {{"t.json", R"({"templates": [{"id": "A", "object": "A"}]})"}},
         R"(t.json: templates[0].object: expected an object, got "A")"},
        {"template id with a slash",
         {{"t.json", R"({"templates": [{"id": "A/B", "object": {"name": "A"}}]})"}},
         "t.json: templates[0].id: a template id must be a non-empty name without '/' and not starting with '@'"},
        {"records not a list", {{"r.json", R"({"records": {}})"}}, "r.json: records: expected a list, got an object"},
        {"template defined twice",
         {{"templates.json", TemplatesFile},
          {"b.json", R"({"templates": [{"id": "Zombie", "object": {"name": "Z"}}]})"}},
         R"(b.json: templates[0].id: template "Zombie" is also defined in templates.json)"},
        {"record defined twice in one file",
         {{"r.json", R"({"records": [{"id": "A", "type": "Palette"}, {"id": "A", "type": "Palette"}]})"}},
         R"(r.json: records[1].id: record "A" is also defined in r.json)"},
        {"scene defined twice",
         {{"scene.json", SceneOf("")}, {"other.json", R"({"scene": {"path": "Other", "name": "Mistake"}})"}},
         R"(other.json: scene: scene "Mistake" is also defined in scene.json)"},
    });
}

TEST(DataErrors, AnErrorCarriesItsPartsSeparately) {
    DataFixture data;
    // Kept as an object, where the tables compare only its text, so that the parts can be read one
    // by one.
    const Engine::DataError error = DataFixture::ErrorOf([&] {
        for (const auto& [file, text] : WithSpawner(Required + R"(, "delay": "fast")")) {
            data.Add(file, text);
        }
        // Asks for the scene by its name here, while the tables use the full path.
        data.library.Definition("Mistake", data.app.Layers());
    });
    EXPECT_EQ(error.Where().file, "scene.json");
    EXPECT_EQ(error.Where().objectPath, "Level1/Spawn");
    EXPECT_EQ(error.Where().field, "Spawner.delay");
    // The problem alone, without the place. The first row of the field table shows the same
    // mistake as one text: file, object path, field and problem joined by colons.
    EXPECT_EQ(error.Problem(), R"(expected a number, got "fast")");
}
