#include "apps/shell/Letterbox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct ViewportCase {
    PixelSize framebuffer;
    Viewport expected;
};

TEST(Letterbox, FillsPortraitScreensFrom9By16To9By22AndBarsTheRest) {
    const ViewportCase cases[] = {
        {{720, 1280}, {0, 0, 720, 1280}},     // exactly 9:16
        {{1080, 2340}, {0, 0, 1080, 2340}},   // a 9:19.5 phone, edge to edge
        {{1080, 2520}, {0, 0, 1080, 2520}},   // 9:21
        {{1080, 2640}, {0, 0, 1080, 2640}},   // 9:22, the tallest filled
        {{1080, 2700}, {0, 30, 1080, 2640}},  // taller still: bars above and below
        {{1080, 1280}, {180, 0, 720, 1280}},  // too wide: bars left and right
        {{1536, 2048}, {192, 0, 1152, 2048}}, // a tablet in portrait keeps 9:16
        {{1920, 1080}, {656, 0, 608, 1080}},  // a landscape monitor, width rounded to nearest
        {{361, 640}, {0, 0, 360, 640}},       // one spare column stays on the right
        {{1, 1}, {0, 0, 1, 1}},               // never an empty viewport for a real framebuffer
        {{100, 10000}, {0, 4878, 100, 244}},
    };
    for (const ViewportCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.framebuffer.width) + " x " + std::to_string(c.framebuffer.height));
        const std::optional<Viewport> viewport = LetterboxViewport(c.framebuffer);
        ASSERT_TRUE(viewport.has_value());
        EXPECT_EQ(viewport->x, c.expected.x);
        EXPECT_EQ(viewport->y, c.expected.y);
        EXPECT_EQ(viewport->width, c.expected.width);
        EXPECT_EQ(viewport->height, c.expected.height);
    }
}

TEST(Letterbox, StaysInsideAndKeepsAPortraitShapeForEverySize) {
    for (int width = 1; width <= 2000; width += 37) {
        for (int height = 1; height <= 2000; height += 41) {
            const Viewport v = *LetterboxViewport({width, height});
            ASSERT_GE(v.x, 0);
            ASSERT_GE(v.y, 0);
            ASSERT_LE(v.x + v.width, width);
            ASSERT_LE(v.y + v.height, height);
            // One side fills the framebuffer; the bars on either side differ by a pixel at most.
            ASSERT_TRUE(v.width == width || v.height == height) << width << " x " << height;
            ASSERT_LE(std::abs((width - v.width - v.x) - v.x), 1);
            ASSERT_LE(std::abs((height - v.height - v.y) - v.y), 1);
            // From 9:16 to 9:22 to within the rounding of one side.
            if (v.height > 22 && v.width > 9) {
                ASSERT_LE(v.width * 16 - v.height * 9, 16) << width << " x " << height;
                ASSERT_GE(v.width * 22 - v.height * 9, -22) << width << " x " << height;
            }
        }
    }
}

TEST(Letterbox, InsetsCountInsideTheViewportOnlyWhereNoBarCoversThem) {
    struct Case {
        PixelSize framebuffer;
        Engine::Screen::Insets framebufferInsets;
        Engine::Screen::Insets expected;
    };
    const Case cases[] = {
        // A 9:19.5 phone: no bars, the notch and the home bar reach into the game as they are.
        {{1080, 2340}, {0, 0, 141, 102}, {0, 0, 141, 102}},
        // A phone taller than 9:22 (bars of 30 above and below): the bars take their share.
        {{1080, 2700}, {0, 0, 141, 20}, {0, 0, 111, 0}},
        // A landscape phone: the side insets fall in the bars beside the portrait area.
        {{2340, 1080}, {141, 141, 0, 63}, {0, 0, 0, 63}},
    };
    for (const Case& c : cases) {
        const Viewport viewport = *LetterboxViewport(c.framebuffer);
        const Engine::Screen::Insets inside = InsetsInside(viewport, c.framebuffer, c.framebufferInsets);
        EXPECT_FLOAT_EQ(inside.left, c.expected.left) << c.framebuffer.width << " x " << c.framebuffer.height;
        EXPECT_FLOAT_EQ(inside.right, c.expected.right) << c.framebuffer.width << " x " << c.framebuffer.height;
        EXPECT_FLOAT_EQ(inside.top, c.expected.top) << c.framebuffer.width << " x " << c.framebuffer.height;
        EXPECT_FLOAT_EQ(inside.bottom, c.expected.bottom) << c.framebuffer.width << " x " << c.framebuffer.height;
    }
}

TEST(Letterbox, HasNoViewportWithoutArea) {
    const PixelSize empty[] = {{0, 0}, {0, 100}, {100, 0}, {-5, 100}};
    for (const PixelSize size : empty) {
        EXPECT_FALSE(LetterboxViewport(size).has_value()) << size.width << " x " << size.height;
    }
}

TEST(Letterbox, WindowFitsNineTenthsOfTheWorkArea) {
    struct Case {
        PixelSize workArea;
        PixelSize expected;
    };
    const Case cases[] = {
        {{1920, 1080}, {546, 972}},  // height-bound landscape monitor
        {{1080, 1920}, {972, 1728}}, // a portrait monitor
        {{400, 3000}, {360, 640}},   // width-bound
        {{50, 50}, {90, 160}},       // never smaller than usable
    };
    for (const Case& c : cases) {
        const PixelSize size = PortraitWindowSize(c.workArea);
        EXPECT_EQ(size.width, c.expected.width) << c.workArea.width << " x " << c.workArea.height;
        EXPECT_EQ(size.height, c.expected.height) << c.workArea.width << " x " << c.workArea.height;
    }
}

TEST(Letterbox, WindowPointsBecomeViewportPixelsFromTheBottomLeft) {
    struct Case {
        double x, y;
        PixelSize window, framebuffer;
        Viewport viewport;
        Engine::Vector2 expected;
    };
    const Case cases[] = {
        {0, 0, {720, 1280}, {720, 1280}, {0, 0, 720, 1280}, {0, 1280}},        // top-left corner
        {720, 1280, {720, 1280}, {720, 1280}, {0, 0, 720, 1280}, {720, 0}},    // bottom-right
        {180, 320, {360, 640}, {720, 1280}, {0, 0, 720, 1280}, {360, 640}},    // twice as many pixels
        {140, 1280, {1000, 1280}, {1000, 1280}, {140, 0, 720, 1280}, {0, 0}},  // left bar's edge
        {500, 100, {720, 1800}, {720, 1800}, {0, 20, 720, 1760}, {500, 1680}}, // inside the top bar
    };
    for (const Case& c : cases) {
        const Engine::Vector2 point = WindowToViewport(c.x, c.y, c.window, c.framebuffer, c.viewport);
        EXPECT_FLOAT_EQ(point.x, c.expected.x) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(point.y, c.expected.y) << c.x << ", " << c.y;
    }
}

} // namespace
