/*
 * Loads cameras from a JSON scene and checks that the fields in the file govern the camera's
 * projection. The fixture registers the camera types, adds the document and loads it before each
 * test, leaving the scene and the Side camera ready. The tests then read the fields back and use
 * them through rays and screen points. A last table feeds broken camera fields to the loader and
 * checks where the error is placed.
 */
#include "engine/data/DesignerDataScene.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraDataTypes.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The untagged camera comes first, so that the main camera is found by its tag.
constexpr const char* CameraScene = R"({"scene": {"path": "Tests/Scenes/Cameras", "objects": [
    {"name": "Side", "components": [{"type": "Camera", "fields": {
        "fieldOfView": 90, "nearClip": 0.5, "farClip": 100, "backgroundColor": "#336699"}}]},
    {"name": "Eye", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "fields": {
        "projection": "Orthographic", "orthographicSize": 8, "nearClip": 0.1, "farClip": 50}}]}
]}})";

bool Near(Engine::Vector3 a, Engine::Vector3 b) { return (a - b).Length() < 1e-3f; }

class CameraData : public ::testing::Test {
protected:
    // The types are registered before the scene that uses them is loaded, and the load must come
    // before the lookup of Side.
    CameraData() : data({&Engine::RegisterCameraDataTypes}) {
        data.Add("cameras.json", CameraScene);
        scene = &data.Load("Cameras");
        side = scene->FindObject("Side")->GetComponent<Engine::Camera>();
    }

    DesignerDataScene data;
    Engine::Scene* scene = nullptr;
    Engine::Camera* side = nullptr;
};

} // namespace

TEST_F(CameraData, CamerasTakeTheirFieldsFromTheFile) {
    ASSERT_NE(side, nullptr);
    // The file gives Side no projection, so this is the default.
    EXPECT_EQ(side->projection, Engine::CameraProjection::Perspective);
    EXPECT_EQ(side->fieldOfView, 90.0f);
    EXPECT_EQ(side->nearClip, 0.5f);
    EXPECT_EQ(side->farClip, 100.0f);
    // Two hex digits per channel: 0x33 is 51, and 51 / 255 = 0.2. Without alpha digits the colour
    // is opaque.
    EXPECT_NEAR(side->backgroundColor.r, 0.2f, 1e-6f);
    EXPECT_NEAR(side->backgroundColor.g, 0.4f, 1e-6f);
    EXPECT_NEAR(side->backgroundColor.b, 0.6f, 1e-6f);
    EXPECT_EQ(side->backgroundColor.a, 1.0f);

    const Engine::Camera* main = Engine::Camera::Main(*scene);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&main->Object(), scene->FindObject("Eye"));
    EXPECT_TRUE(main->IsOrthographic());
    EXPECT_EQ(main->orthographicSize, 8.0f);
}

TEST_F(CameraData, TheLoadedMainCameraCastsRaysFromItsNearPlane) {
    // Half the view is 8 high and, on the 720 x 1280 screen, 4.5 wide.
    const Engine::Ray ray = Engine::Camera::Main(*scene)->ScreenPointToRay({720.0f, 640.0f, 0.0f});
    // The camera stands at z = -10 and the near plane is 0.1 ahead, so the ray starts at z = -9.9.
    EXPECT_TRUE(Near(ray.origin, {4.5f, 0.0f, -9.9f})) << ray.origin.x << " " << ray.origin.z;
    EXPECT_TRUE(Near(ray.direction, Engine::Vector3::Forward()));
}

// Side has no position and so stands at the origin. The third screen coordinate is the depth from
// the camera, 2, not from its near plane at 0.5.
TEST_F(CameraData, TheLoadedFieldOfViewPlacesPointsOnTheScreen) {
    // 90 degrees: the top edge of the view rises as high as it is deep.
    EXPECT_TRUE(Near(side->WorldToScreenPoint({0.0f, 2.0f, 2.0f}), {360.0f, 1280.0f, 2.0f}));
}

TEST(CameraDataErrors, NameTheFileTheObjectAndTheField) {
    // An unknown projection is placed at its own field. The range faults are placed at the
    // component as a whole, and the field and its value stand in the message; farClip 2 is wrong
    // only beside nearClip 5.
    const DesignerDataFault faults[] = {
        {"unknown projection", R"({"scene": {"path": "S", "objects": [{"name": "Eye", "components": [
             {"type": "Camera", "fields": {"projection": "Fisheye"}}]}]}})",
         "Eye", "Camera.projection", "expected one of"},
        {"flat field of view", R"({"scene": {"path": "S", "objects": [{"name": "Eye", "components": [
             {"type": "Camera", "fields": {"fieldOfView": 180}}]}]}})",
         "Eye", "Camera", "fieldOfView 180"},
        {"far plane before the near one", R"({"scene": {"path": "S", "objects": [{"name": "Eye", "components": [
             {"type": "Camera", "fields": {"nearClip": 5, "farClip": 2}}]}]}})",
         "Eye", "Camera", "farClip 2"},
    };
    for (const DesignerDataFault& fault : faults) {
        ExpectDesignerDataFault({&Engine::RegisterCameraDataTypes}, "cameras.json", fault);
    }
}
