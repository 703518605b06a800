#include "UiFixture.h"

#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

// The real path: the front end feeds the mouse to the input system, the frame's input step
// hands the pointer to the UI.
TEST(EventSystemInput, MousePressFedToTheInputSystemReachesTheButton) {
    UiFixture fixture;
    Engine::Button* button = nullptr;
    fixture.Load([&](Engine::Scene& scene) {
        Engine::Canvas& canvas = UiFixture::AddCanvas(scene);
        button = &UiFixture::AddButton(canvas.Object(), "Play", {100, 100}, {200, 100});
    });
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });
    Engine::InputSystem& input = fixture.app.Service<Engine::InputSystem>();

    input.FeedPointer({150, 150}, true);
    fixture.Frames(1);
    EXPECT_TRUE(fixture.Events().IsPointerOverUI());
    input.FeedPointer({150, 150}, false);
    fixture.Frames(1);
    EXPECT_EQ(clicks, 1) << "press and release over the button";

    input.FeedPointer({500, 900}, true);
    fixture.Frames(1);
    EXPECT_FALSE(fixture.Events().IsPointerOverUI());
    input.FeedPointer({500, 900}, false);
    fixture.Frames(1);
    EXPECT_EQ(clicks, 1);
}
