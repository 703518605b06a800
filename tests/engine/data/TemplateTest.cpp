/*
 * Checks object templates: how "@" references reach them, and what happens to references when a
 * template is copied. The data flows from a template list and a scene with a single Spawner, whose
 * `unit` handle is the way into the Zombie template. One helper verifies that the references of a
 * Zombie stay within it, and it is applied to the template and to its copies alike. The remaining
 * tests cover templates that refer to each other and the hooks of copies that start inactive.
 */
#include "DataFixture.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using DataTest::Marker;
using DataTest::Spawner;
using DataTest::Unit;

namespace {

// The id "Zombie" differs on purpose from the object name "ZombieRoot", so a reference that
// resolves must have used the id. Zombie and Bullet point at each other, which means no loading
// order could have every target ready in advance.
constexpr const char* Templates = R"({"templates": [
    {"id": "Zombie", "object": {"name": "ZombieRoot", "components": [{"type": "Unit", "fields": {
        "model": "@Zombie/Model", "leader": "@Zombie", "marker": "@Zombie/Model/Flag", "projectile": "@Bullet",
        "parts": ["@Zombie/Model", "@Zombie/Model/Flag"], "stages": [{"Key": "@Zombie/Model/Flag", "Value": 2}]}}],
     "children": [{"name": "Model", "children": [{"name": "Flag", "components": [{"type": "Marker", "fields": {"id": 7}}]}]}]}},
    {"id": "Bullet", "object": {"name": "Bullet", "components": [{"type": "Unit", "fields": {"projectile": "@Zombie"}}]}},
    {"id": "Unused", "object": {"name": "Unused"}}
]})";

// Records may sit beside the scene in one document, unlike the templates, which come from their
// own.
constexpr const char* Scene = R"({
    "records": [{"id": "Settings", "type": "SpawnSettings"}],
    "scene": {"path": "Tests/Templates", "objects": [
        {"name": "Spawn", "components": [{"type": "Spawner", "fields": {
            "unit": "@Zombie", "prefab": "@Zombie/Model", "settings": "Settings"}}]}
    ]}})";

// Both pointers refer to things held by the scene, so the fixture that loaded it has to outlive
// this struct.
struct Loaded {
    Engine::Scene* scene;
    Spawner* spawner;
};

Loaded LoadTemplates(DataFixture& data) {
    data.Add("templates.json", Templates);
    data.Add("scene.json", Scene);
    Engine::Scene& scene = data.Load("Templates");
    return {&scene, scene.FindObject("Spawn")->GetComponent<Spawner>()};
}

// Checks that every reference of a copy of "Zombie" points into that same copy.
void ExpectReferencesInside(const Engine::SceneObject& copy) {
    const Unit& unit = *copy.GetComponent<Unit>();
    const Engine::SceneObject* model = copy.FindByPath("Model");
    const Engine::SceneObject* flag = copy.FindByPath("Model/Flag");
    // In a helper a failed ASSERT returns from the helper alone and the calling test goes on. It
    // stands here because the lines below dereference `flag`.
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(unit.model.Get(), model);
    // "@Zombie" without a path means the template's root, so as a Unit reference it leads back to
    // the very component that holds it.
    EXPECT_EQ(unit.leader.Get(), &unit);
    EXPECT_EQ(unit.marker.Get(), flag->GetComponent<Marker>());
    ASSERT_EQ(unit.parts.size(), 2u);
    EXPECT_EQ(unit.parts[0].Get(), model);
    EXPECT_EQ(unit.parts[1].Get(), flag);
    ASSERT_EQ(unit.stages.size(), 1u);
    // References used as keys inside a list of pairs have to be redirected on copying just like
    // plain fields.
    EXPECT_EQ(unit.stages[0].Key.Get(), flag);
    EXPECT_FLOAT_EQ(unit.stages[0].Value, 2.0f);
}

} // namespace

TEST(Templates, ReferencesNameTemplatesAndObjectsInsideThem) {
    DataFixture data;
    const Loaded loaded = LoadTemplates(data);

    ASSERT_TRUE(loaded.spawner->unit.Alive());
    const Engine::SceneObject& zombie = loaded.spawner->unit->Object();
    EXPECT_TRUE(zombie.IsTemplate());
    EXPECT_EQ(zombie.Name(), "ZombieRoot");
    // `prefab` names an inner object, "@Zombie/Model", so a reference may point at part of a
    // template and not just its root.
    EXPECT_EQ(loaded.spawner->prefab.Get(), zombie.FindByPath("Model"));
    // Templates are kept by the scene but are not part of its hierarchy.
    EXPECT_EQ(loaded.scene->FindObject("ZombieRoot", true), nullptr);
    // Just "Spawn" is counted, although three templates were loaded with it.
    EXPECT_EQ(loaded.scene->ObjectCount(), 1u);
    // Inside the template itself every reference points into it.
    ExpectReferencesInside(zombie);
}

TEST(Templates, TemplatesMayReferToEachOther) {
    DataFixture data;
    const Loaded loaded = LoadTemplates(data);
    const Unit& zombie = *loaded.spawner->unit;
    ASSERT_TRUE(zombie.projectile.Alive());
    const Engine::SceneObject& bullet = *zombie.projectile;
    EXPECT_TRUE(bullet.IsTemplate());
    // Closes the circle: Zombie leads to Bullet, and Bullet leads back to the same Zombie object.
    EXPECT_EQ(bullet.GetComponent<Unit>()->projectile.Get(), &zombie.Object());
}

TEST(Templates, ACopiedTemplateKeepsItsReferencesInsideEachCopy) {
    DataFixture data;
    const Loaded loaded = LoadTemplates(data);
    const Engine::SceneObject& zombie = loaded.spawner->unit->Object();

    Engine::SceneObject& first = loaded.scene->Instantiate(zombie);
    Engine::SceneObject& second = loaded.scene->Instantiate(zombie);

    ExpectReferencesInside(first);
    ExpectReferencesInside(second);
    // The template is checked again after both copies, since copying must not redirect the
    // references of the original.
    ExpectReferencesInside(zombie);
    // Would fail if both copies shared one Model object.
    EXPECT_NE(first.GetComponent<Unit>()->model.Get(), second.GetComponent<Unit>()->model.Get());
    // A reference to another template is not copied along: both copies share the bullet template.
    EXPECT_EQ(first.GetComponent<Unit>()->projectile.Get(), zombie.GetComponent<Unit>()->projectile.Get());
    EXPECT_EQ(second.GetComponent<Unit>()->projectile.Get(), zombie.GetComponent<Unit>()->projectile.Get());
    EXPECT_EQ(first.FindByPath("Model/Flag")->GetComponent<Marker>()->id, 7);
}

TEST(Templates, CopiesMadeByAPoolRunTheirHooksOnlyWhenActive) {
    DataFixture data;
    const Loaded loaded = LoadTemplates(data);
    const Engine::SceneObject& zombie = loaded.spawner->unit->Object();

    // The last argument makes the copy start inactive, so its hooks wait until SetActive(true)
    // below.
    Engine::SceneObject& copy = loaded.scene->Instantiate(zombie, nullptr, false);
    const Marker& flag = *copy.FindByPath("Model/Flag")->GetComponent<Marker>();
    EXPECT_EQ(flag.created, 0);
    copy.SetActive(true);
    EXPECT_EQ(flag.created, 1);
    // Activating the copy must leave the template alone, whose Marker has still not been created.
    EXPECT_EQ(zombie.FindByPath("Model/Flag")->GetComponent<Marker>()->created, 0);
}
