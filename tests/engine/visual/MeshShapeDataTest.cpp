/*
 * Loads MeshShape components from designer JSON and checks the fields that are given, the defaults
 * for those left out, and the errors for bad values.
 */
#include "engine/data/DesignerDataScene.h"

#include "engine/scene/SceneObject.h"
#include "engine/visual/MeshShape.h"
#include "engine/visual/VisualDataTypes.h"

#include <gtest/gtest.h>

TEST(MeshShapeData, ShapesTakeTheirFieldsFromTheFileAndKeepDefaultsOtherwise) {
    DesignerDataScene data({&Engine::RegisterVisualDataTypes});
    data.Add("shapes.json", R"({"scene": {"path": "Tests/Scenes/Shapes", "objects": [
        {"name": "Head", "components": [{"type": "MeshShape", "fields": {
            "shape": "Capsule", "center": [0, 1.5, 0], "size": [0.6, 1.8, 0.6], "color": "#ff0000", "material": 1}}]},
        {"name": "Crate", "components": [{"type": "MeshShape"}]}
    ]}})");
    Engine::Scene& scene = data.Load("Shapes");

    const auto* head = scene.FindObject("Head")->GetComponent<Engine::MeshShape>();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->shape, Engine::MeshKind::Capsule);
    EXPECT_EQ(head->center.y, 1.5f);
    EXPECT_EQ(head->size.y, 1.8f);
    // The hex colour ff0000 is read as red 1 and green 0.
    EXPECT_EQ(head->color.r, 1.0f);
    EXPECT_EQ(head->color.g, 0.0f);
    EXPECT_EQ(head->material, 1);

    // Crate has no fields block at all, so the values checked here are defaults: a box, 1 wide,
    // with material -1.
    const auto* crate = scene.FindObject("Crate")->GetComponent<Engine::MeshShape>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->shape, Engine::MeshKind::Box);
    EXPECT_EQ(crate->size.x, 1.0f);
    EXPECT_EQ(crate->material, -1) << "a shape draws its own colour unless it names a material";
}

TEST(MeshShapeDataErrors, NameTheObjectAndTheField) {
    // Each row breaks one field and leaves the rest alone. One negative extent is enough, as in 1,
    // -2, 1, and the material row uses -2 because -1 is itself valid and means the shape's own
    // colour. The unknown solid is tied to MeshShape.shape, whereas the two range checks name the
    // component and look for the field in the text.
    const DesignerDataFault faults[] = {
        {"unknown solid", R"({"scene": {"path": "S", "objects": [{"name": "Rock", "components": [
             {"type": "MeshShape", "fields": {"shape": "Torus"}}]}]}})",
         "Rock", "MeshShape.shape", "expected one of"},
        {"negative extent", R"({"scene": {"path": "S", "objects": [{"name": "Rock", "components": [
             {"type": "MeshShape", "fields": {"size": [1, -2, 1]}}]}]}})",
         "Rock", "MeshShape", "MeshShape.size"},
        {"material below -1", R"({"scene": {"path": "S", "objects": [{"name": "Rock", "components": [
             {"type": "MeshShape", "fields": {"material": -2}}]}]}})",
         "Rock", "MeshShape", "MeshShape.material"},
    };
    for (const DesignerDataFault& fault : faults) {
        ExpectDesignerDataFault({&Engine::RegisterVisualDataTypes}, "shapes.json", fault);
    }
}
