/*
 * Loads a two-level battle scene from JSON and compares the built objects with the text. The tests
 * look in turn at object properties, at component order and hook counts, at references between
 * objects, and at a reload. Each test adds the records document as well as the scene, because the
 * Spawner in the scene names a record, and then finds its objects by root index and path.
 */
#include "DataFixture.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

using DataTest::Creature;
using DataTest::Marker;
using DataTest::Spawner;
using DataTest::Unit;

namespace {

// Kept apart from the scene text, so loading also has to join a reference in one document to a
// record in another.
constexpr const char* RecordsFile = R"({"records": [{"id": "Settings", "type": "SpawnSettings"}]})";

// The Spawner under Level1 points at objects of Level2, which come later in the text, so
// references can't be resolved while objects are still being read. Level1 carries two Markers, the
// second one disabled, to tell component order and enabled state apart.
constexpr const char* BattleScene = R"({"scene": {"path": "Tests/Scenes/Battle", "objects": [
    {"name": "Level1", "tag": "Level", "layer": "Ground", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "scale": [2, 2, 2],
     "components": [{"type": "Marker", "fields": {"id": 1}}, {"type": "Marker", "enabled": false}],
     "children": [
        {"name": "Spawn", "components": [{"type": "Spawner", "fields": {
            "unit": "Level2/Squad/Leader",
            "anyCreature": "Level2/Squad/Leader",
            "marker": "Level1",
            "point": "Level2/Squad",
            "points": ["Level1/Spawn", "Level2", null],
            "settings": "Settings",
            "levels": [{"Key": "Level1", "Value": 0}, {"Key": "Level2", "Value": 40}]}}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Marker"}]}
     ]},
    {"name": "Level2", "children": [
        {"name": "Squad", "children": [{"name": "Leader", "components": [{"type": "Unit"}]}]}
    ]}
]}})";

// Compares axis by axis with a tolerance of 1e-5, since a rotated vector carries rounding errors
// that exact equality would reject.
bool Near(Engine::Vector3 a, Engine::Vector3 b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

} // namespace

TEST(SceneBuild, ObjectsGetTheirNamesTagsLayersAndLocalTransforms) {
    DataFixture data;
    data.Add("records.json", RecordsFile);
    data.Add("battle.json", BattleScene);
    Engine::Scene& scene = data.Load("Battle");

    // An assertion and not an expectation, because the lines below index both roots.
    ASSERT_EQ(scene.Roots().size(), 2u);
    EXPECT_EQ(scene.Roots()[0]->Name(), "Level1");
    EXPECT_EQ(scene.Roots()[1]->Name(), "Level2");
    const Engine::SceneObject& level = *scene.Roots()[0];
    EXPECT_EQ(level.Tag(), "Level");
    EXPECT_EQ(level.Layer(), data.app.Layers().NameToLayer("Ground"));
    EXPECT_EQ(level.GetTransform().LocalPosition(), Engine::Vector3(1.0f, 2.0f, 3.0f));
    // The rotation [0, 90, 0] is in degrees: a quarter turn about the y axis takes forward to
    // right.
    EXPECT_TRUE(Near(level.GetTransform().LocalRotation() * Engine::Vector3::Forward(), Engine::Vector3::Right()));
    EXPECT_EQ(level.GetTransform().LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
    ASSERT_EQ(level.ChildCount(), 2u);
    EXPECT_EQ(level.GetChild(0).Name(), "Spawn");
    EXPECT_EQ(level.GetChild(1).Name(), "Hidden");
    EXPECT_FALSE(level.GetChild(1).ActiveSelf());
    // Untouched properties keep the engine's defaults.
    const Engine::SceneObject& spawn = level.GetChild(0);
    EXPECT_EQ(spawn.Tag(), "");
    EXPECT_EQ(spawn.Layer(), 0);
    EXPECT_EQ(spawn.GetTransform().LocalScale(), Engine::Vector3::One());
    EXPECT_TRUE(spawn.ActiveSelf());
}

TEST(SceneBuild, ComponentsAreCreatedInOrderAndHooksWaitForTheSceneStart) {
    DataFixture data;
    data.Add("records.json", RecordsFile);
    data.Add("battle.json", BattleScene);
    // The scene has already started when Load returns, which is why the hook counters can be read
    // below without running a frame.
    Engine::Scene& scene = data.Load("Battle");

    // Disabled components are listed too, in the order of the file, so index 1 is the Marker with
    // "enabled": false.
    const std::vector<Marker*> markers = scene.Roots()[0]->GetComponents<Marker>();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->id, 1);
    EXPECT_TRUE(markers[0]->Enabled());
    EXPECT_FALSE(markers[1]->Enabled());
    // Started once: created and enabled exactly once; the disabled one is created but not enabled;
    // the one on an inactive object is not even created.
    EXPECT_EQ(markers[0]->created, 1);
    EXPECT_EQ(markers[0]->enabled, 1);
    EXPECT_EQ(markers[1]->created, 1);
    EXPECT_EQ(markers[1]->enabled, 0);
    // The path lookup also finds inactive objects. Their components exist and hold their fields,
    // but their hooks have not run.
    const Marker& hidden = *scene.Roots()[0]->FindByPath("Hidden")->GetComponent<Marker>();
    EXPECT_EQ(hidden.created, 0);
}

