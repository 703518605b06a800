/*
 * Draws scenes with WorldRenderer into an offscreen GL context and reads single pixels back. The
 * fixture owns the context, a scene and the renderer; a test loads its scene, calls Draw, then
 * asks At for the pixel where the camera projects a world point. Expected colours of upward faces
 * come from WorldLighting::Lit, so lighting is compared with the same formula and not with fixed
 * numbers. Screen and context must have the same size, or projected points and pixels no longer
 * agree.
 */
#include "apps/gl/GlHeaders.h"
#include "apps/gl/OffscreenContext.h"
#include "apps/render/WorldLighting.h"
#include "apps/render/WorldRenderer.h"

#include "WorldSceneFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>

namespace {

using Engine::MeshKind;
using Engine::Vector3;

// Channels run from 0 to 255 and are kept as ints, which print as numbers where unsigned char
// would print as characters. Alpha is left out.
struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

// Lets the failure messages below show the whole pixel.
std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// Rounds to the nearest step instead of cutting off: 0.6 becomes 153 and 0.2 becomes 51. Nothing
// is clamped, so channels have to lie between 0 and 1.
Pixel Expected(Engine::Color color) {
    const auto channel = [](float value) { return static_cast<int>(std::lround(value * 255.0f)); };
    return {channel(color.r), channel(color.g), channel(color.b)};
}

// Allows 3 steps of 255 per channel for rounding on the way through the shader and the
// framebuffer. The channels are tested in one EXPECT, so a miss gives one message with both
// colours.
void ExpectNear(Pixel got, Pixel want) {
    constexpr int Tolerance = 3;
    EXPECT_TRUE(std::abs(got.r - want.r) <= Tolerance && std::abs(got.g - want.g) <= Tolerance &&
                std::abs(got.b - want.b) <= Tolerance)
        << "got " << got << ", want " << want;
}

// The normal of an unrotated plane's visible side, handed to WorldLighting::Lit for the expected
// ground colours.
const Vector3 Up(0, 1, 0);

class WorldRendererGl : public ::testing::Test {
protected:
    static constexpr int Width = 360;
    static constexpr int Height = 640;

    // Gives the camera the context's size, so WorldToScreenPoint answers in the same pixels that
    // Read takes.
    void SetUp() override { world.app.GetScreen().SetSize(Width, Height); }

