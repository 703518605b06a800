/*
 * Loads colliders and bodies from JSON text and checks that they arrive with the written values
 * and work in the physics world. The fixture registers the physics types, adds the file, loads the
 * scene and keeps its world, so its tests start from finished objects. They compare fields first,
 * then query the shapes, then run frames to see the body move. The last test stands apart from the
 * fixture and feeds faulty files, where the error has to lead to the object and field at fault.
 */
#include "engine/data/DesignerDataScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsDataTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every size differs from its default, so that a query only finds what the file describes.
constexpr const char* PhysicsScene = R"({"scene": {"path": "Tests/Scenes/Physics", "objects": [
    {"name": "Pillar", "layer": "Unit", "position": [10, 0, 0], "components": [
        {"type": "CapsuleCollider", "fields": {"center": [0, 1.5, 0], "radius": 1, "height": 3}}]},
    {"name": "Wall", "position": [0, 0, 10], "components": [
        {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [6, 1, 2]}}]},
    {"name": "Ball", "position": [-10, 0, 0], "components": [
        {"type": "SphereCollider", "fields": {"radius": 1.5, "isTrigger": true}},
        {"type": "PhysicsBody", "fields": {"linearVelocity": [2, 0, 0], "angularVelocity": [0, 90, 0]}}]}
]}})";

// Compares by straight-line distance, so the three axes share one tolerance instead of having one
// each.
bool Near(Engine::Vector3 a, Engine::Vector3 b, float tolerance = 1e-3f) { return (a - b).Length() < tolerance; }

class PhysicsData : public ::testing::Test {
protected:
    // The order matters: the types are registered as data is built, the file has to be added
    // before Load can find its scene, and the world comes from the loaded scene.
    PhysicsData() : data({&Engine::RegisterPhysicsDataTypes}) {
        data.Add("physics.json", PhysicsScene);
        scene = &data.Load("Physics");
        world = &scene->System<Engine::PhysicsWorld>();
    }

    // Dereferences the result unchecked, so the name must be one of the objects in the JSON above.
    Engine::SceneObject& Find(const char* name) const { return *scene->FindObject(name); }

    DesignerDataScene data;
    Engine::Scene* scene = nullptr;
    Engine::PhysicsWorld* world = nullptr;
};

} // namespace

TEST_F(PhysicsData, CollidersAndBodiesTakeTheirFieldsFromTheFile) {
    const auto* capsule = Find("Pillar").GetComponent<Engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->center, Engine::Vector3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(capsule->radius, 1.0f);
    EXPECT_EQ(capsule->height, 3.0f);
    EXPECT_FALSE(capsule->isTrigger);

    const auto* box = Find("Wall").GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, Engine::Vector3(6.0f, 1.0f, 2.0f));

    const auto* sphere = Find("Ball").GetComponent<Engine::SphereCollider>();
    const auto* body = Find("Ball").GetComponent<Engine::PhysicsBody>();
    ASSERT_NE(sphere, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(sphere->radius, 1.5f);
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_EQ(body->linearVelocity, Engine::Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(body->angularVelocity, Engine::Vector3(0.0f, 90.0f, 0.0f));
}

TEST_F(PhysicsData, QueriesFindTheLoadedShapesOnTheirLayers) {
    // The file gives the layer by name, so the mask is built from the number the app assigns to
    // that name.
    const Engine::LayerMask units = Engine::LayerMask::Of(data.app.Layers().NameToLayer("Unit"));
    auto* capsule = Find("Pillar").GetComponent<Engine::CapsuleCollider>();
    // The capsule's surface is 1.9 from the first point and 2.1 from the second.
    EXPECT_EQ(world->OverlapSphere({12.9f, 1.5f, 0.0f}, 2.0f, units), std::vector<Engine::Collider*>{capsule});
    // From x = 13.1 the axis at x = 10 is 3.1 away; less the radius 1 that leaves 2.1, just out of
    // reach of 2.
    EXPECT_TRUE(world->OverlapSphere({13.1f, 1.5f, 0.0f}, 2.0f, units).empty());
    // The position that found the pillar finds nothing here, because the pillar is on Unit and not
    // on layer 0.
    EXPECT_TRUE(world->OverlapSphere({12.9f, 1.5f, 0.0f}, 2.0f, Engine::LayerMask::Of(0)).empty());

    // The wall is 2 deep and stands 10 ahead: a ray at its mid-height meets its near face.
    const std::optional<Engine::RaycastHit> hit = world->Raycast({{0.0f, 0.5f, 0.0f}, Engine::Vector3::Forward()});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, Find("Wall").GetComponent<Engine::BoxCollider>());
    // The centre is at z = 10 and half the depth is 1, so the near face is at z = 9.
    EXPECT_TRUE(Near(hit->point, {0.0f, 0.5f, 9.0f})) << hit->point.z;

    // The ball is a trigger.
    EXPECT_TRUE(world->CheckSphere({-8.0f, 0.0f, 0.0f}, 0.6f));
    // The centres are 2 apart and the radii add up to 1.5 + 0.6 = 2.1, so the spheres do overlap;
    // only the trigger setting makes this query come back empty.
    EXPECT_FALSE(
        world->CheckSphere({-8.0f, 0.0f, 0.0f}, 0.6f, Engine::LayerMask::All(), Engine::QueryTriggers::Ignore));
}