TEST(SceneBuild, ReferencesToObjectsAndComponentsResolveWhateverTheirOrderInTheFile) {
    DataFixture data;
    data.Add("records.json", RecordsFile);
    data.Add("battle.json", BattleScene);
    Engine::Scene& scene = data.Load("Battle");

    const Spawner& spawner = *scene.Roots()[0]->FindByPath("Spawn")->GetComponent<Spawner>();
    Engine::SceneObject* leader = scene.Roots()[1]->FindByPath("Squad/Leader");
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(spawner.unit.Get(), leader->GetComponent<Unit>());
    // The field is declared with the base type, so a Unit must be accepted where a Creature is
    // asked for. The cast gives both sides the same pointer type.
    EXPECT_EQ(spawner.anyCreature.Get(), static_cast<Creature*>(leader->GetComponent<Unit>()));
    // A component reference takes the first component of that type on the object.
    EXPECT_EQ(spawner.marker.Get(), scene.Roots()[0]->GetComponents<Marker>()[0]);
    EXPECT_EQ(spawner.point.Get(), scene.Roots()[1]->FindByPath("Squad"));
    // The null entry keeps its place in the list as an empty handle, so three entries in the file
    // give three here and later indexes don't shift.
    ASSERT_EQ(spawner.points.size(), 3u);
    EXPECT_EQ(spawner.points[0].Get(), scene.Roots()[0]->FindByPath("Spawn"));
    EXPECT_EQ(spawner.points[1].Get(), scene.Roots()[1]);
    EXPECT_FALSE(spawner.points[2].Alive());
    ASSERT_EQ(spawner.levels.size(), 2u);
    EXPECT_EQ(spawner.levels[1].Key.Get(), scene.Roots()[1]);
    EXPECT_FLOAT_EQ(spawner.levels[1].Value, 40.0f);
    // The scene text never sets `prefab`, and an unset reference is simply not alive.
    EXPECT_FALSE(spawner.prefab.Alive());
}

TEST(SceneBuild, ReloadBuildsFreshObjectsFromTheSameData) {
    DataFixture data;
    data.Add("records.json", RecordsFile);
    data.Add("battle.json", BattleScene);
    Engine::Scene& first = data.Load("Battle");
    // A handle can be asked whether its object still exists after the reload, where a raw pointer
    // would only dangle.
    Engine::Handle<Engine::SceneObject> oldLevel(first.Roots()[0]);

    data.app.Scenes().Reload();
    // The new scene is fetched after a frame has run, and `first` must not be used from here on
    // because its objects are gone.
    data.app.RunFrame(1.0f / 60.0f);

    Engine::Scene& second = *data.app.Scenes().Active();
    EXPECT_FALSE(oldLevel.Alive());
    const Spawner& spawner = *second.Roots()[0]->FindByPath("Spawn")->GetComponent<Spawner>();
    // Shows that the reference was resolved again against the new scene and not carried over from
    // the old one.
    EXPECT_EQ(spawner.unit->Object().GetScene(), &second);
    // The six are Level1, Spawn, Hidden, Level2, Squad and Leader, so nested and inactive objects
    // count as well.
    EXPECT_EQ(second.ObjectCount(), 6u);
}