    // Counts from the bottom-left corner, as glReadPixels does, and reads from what was drawn
    // last.
    Pixel Read(int x, int y) const {
        std::array<unsigned char, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return {rgba[0], rgba[1], rgba[2]};
    }
    // The pixel where the main camera projects `point`.
    Pixel At(Engine::Camera& camera, Vector3 point) const {
        // The screen point goes to Read without a flip, as both count y upwards; the cast cuts it
        // down to the pixel that contains it. A point outside the screen fails the check, as its
        // pixel would say nothing.
        const Vector3 screen = camera.WorldToScreenPoint(point);
        EXPECT_TRUE(screen.x >= 0 && screen.x < Width && screen.y >= 0 && screen.y < Height) << "off screen";
        return Read(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    void Draw(Engine::Scene& scene) { renderer.Draw(scene, {0, 0, Width, Height}); }

    // Declared first, so the context exists before the renderer is built and outlives it: members
    // are destroyed in reverse order.
    OffscreenContext context{Width, Height};
    WorldScene world;
    WorldRenderer renderer;
};

// Solids land where the camera's projection puts them, lit by the sun; the sky keeps the
// camera's background.
TEST_F(WorldRendererGl, ShapesAppearWhereTheCameraProjectsThem) {
    const Engine::Color sky{0.1f, 0.2f, 0.3f, 1};
    const Engine::Color ground{0.2f, 0.6f, 0.2f, 1};
    Engine::Camera* camera = nullptr;
    Engine::Scene& scene = world.Load([&](Engine::Scene& s) {
        camera = &AddCamera(s, {0, 6, -8}, {0, 0, 0}, sky);
        AddShape(s.CreateObject("Ground"), MeshKind::Plane, {20, 1, 20}, ground);
        Engine::SceneObject& box = s.CreateObject("Box");
        box.GetTransform().SetLocalPosition({-1.5f, 0.5f, 0});
        AddShape(box, MeshKind::Box, {1, 1, 1}, {1, 0, 0, 1});
        Engine::SceneObject& ball = s.CreateObject("Ball");
        ball.GetTransform().SetLocalPosition({1.5f, 0.5f, 0});
        AddShape(ball, MeshKind::Sphere, {1, 1, 1}, {0, 0, 1, 1});
    });
    Draw(scene);
    const Pixel box = At(*camera, {-1.5f, 0.5f, 0});
    // Which shade the visible face gets depends on its angle to the sun, so the test asks only for
    // clear red with almost nothing in the other channels.
    EXPECT_GT(box.r, 100);
    EXPECT_LT(box.g + box.b, 10) << box;
    const Pixel ball = At(*camera, {1.5f, 0.5f, 0});
    EXPECT_GT(ball.b, 100);
    EXPECT_LT(ball.r + ball.g, 10) << ball;
    // Either side of the box, the ground shows: the box is drawn no wider than it is.
    ExpectNear(At(*camera, {-2.3f, 0, -0.6f}), Expected(WorldLighting::Lit(ground, Up)));
    // The box spans x from -2 to -1 and its front is at z = -0.5. The two points lie 0.3 outside
    // either side and just before the front.
    ExpectNear(At(*camera, {-0.7f, 0, -0.6f}), Expected(WorldLighting::Lit(ground, Up)));
    // Rows count from the bottom, so Height - 2 is close to the top edge, above the far end of the
    // ground.
    ExpectNear(Read(Width / 2, Height - 2), Expected(sky));
}

// Only the front of a face is drawn: a plane faces up, so from below it is not there.
TEST_F(WorldRendererGl, PlanesShowOnlyTheirUpperSide) {
    struct Case {
        const char* name;
        Vector3 eye;
        bool seen;
    };
    const Case cases[] = {{"above", {0, 5, -3}, true}, {"below", {0, -5, -3}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads into an application of its own. SetUp sized only the fixture's screen,
        // so this one has to be sized as well before the camera projects.
        WorldScene local;
        local.app.GetScreen().SetSize(Width, Height);
        const Engine::Color sky{0.1f, 0.2f, 0.3f, 1};
        const Engine::Color plane{0.9f, 0.8f, 0.1f, 1};
        Engine::Camera* camera = nullptr;
        Engine::Scene& scene = local.Load([&](Engine::Scene& s) {
            camera = &AddCamera(s, c.eye, {0, 0, 0}, sky);
            AddShape(s.CreateObject("Plane"), MeshKind::Plane, {4, 1, 4}, plane);
        });
        Draw(scene);
        // From below, the plane's face is turned away and the background must show through at the
        // very same point.
        ExpectNear(At(*camera, {0, 0, 0}), Expected(c.seen ? WorldLighting::Lit(plane, Up) : sky));
    }
}

// A part with a material index takes the colour of its renderer's material, turns white while a
// hit flashes and takes its colour back after.
TEST_F(WorldRendererGl, MaterialPartsFlashWhite) {
    const Engine::Color skin{0.2f, 0.7f, 0.3f, 1};
    Engine::Camera* camera = nullptr;
    MonoEffectController* effect = nullptr;
    Engine::Scene& scene = world.Load([&](Engine::Scene& s) {
        camera = &AddCamera(s, {0, 5, -3}, {0, 0, 0});
        Engine::SceneObject& model = s.CreateObject("Model");
        AddModel(model, {skin});
        effect = model.GetComponent<MonoEffectController>();
        // The part's own colour is red and its index is 0, so a renderer that ignored the material
        // would show red instead of `skin`.
        AddShape(model.CreateChild("Back"), MeshKind::Plane, {3, 1, 3}, {1, 0, 0, 1}, 0);
    });
    world.driver.RunFrames(1);
    Draw(scene);
    ExpectNear(At(*camera, {0, 0, 0}), Expected(WorldLighting::Lit(skin, Up)));
    effect->PerformDamageEffect();
    world.driver.RunSeconds(MonoEffectController::FlashDuration - 1.0f / 60.0f); // nearly white by now
    Draw(scene);
    // One frame before the end the tint is close enough to white to pass within ExpectNear's 3
    // steps.
    ExpectNear(At(*camera, {0, 0, 0}), Expected(WorldLighting::Lit(Engine::Color::White(), Up)));
    world.driver.RunSeconds(MonoEffectController::FlashDuration + 0.1f);
    Draw(scene);
    ExpectNear(At(*camera, {0, 0, 0}), Expected(WorldLighting::Lit(skin, Up)));
}

// Objects that are not active in the hierarchy, and disabled shapes, are not drawn.
TEST_F(WorldRendererGl, HiddenObjectsAreNotDrawn) {
    const Engine::Color sky{0.1f, 0.2f, 0.3f, 1};
    const Engine::Color plane{0.9f, 0.8f, 0.1f, 1};
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* parent = nullptr;
    Engine::MeshShape* side = nullptr;
    Engine::Scene& scene = world.Load([&](Engine::Scene& s) {
        camera = &AddCamera(s, {0, 5, -3}, {0, 0, 0}, sky);
        parent = &s.CreateObject("Parent");
        parent->SetActive(false);
        AddShape(parent->CreateChild("Plane"), MeshKind::Plane, {1.5f, 1, 1.5f}, plane);
        Engine::SceneObject& other = s.CreateObject("Side");
        // The first plane covers x from -0.75 to 0.75 and this one 0.8 to 1.8, so each sampled
        // pixel can be covered by one plane only.
        other.GetTransform().SetLocalPosition({1.3f, 0, 0});
        side = &AddShape(other, MeshKind::Plane, {1, 1, 1}, plane);
        side->SetEnabled(false);
    });
    Draw(scene);
    ExpectNear(At(*camera, {0, 0, 0}), Expected(sky));
    ExpectNear(At(*camera, {1.3f, 0, 0}), Expected(sky));
    // No frame is run between the two drawings: switching the object and the shape on must be
    // enough for the next Draw to show them.
    parent->SetActive(true);
    side->SetEnabled(true);
    Draw(scene);
    ExpectNear(At(*camera, {0, 0, 0}), Expected(WorldLighting::Lit(plane, Up)));
    ExpectNear(At(*camera, {1.3f, 0, 0}), Expected(WorldLighting::Lit(plane, Up)));
}

// However many shapes there are, each mesh kind in each pass costs one draw call.
TEST_F(WorldRendererGl, ShapesOfAKindShareOneDrawCall) {
    struct Case {
        int copies;
        int drawCalls;
    };
    // One copy adds a box and a sphere to the opaque pass and a cylinder to the translucent one,
    // which makes 3 calls. More copies must not raise that, and an empty scene must cost none.
    const Case cases[] = {{0, 0}, {1, 3}, {40, 3}, {500, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        WorldScene local;
        Engine::Scene& scene = local.Load([&](Engine::Scene& s) {
            AddCamera(s, {0, 10, -10}, {0, 0, 0});
            for (int i = 0; i < c.copies; ++i) {
                Engine::SceneObject& object = s.CreateObject("Copy");
                // Lays the copies out in rows of 20: copy 45 stands at x = 5 - 10 = -5 and z = 2.
                object.GetTransform().SetLocalPosition(
                    {static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20)});
                AddShape(object, MeshKind::Box, {0.4f, 0.4f, 0.4f}, {1, 0, 0, 1});
                AddShape(object, MeshKind::Sphere, {0.3f, 0.3f, 0.3f}, {0, 1, 0, 1});
                // An alpha of 0.5 puts the cylinders into the translucent pass.
                AddShape(object, MeshKind::Cylinder, {0.5f, 0.1f, 0.5f}, {0, 0, 1, 0.5f});
            }
        });
        Draw(scene);
        EXPECT_EQ(renderer.LastDrawCalls(), c.drawCalls);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Without a main camera the viewport is only cleared.
TEST_F(WorldRendererGl, NoCameraClearsToBlack) {
    Engine::Scene& scene = world.Load([](Engine::Scene& s) {
        // Large and white, so it would be hard to miss at the middle pixel if it were drawn after
        // all.
        AddShape(s.CreateObject("Box"), MeshKind::Box, {5, 5, 5}, {1, 1, 1, 1});
    });
    Draw(scene);
    EXPECT_EQ(renderer.LastDrawCalls(), 0);
    ExpectNear(Read(Width / 2, Height / 2), {0, 0, 0});
}

} // namespace