TEST_F(PhysicsData, ALoadedBodyMovesAndTurnsByItsVelocities) {
    data.Frames(60); // one second: 50 fixed steps
    const Engine::Transform& ball = Find("Ball").GetTransform();
    // From -10 at 2 per second the ball reaches -8. One step moves it 0.04, more than the
    // tolerance, so a single step too many or too few would fail.
    EXPECT_TRUE(Near(ball.Position(), {-8.0f, 0.0f, 0.0f}, 1e-2f)) << ball.Position().x;
    EXPECT_TRUE(Near(ball.Rotation() * Engine::Vector3::Forward(), Engine::Vector3::Right(), 1e-2f));
}

TEST(PhysicsDataErrors, NameTheFileTheObjectAndTheField) {
    // After its label and JSON, each case lists the object's path, the component and a part of the
    // message. A nested object is named through its parent, as in Level/Wall, and one in a
    // template with a leading @. A value out of range names the component and then the field,
    // while a field that can't be read is named as Component.field.
    const DesignerDataFault faults[] = {
        {"negative radius", R"({"scene": {"path": "S", "objects": [{"name": "Ball", "components": [
             {"type": "SphereCollider", "fields": {"radius": -1}}]}]}})",
         "Ball", "SphereCollider", "radius -1"},
        {"negative box depth", R"({"scene": {"path": "S", "objects": [{"name": "Level", "children": [
             {"name": "Wall", "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, -2]}}]}]}]}})",
         "Level/Wall", "BoxCollider", "size.z"},
        {"size of the wrong type", R"({"scene": {"path": "S", "objects": [{"name": "Wall", "components": [
             {"type": "BoxCollider", "fields": {"size": "large"}}]}]}})",
         "Wall", "BoxCollider.size", "expected"},
        {"misspelt field", R"({"scene": {"path": "S", "objects": [{"name": "Pillar", "components": [
             {"type": "CapsuleCollider", "fields": {"heigth": 3}}]}]}})",
         "Pillar", "CapsuleCollider.heigth", "unknown field"},
        {"velocity of the wrong size", R"({"templates": [{"id": "Ball", "object": {"name": "Ball", "components": [
             {"type": "PhysicsBody", "fields": {"linearVelocity": [1, 2]}}]}}]})",
         "@Ball", "PhysicsBody.linearVelocity", "expected"},
    };
    for (const DesignerDataFault& fault : faults) {
        ExpectDesignerDataFault({&Engine::RegisterPhysicsDataTypes}, "physics.json", fault);
    }
}
