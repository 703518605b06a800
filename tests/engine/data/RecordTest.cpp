/*
 * Builds a scene from JSON records, templates and objects and checks what the records turn into. A
 * record is described once by id, and components name that id in their fields, so the tests reach
 * the typed result through the `settings` pointer of a Spawner. They cover three things: how field
 * values and scene paths are filled in, whether users of one id share one instance, and whether a
 * reload makes new instances. Each test owns a fresh DataFixture, which must stay alive while its
 * scene is used.
 */
#include "DataFixture.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using DataTest::Marker;
using DataTest::Spawner;
using DataTest::Team;
using DataTest::Unit;

namespace {

// "Settings" names "Palette" before that record appears, so the load can't depend on the order of
// records. "Plain" sets no fields and therefore shows the defaults of its type.
constexpr const char* Records = R"({"records": [
    {"id": "Settings", "type": "SpawnSettings", "fields": {
        "Radius": 0.75, "Mask": ["Unit", "Barricade"], "Anchor": "Level/Point", "Flag": "Level",
        "Colors": "Palette", "Weights": [{"Key": "Green", "Value": 3}]}},
    {"id": "Palette", "type": "Palette", "fields": {"main": [0, 1, 0], "accents": ["#FF0000"]}},
    {"id": "Plain", "type": "SpawnSettings"}
]})";

constexpr const char* Templates = R"({"templates": [
    {"id": "Zombie", "object": {"name": "Zombie", "components": [{"type": "Unit", "fields": {"settings": "Settings"}}]}}
]})";

constexpr const char* Scene = R"({"scene": {"path": "Tests/Records", "objects": [
    {"name": "Level", "components": [{"type": "Marker", "fields": {"id": 5}}], "children": [
        {"name": "Point", "position": [4, 0, 0]},
        {"name": "First", "components": [{"type": "Spawner", "fields": {"unit": "@Zombie", "settings": "Settings"}}]},
        {"name": "Second", "components": [{"type": "Spawner", "fields": {"unit": "@Zombie", "settings": "Plain"}}]}
    ]}
]}})";

Engine::Scene& LoadRecords(DataFixture& data) {
    data.Add("records.json", Records);
    data.Add("templates.json", Templates);
    data.Add("scene.json", Scene);
    return data.Load("Records");
}

// The path starts below the first root, "Level", and must lead to an object with a Spawner,
// because neither lookup is checked before it is dereferenced.
const Spawner& SpawnerAt(const Engine::Scene& scene, const char* path) {
    return *scene.Roots()[0]->FindByPath(path)->GetComponent<Spawner>();
}

} // namespace

TEST(Records, FieldsLoadAndScenePathsResolveInTheSceneBeingBuilt) {
    DataFixture data;
    Engine::Scene& scene = LoadRecords(data);
    const DataTest::SpawnSettings& settings = *SpawnerAt(scene, "First").settings;

    EXPECT_FLOAT_EQ(settings.Radius, 0.75f);
    EXPECT_EQ(settings.Mask, data.app.Layers().GetMask({"Unit", "Barricade"}));
    // The record leaves Count out, so 3 is the default and not a loaded value.
    EXPECT_EQ(settings.Count, 3);
    EXPECT_EQ(settings.Anchor.Get(), scene.Roots()[0]->FindByPath("Point"));
    EXPECT_EQ(settings.Flag.Get(), scene.Roots()[0]->GetComponent<Marker>());
    ASSERT_EQ(settings.Weights.size(), 1u);
    EXPECT_EQ(settings.Weights[0].Key, Team::Green);
    ASSERT_NE(settings.Colors, nullptr);
    // Three numbers are enough for a color: [0, 1, 0] gets an alpha of 1, as does "#FF0000" below.
    EXPECT_EQ(settings.Colors->main, Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_EQ(settings.Colors->accents.size(), 1u);
    EXPECT_EQ(settings.Colors->accents[0], Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST(Records, EveryReferenceToARecordSharesOneInstance) {
    DataFixture data;
    Engine::Scene& scene = LoadRecords(data);
    const Spawner& first = SpawnerAt(scene, "First");
    const Spawner& second = SpawnerAt(scene, "Second");

    EXPECT_EQ(first.settings, first.unit->settings); // the scene object and the template
    EXPECT_NE(first.settings, second.settings);
    EXPECT_FLOAT_EQ(second.settings->Radius, 1.5f);
    EXPECT_FALSE(second.settings->Anchor.Alive());
}

TEST(Records, EachLoadOfTheSceneGetsItsOwnRecords) {
    DataFixture data;
    Engine::Scene& first = LoadRecords(data);
    // Holding the pointer keeps the old record in memory, so the new one can't reuse its address
    // and make the comparison below meaningless.
    const std::shared_ptr<const DataTest::SpawnSettings> before = SpawnerAt(first, "First").settings;

    data.app.Scenes().Reload();
    data.app.RunFrame(1.0f / 60.0f);

    Engine::Scene& second = *data.app.Scenes().Active();
    const std::shared_ptr<const DataTest::SpawnSettings> after = SpawnerAt(second, "First").settings;
    EXPECT_NE(before, after);
    EXPECT_FALSE(before->Anchor.Alive()); // it pointed into the scene that is gone
    EXPECT_EQ(after->Anchor.Get(), second.Roots()[0]->FindByPath("Point"));
}
