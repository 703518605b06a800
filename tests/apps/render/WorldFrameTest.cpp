/*
 * Turns small scenes into render lists with CollectWorld and checks what lands in them, without
 * any GL context. Each test builds its scene through WorldScene::Load, lets the headless driver
 * run frames where an effect has to advance, then collects into a WorldFrame. The frame sorts
 * instances by MeshKind into an opaque and a translucent group, so a test finds a part by giving
 * it a kind of its own. Matrices are checked by sending local points through them, colours by
 * comparing their channels.
 */
#include "apps/render/WorldFrame.h"

#include "WorldSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::MeshKind;
using Engine::Vector3;

// Copies the instance's raw elements into a Matrix4, so the test reads them in the engine's own
// element order instead of assuming one.
Vector3 Apply(const ShapeInstance& instance, Vector3 local) {
    Engine::Matrix4 model;
    model.elements = instance.model;
    return model.MultiplyPoint(local);
}

// Uses EXPECT for each channel, so one wrong colour reports every channel that differs and the
// caller carries on.
void ExpectColor(const std::array<float, 4>& got, Engine::Color want) {
    EXPECT_FLOAT_EQ(got[0], want.r);
    EXPECT_FLOAT_EQ(got[1], want.g);
    EXPECT_FLOAT_EQ(got[2], want.b);
    EXPECT_FLOAT_EQ(got[3], want.a);
}

// A shape's matrix is its object's world transform through every parent, then its centre offset.
TEST(WorldFrame, ShapeMatrixComposesParentsAndCentre) {
    WorldScene world;
    Engine::SceneObject* child = nullptr;
    Engine::Scene& scene = world.Load([&](Engine::Scene& s) {
        Engine::SceneObject& parent = s.CreateObject("Parent");
        parent.GetTransform().SetLocalPosition({3, 0, 1});
        // A turn, a scale of 2 and an offset together make the order of composition visible:
        // combined the other way round, the points land elsewhere. In y, which the turn leaves
        // alone, the box's centre comes out at 2 * (1 - 0.3) = 1.4.
        parent.GetTransform().SetLocalRotation(Engine::Quaternion::Euler({0, 90, 0}));
        parent.GetTransform().SetLocalScale({2, 2, 2});
        child = &parent.CreateChild("Child");
        child->GetTransform().SetLocalPosition({0, 1, 0.5f});
        AddShape(*child, MeshKind::Box, {1, 1, 1}, {1, 0, 0, 1}).center = {0, -0.3f, 0};
    });
    WorldFrame frame;
    CollectWorld(scene, frame);
    const auto& boxes = frame.opaque[static_cast<std::size_t>(MeshKind::Box)];
    // Stops here when the shape is missing, because the loop reads boxes[0].
    ASSERT_EQ(boxes.size(), 1u);
    // The middle alone would prove only the translation; the corner also proves rotation and
    // scale. With a size of 1 on each side the mesh's points need nothing but the centre offset
    // added before the child's transform.
    for (const Vector3 local : {Vector3(0, 0, 0), Vector3(0.5f, 0.5f, -0.5f)}) {
        const Vector3 want = child->GetTransform().TransformPoint(local + Vector3(0, -0.3f, 0));
        const Vector3 got = Apply(boxes[0], local);
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
}

// Inactive objects (or inactive parents) and disabled shapes are skipped; translucent shapes are
// kept apart from solid ones.
TEST(WorldFrame, TakesOnlyShownShapesAndSeparatesTranslucentOnes) {
    WorldScene world;
    Engine::Scene& scene = world.Load([](Engine::Scene& s) {
        AddShape(s.CreateObject("Solid"), MeshKind::Sphere, {1, 1, 1}, {0, 1, 0, 1});
        // Differs from Solid only in its alpha of 0.5, so alpha alone decides which group it
        // joins.
        AddShape(s.CreateObject("Glass"), MeshKind::Sphere, {1, 1, 1}, {0, 1, 0, 0.5f});
        Engine::SceneObject& hidden = s.CreateObject("Hidden");
        // Only the parent is switched off. The child keeps its own active flag, so it is left out
        // only if the whole chain of parents is looked at.
        hidden.SetActive(false);
        AddShape(hidden.CreateChild("UnderHidden"), MeshKind::Sphere, {1, 1, 1}, {1, 1, 1, 1});
        AddShape(s.CreateObject("Off"), MeshKind::Sphere, {1, 1, 1}, {1, 1, 1, 1}).SetEnabled(false);
    });
    WorldFrame frame;
    CollectWorld(scene, frame);
    const auto sphere = static_cast<std::size_t>(MeshKind::Sphere);
    ASSERT_EQ(frame.opaque[sphere].size(), 1u);
    ASSERT_EQ(frame.translucent[sphere].size(), 1u);
    // Counts both groups and all kinds: one solid and one translucent make 2, so no hidden shape
    // slipped in under another kind.
    EXPECT_EQ(frame.ShapeCount(), 2u);
    ExpectColor(frame.opaque[sphere][0].color, {0, 1, 0, 1});
    ExpectColor(frame.translucent[sphere][0].color, {0, 1, 0, 0.5f});
}

// A material-indexed part takes the entry of the nearest renderer above it, a part with no
// material its own colour; an index the renderer lacks falls back to the part's colour. During a
// hit flash the indexed parts are white, and they return to their material once it is over.
TEST(WorldFrame, MaterialPartsFollowNearestRendererAndFlash) {
    // Four different colours, so a part that takes the wrong source shows which one it took.
    const Engine::Color skin{0.2f, 0.7f, 0.3f, 1};
    const Engine::Color gear{0.5f, 0.3f, 0.1f, 1};
    const Engine::Color own{0.9f, 0.1f, 0.1f, 1};
    const Engine::Color outer{0.1f, 0.1f, 0.9f, 1};
    WorldScene world;
    MonoEffectController* effect = nullptr;
    Engine::Scene& scene = world.Load([&](Engine::Scene& s) {
        Engine::SceneObject& creature = s.CreateObject("Creature");
        // The outer renderer has a single entry. Parts under Model must pass it over for the
        // nearer one, while Hat, which hangs directly on the creature, must use it.
        AddModel(creature, {outer});
        Engine::SceneObject& model = creature.CreateChild("Model");
        AddModel(model, {skin, gear});
        effect = model.GetComponent<MonoEffectController>();
        Engine::SceneObject& limb = model.CreateChild("Limb");
        // Each part has a different mesh kind, because colorOf below finds a part by its kind and
        // expects exactly one.
        AddShape(limb.CreateChild("Head"), MeshKind::Sphere, {1, 1, 1}, own, 0);
        AddShape(limb.CreateChild("Body"), MeshKind::Capsule, {1, 2, 1}, own, 1);
        AddShape(limb.CreateChild("Eye"), MeshKind::Box, {1, 1, 1}, own, -1);
        AddShape(limb.CreateChild("Extra"), MeshKind::Cylinder, {1, 1, 1}, own, 5);
        AddShape(creature.CreateChild("Hat"), MeshKind::Plane, {1, 1, 1}, own, 0);
    });
    world.driver.RunFrames(1);
    // Collects into a fresh frame on each call and returns the colour by value, since the frame is
    // gone on return. An empty group fails the EXPECT but does not stop the lambda, so it returns
    // zeros instead of reading group[0].
    const auto colorOf = [&](MeshKind kind) {
        WorldFrame frame;
        CollectWorld(scene, frame);
        const auto& group = frame.opaque[static_cast<std::size_t>(kind)];
        EXPECT_EQ(group.size(), 1u);
        return group.empty() ? std::array<float, 4>{} : group[0].color;
    };
    // `flashing` is the colour expected near the end of a hit. For Hat it equals `normal`, as the
    // effect belongs to Model's renderer and not to the creature's.
    struct Case {
        MeshKind kind;
        Engine::Color normal;
        Engine::Color flashing;
    };
    const Case cases[] = {
        {MeshKind::Sphere, skin, Engine::Color::White()},
        {MeshKind::Capsule, gear, Engine::Color::White()},
        {MeshKind::Box, own, own},
        {MeshKind::Cylinder, own, own},
        {MeshKind::Plane, outer, outer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ExpectColor(colorOf(c.kind), c.normal);
    }
    // The flash tints the renderer's own materials toward white; near its end they are almost there.
    effect->PerformDamageEffect();
    // Stops two frames of 1/60 s short of the end, when the flash still runs but is almost at its
    // peak. That is why the colours below get a tolerance of 0.05 and not an exact match.
    world.driver.RunSeconds(MonoEffectController::FlashDuration - 2.0f / 60.0f);
    ASSERT_TRUE(effect->DamageIsRunning());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const std::array<float, 4> got = colorOf(c.kind);
        EXPECT_NEAR(got[0], c.flashing.r, 0.05f);
        EXPECT_NEAR(got[1], c.flashing.g, 0.05f);
        EXPECT_NEAR(got[2], c.flashing.b, 0.05f);
    }
    // Runs a full duration more from a point close to the end, so the flash is well over and the
    // colours must match exactly again.
    world.driver.RunSeconds(MonoEffectController::FlashDuration + 0.1f);
    ASSERT_FALSE(effect->DamageIsRunning());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ExpectColor(colorOf(c.kind), c.normal);
    }
}

