#include "apps/gl/GlHeaders.h"
#include "apps/gl/OffscreenContext.h"
#include "apps/render/WorldRenderer.h"
#include "apps/render/WorldTarget.h"

#include "WorldSceneFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

std::array<int, 3> Read(int x, int y) {
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return {rgba[0], rgba[1], rgba[2]};
}

// The world drawn offscreen with a third of the pixels along each side, then stretched onto a
// viewport that leaves a bar on the left: the picture fills the viewport and nothing else, and the
// sky and a box keep their places as a straight drawing shows them.
TEST(WorldTargetGl, AScaledPictureFillsTheViewportWhereTheStraightOneWouldBe) {
    constexpr int Width = 360;
    constexpr int Height = 640;
    OffscreenContext context{Width, Height};
    WorldScene world;
    const Viewport viewport{40, 0, Width - 40, Height};
    world.app.GetScreen().SetSize(viewport.width, viewport.height);
    const Engine::Color sky{0.1f, 0.2f, 0.8f, 1};
    Engine::Scene& scene = world.Load([&](Engine::Scene& s) {
        AddCamera(s, {0, 0, -6}, {0, 0, 0}, sky);
        AddShape(s.CreateObject("Box"), Engine::MeshKind::Box, {2, 2, 2}, {1, 0, 0, 1});
    });
    WorldRenderer renderer;
    WorldTarget target;

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const Viewport offscreen = target.Begin(viewport.width / 3, viewport.height / 3);
    EXPECT_EQ(offscreen.width, viewport.width / 3);
    renderer.Draw(scene, offscreen);
    target.Present(viewport);

    const std::array<int, 3> bar = Read(10, Height / 2);
    EXPECT_EQ(bar[0] + bar[1] + bar[2], 0) << "the bar beside the viewport stays black";
    const std::array<int, 3> box = Read(viewport.x + viewport.width / 2, Height / 2);
    EXPECT_GT(box[0], 100);
    EXPECT_LT(box[1] + box[2], 30);
    const std::array<int, 3> top = Read(viewport.x + viewport.width / 2, Height - 3);
    EXPECT_NEAR(top[2], 204, 4) << "the sky reaches the viewport's top edge";
    const std::array<int, 3> right = Read(Width - 2, Height / 2);
    EXPECT_NEAR(right[2], 204, 4) << "and its right edge";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // A new size makes a new picture; the one before goes.
    renderer.Draw(scene, target.Begin(viewport.width, viewport.height));
    target.Present(viewport);
    EXPECT_GT(Read(viewport.x + viewport.width / 2, Height / 2)[0], 100);
    EXPECT_THROW(target.Begin(0, 10), std::invalid_argument);
}

} // namespace
