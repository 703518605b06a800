/*
 * Checks that navigation components can be described in JSON and then work as they do when built
 * in code. The fixture registers the navigation data types, loads one small scene and keeps its
 * runner at hand. One test compares the loaded fields, the next lets the loaded agent walk round
 * the loaded barricade. The last feeds in faulty documents and checks what the errors name.
 */
#include "engine/data/DesignerDataScene.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavigationDataTypes.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The barricade's footprint runs from z = -1 to 3 across the runner's way along the x axis, so
// its shortest way round passes its z = -1 corners, widened by the runner's radius.
constexpr const char* NavigationScene = R"({"scene": {"path": "Tests/Scenes/Navigation", "objects": [
    {"name": "Runner", "components": [{"type": "NavAgent", "fields": {
        "speed": 10, "acceleration": 100, "stoppingDistance": 0.5, "radius": 0.25, "angularSpeed": 360,
        "updateRotation": false}}]},
    {"name": "Barricade", "position": [5, 0, 0], "components": [
        {"type": "NavObstacle", "fields": {"center": [0, 0.5, 1], "size": [1, 1, 4]}}]}
]}})";

class NavigationData : public ::testing::Test {
protected:
    // The order matters: the types are registered first, then the text is added under a file name,
    // and after that the scene can be loaded by the last part of its path.
    NavigationData() : data({&Engine::RegisterNavigationDataTypes}) {
        data.Add("navigation.json", NavigationScene);
        scene = &data.Load("Navigation");
        agent = scene->FindObject("Runner")->GetComponent<Engine::NavAgent>();
    }

    Engine::Vector3 At() const { return agent->GetTransform().Position(); }

    // Owns what was loaded; the two pointers below refer into it and are valid as long as it
    // lives.
    DesignerDataScene data;
    Engine::Scene* scene = nullptr;
    Engine::NavAgent* agent = nullptr;
};

} // namespace

TEST_F(NavigationData, AgentsAndObstaclesTakeTheirFieldsFromTheFile) {
    // A fatal check, because the lines below go through the pointer.
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 10.0f);
    EXPECT_EQ(agent->acceleration, 100.0f);
    EXPECT_EQ(agent->stoppingDistance, 0.5f);
    EXPECT_EQ(agent->radius, 0.25f);
    EXPECT_EQ(agent->angularSpeed, 360.0f);
    EXPECT_FALSE(agent->updateRotation);

    // The size is the full extent and the centre is relative to the object, so with the object at
    // x = 5 the footprint covers x from 4.5 to 5.5.
    const auto* obstacle = scene->FindObject("Barricade")->GetComponent<Engine::NavObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->center, Engine::Vector3(0.0f, 0.5f, 1.0f));
    EXPECT_EQ(obstacle->size, Engine::Vector3(1.0f, 1.0f, 4.0f));
}

TEST_F(NavigationData, ALoadedAgentGoesRoundTheLoadedBarricadeAtItsSpeed) {
    agent->SetDestination({10.0f, 0.0f, 0.0f});
    const std::vector<Engine::Vector3> corners = agent->PathCorners();
    // Two corners of the barricade and then the destination; the start is not part of the list.
    ASSERT_EQ(corners.size(), 3u);
    // The near corner (4.5, -1) moved out by the radius of 0.25 on both axes. The tolerance leaves
    // room for the planner's small extra margin.
    EXPECT_NEAR(corners[0].x, 4.25f, 0.02f);
    EXPECT_NEAR(corners[0].z, -1.25f, 0.02f);

    // Up to full speed in 0.1 s, then 10 units a second.
    data.Frames(18);
    // 18 frames are 0.3 s: 0.5 units while speeding up, then 0.2 s at 10 units a second, 2.5 in
    // all. The first corner is about 4.4 away, so the agent is still on its first leg and the
    // straight distance from the origin equals the distance walked.
    const float walked = std::sqrt(At().x * At().x + At().z * At().z);
    EXPECT_GT(walked, 2.2f);
    EXPECT_LT(walked, 2.6f);

    data.Frames(102); // two seconds in all
    // The whole way is about 10.4 units, so two seconds are ample to arrive and come to rest at
    // the stopping distance of 0.5.
    const Engine::Vector3 offset = Engine::Vector3(10.0f, 0.0f, 0.0f) - At();
    const float left = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    EXPECT_GT(left, 0.4f);
    EXPECT_LE(left, 0.5f + 1e-3f);
    EXPECT_EQ(agent->Velocity(), Engine::Vector3::Zero());
    // It walked without turning to face its way.
    EXPECT_EQ(agent->GetTransform().Rotation() * Engine::Vector3::Forward(), Engine::Vector3::Forward());
}

TEST(NavigationDataErrors, NameTheFileTheObjectAndTheField) {
    // Each entry holds a label, the faulty document and the three texts expected in the error. A
    // value out of range is reported against the component with the value or part at fault, a
    // value of the wrong type against the field itself, and an object in a template is written
    // with an @ before its id.
    const DesignerDataFault faults[] = {
        {"no acceleration", R"({"scene": {"path": "S", "objects": [{"name": "Runner", "components": [
             {"type": "NavAgent", "fields": {"acceleration": 0}}]}]}})",
         "Runner", "NavAgent", "acceleration 0"},
        {"negative stopping distance", R"({"templates": [{"id": "Zombie", "object": {"name": "Zombie", "components": [
             {"type": "NavAgent", "fields": {"stoppingDistance": -1}}]}}]})",
         "@Zombie", "NavAgent", "stoppingDistance -1"},
        {"speed of the wrong type", R"({"scene": {"path": "S", "objects": [{"name": "Runner", "components": [
             {"type": "NavAgent", "fields": {"speed": "fast"}}]}]}})",
         "Runner", "NavAgent.speed", "expected a number"},
        {"negative obstacle width", R"({"scene": {"path": "S", "objects": [{"name": "Barricade", "components": [
             {"type": "NavObstacle", "fields": {"size": [-1, 1, 1]}}]}]}})",
         "Barricade", "NavObstacle", "size.x"},
    };
    for (const DesignerDataFault& fault : faults) {
        ExpectDesignerDataFault({&Engine::RegisterNavigationDataTypes}, "navigation.json", fault);
    }
}