// The pop-in scales the creature's transform, and its parts shrink with it.
TEST(WorldFrame, PopInScalesTheParts) {
    WorldScene world;
    MonoEffectController* effect = nullptr;
    Engine::Scene& scene = world.Load([&](Engine::Scene& s) {
        Engine::SceneObject& model = s.CreateObject("Model");
        AddModel(model, {{1, 0, 0, 1}});
        effect = model.GetComponent<MonoEffectController>();
        AddShape(model.CreateChild("Body"), MeshKind::Box, {1, 1, 1}, {1, 1, 1, 1});
    });
    world.driver.RunFrames(1);
    effect->PerformAppear();
    // A single frame in, the scale has only begun to grow.
    world.driver.RunFrames(1);
    WorldFrame frame;
    CollectWorld(scene, frame);
    // This reference is still used after the second CollectWorld, which fills the same frame
    // again. Index 0 must then be the new instance; if the call appended, boxes[0] would keep the
    // small matrix and the last check would fail.
    const auto& boxes = frame.opaque[static_cast<std::size_t>(MeshKind::Box)];
    ASSERT_EQ(boxes.size(), 1u);
    // The model stands at the origin and the box has size 1, so the x of the moved point (1, 0, 0)
    // is the scale itself.
    const float growing = Apply(boxes[0], {1, 0, 0}).x;
    EXPECT_LT(growing, 0.9f);
    world.driver.RunSeconds(MonoEffectController::AppearDuration + 0.1f);
    CollectWorld(scene, frame);
    EXPECT_NEAR(Apply(boxes[0], {1, 0, 0}).x, 1.0f, 1e-4f);
}

} // namespace
