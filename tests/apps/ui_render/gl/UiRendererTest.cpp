/*
 * Renders UI scenes through OpenGL and checks the pixels read back. In the fixture, Build replaces
 * the scene and remembers the viewport; Draw then clears the window, lets the renderer draw and
 * copies the framebuffer into a Frame, which stays usable after later draws. Build has to come
 * first, since Draw dereferences the scene it made. Tests sample single points or count matching
 * pixels in a box, with y running upwards from the bottom in both canvas and framebuffer
 * coordinates.
 */
#include "apps/ui_render/UiRenderer.h"

#include "apps/gl/GlHeaders.h"
#include "apps/gl/OffscreenContext.h"
#include "engine/ui/UiFixture.h"

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

constexpr int WindowWidth = 720;
constexpr int WindowHeight = 1280;
constexpr std::uint8_t Background[3] = {20, 20, 30};

struct Pixel {
    int r, g, b;
    bool IsBackground() const {
        // Two steps of leeway per channel absorb rounding of the clear colour; a pixel further off
        // counts as ink.
        return std::abs(r - Background[0]) <= 2 && std::abs(g - Background[1]) <= 2 && std::abs(b - Background[2]) <= 2;
    }
    bool Near(int red, int green, int blue, int tolerance = 6) const {
        return std::abs(r - red) <= tolerance && std::abs(g - green) <= tolerance && std::abs(b - blue) <= tolerance;
    }
    // Wants strong red, medium green and little blue, so white fails on blue and the blue label of
    // the coin test fails on red.
    bool IsGold() const { return r > 190 && g > 120 && b < 90; }
};

// The window's pixels after drawing, bottom row first like the framebuffer.
class Frame {
public:
    Frame() : _pixels(static_cast<std::size_t>(WindowWidth) * WindowHeight * 4) {
        // Reads what the current context has drawn, so a Frame may only be made while that context
        // is current. Four bytes per pixel make each row 2880 bytes, a multiple of 4, so no row
        // padding upsets the indexing in At.
        glReadPixels(0, 0, WindowWidth, WindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    }
    Pixel At(int x, int y) const {
        // Pixel (1, 2) starts at byte (2 * 720 + 1) * 4 = 5764. x must be within 0 to 719 and y
        // within 0 to 1279.
        const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * WindowWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // How many pixels of the box [x0, x1) x [y0, y1) pass the test.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Pixel)>& test) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += test(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

private:
    std::vector<std::uint8_t> _pixels;
};

bool IsInk(Pixel p) { return !p.IsBackground(); }

// A hidden window, a renderer and a scene of UI built by the test, drawn over a plain background.
class UiRendererPixels : public ::testing::Test {
protected:
    UiRendererPixels() : _context(WindowWidth, WindowHeight) {}

    Engine::Scene& Build(const std::function<void(SceneObject& canvas)>& build, Viewport viewport = {}) {
        _viewport = viewport;
        // Replacing the fixture ends the previous scene, so component pointers taken from it must
        // not be used after another Build.
        _fixture = std::make_unique<UiFixture>(); // each case gets a scene of its own
        // The screen takes the viewport's size rather than the window's, so that the layout
        // matches the area the renderer draws into.
        _fixture->app.GetScreen().SetSize(viewport.width, viewport.height);
        return _fixture->Load([&](Engine::Scene& scene) { build(UiFixture::AddCanvas(scene).Object()); });
    }

    Frame Draw() {
        glViewport(0, 0, WindowWidth, WindowHeight);
        glClearColor(Background[0] / 255.0f, Background[1] / 255.0f, Background[2] / 255.0f, 1.0f);
        // Clears the whole window, not just the viewport, so the margins around a letterboxed
        // picture count as background.
        glClear(GL_COLOR_BUFFER_BIT);
        _renderer.Draw(_fixture->Active(), _viewport);
        glFinish();
        return Frame();
    }

    static Engine::Label& AddLabel(SceneObject& canvas, const std::string& text, Vector2 min, Vector2 size, Color color,
                                   float fontSize = 48.0f) {
        Engine::Label& label = UiFixture::AddRect(canvas, "Label", min, size).Object().AddComponent<Engine::Label>();
        label.text = text;
        label.color = color;
        label.fontSize = fontSize;
        return label;
    }

private:
    OffscreenContext _context; // first made, last gone
    // Made after the context and destroyed before it, so its GL work falls within the context's
    // life.
    UiRenderer _renderer;
    Viewport _viewport;
    std::unique_ptr<UiFixture> _fixture;
};

} // namespace

TEST_F(UiRendererPixels, ImageColourFillsItsRectangleInTheViewport) {
    struct Case {
        const char* what;
        Viewport viewport;
    };
    // The image is 200 x 100 canvas units at (100, 200); a 540 x 960 viewport shows it at 0.75.
    const Case cases[] = {
        {"whole window", {0, 0, 720, 1280}},
        {"letterboxed", {90, 160, 540, 960}},
    };
    for (const Case& c : cases) {
        Build(
            [](SceneObject& canvas) {
                UiFixture::AddPanel(canvas, "Red", {100, 200}, {200, 100}).color = {1.0f, 0.0f, 0.0f, 1.0f};
            },
            c.viewport);
        const Frame frame = Draw();
        const float scale = static_cast<float>(c.viewport.width) / 720.0f;
        const int x0 = c.viewport.x + static_cast<int>(100 * scale);
        const int y0 = c.viewport.y + static_cast<int>(200 * scale);
        const int x1 = c.viewport.x + static_cast<int>(300 * scale);
        const int y1 = c.viewport.y + static_cast<int>(300 * scale);
        // One pixel is trimmed from each side so that rounding at the edges does not matter.
        // Letterboxed, x runs from 165 to 315 and y from 310 to 385, which leaves 148 * 73 = 10804
        // pixels that must all be red.
        const int area = (x1 - x0 - 2) * (y1 - y0 - 2);
        EXPECT_EQ(frame.Count(x0 + 1, y0 + 1, x1 - 1, y1 - 1, [](Pixel p) { return p.Near(255, 0, 0); }), area)
            << c.what;
        EXPECT_TRUE(frame.At(x0 - 2, y0 + 10).IsBackground()) << c.what;
        EXPECT_TRUE(frame.At(x1 + 1, y0 + 10).IsBackground()) << c.what;
        EXPECT_TRUE(frame.At(x0 + 10, y0 - 2).IsBackground()) << c.what;
        EXPECT_TRUE(frame.At(x0 + 10, y1 + 1).IsBackground()) << c.what;
    }
}

TEST_F(UiRendererPixels, LabelInkStaysInsideItsRectangle) {
    Build([](SceneObject& canvas) { AddLabel(canvas, "Horde 42 gyp", {160, 600}, {400, 90}, {0.2f, 1.0f, 0.3f}); });
    const Frame frame = Draw();
    const auto green = [](Pixel p) { return p.g > 150 && p.r < 120 && p.b < 120; };
    EXPECT_GT(frame.Count(160, 600, 560, 690, green), 1500);
    // Ink counted over the whole window and again inside the label must give the same number; one
    // stray pixel makes them differ. The g, y and p in the text bring descenders into the check.
    const int everywhere = frame.Count(0, 0, WindowWidth, WindowHeight, IsInk);
    EXPECT_EQ(frame.Count(160, 600, 560, 690, IsInk), everywhere) << "ink outside the label's rectangle";
}

TEST_F(UiRendererPixels, CoinTagDrawsGoldInsideTheLine) {
    struct Case {
        const char* text;
        bool gold;
    };
    // The line without the tag is the control: it shows that the blue digits alone do not register
    // as gold.
    const Case cases[] = {{"<sprite name=coinChapter> 25", true}, {"25", false}};
    for (const Case& c : cases) {
        Build([&](SceneObject& canvas) { AddLabel(canvas, c.text, {160, 600}, {400, 80}, {0.3f, 0.5f, 1.0f}); });
        const Frame frame = Draw();
        const int gold = frame.Count(160, 600, 560, 680, [](Pixel p) { return p.IsGold(); });
        if (c.gold) {
            EXPECT_GT(gold, 600) << c.text;
        } else {
            EXPECT_EQ(gold, 0) << c.text;
        }
        // The label covers rows 600 to 679, so the bands below and above it must stay empty.
        EXPECT_EQ(frame.Count(0, 0, WindowWidth, 600, IsInk) + frame.Count(0, 680, WindowWidth, WindowHeight, IsInk), 0)
            << c.text << " spills out of its line";
    }
}

TEST_F(UiRendererPixels, ChineseTextDrawsItsCharactersNotBoxes) {
    const auto drawText = [&](const std::string& text) {
        Build([&](SceneObject& canvas) { AddLabel(canvas, text, {160, 600}, {400, 100}, Color::White(), 64.0f); });
        return Draw();
    };
    const Frame chinese = drawText("你赢了");
    const Frame boxes = drawText("\xEE\x80\x80\xEE\x80\x80\xEE\x80\x80");
    // Three characters about 64 pixels wide, centred at x = 360: each column has ink.
    for (const int left : {264, 328, 392}) {
        // The text is about 3 * 64 = 192 wide, so it starts at 360 - 96 = 264, with the next
        // columns at 328 and 392.
        EXPECT_GT(chinese.Count(left, 600, left + 64, 700, IsInk), 300) << "column at " << left;
    }
    int differing = 0;
    for (int y = 600; y < 700; ++y) {
        for (int x = 160; x < 560; ++x) {
            // A pixel differs when at least one channel is off by more than 40, so faint
            // differences do not count.
            differing += chinese.At(x, y).Near(boxes.At(x, y).r, boxes.At(x, y).g, boxes.At(x, y).b, 40) ? 0 : 1;
        }
    }
    EXPECT_GT(differing, 1000) << "the characters look like missing-glyph boxes";
}

TEST_F(UiRendererPixels, SliderFillCoversItsValue) {
    for (const float value : {0.25f, 0.5f, 0.8f}) {
        Engine::Slider* slider = nullptr;
        Build([&](SceneObject& canvas) {
            Engine::Image& back = UiFixture::AddPanel(canvas, "Bar", {160, 600}, {400, 40});
            back.color = {0.0f, 0.0f, 1.0f, 1.0f};
            slider = &back.Object().AddComponent<Engine::Slider>();
            Engine::RectTransform& fill = UiFixture::AddRect(back.Object(), "Fill", {0, 0}, {0, 0});
            fill.anchorMax = {1.0f, 1.0f};
            Engine::Image& fillImage = fill.Object().AddComponent<Engine::Image>();
            fillImage.color = {0.0f, 1.0f, 0.0f, 1.0f};
            slider->fillImage = &fillImage;
        });
        slider->SetValue(value);
        const Frame frame = Draw();
        // At 0.25 the edge is 160 + 100 = 260, so x = 258 is fill and x = 261 is bar. The count
        // below takes row 610 alone, which makes it the fill's width in pixels, here 100.
        const int edge = 160 + static_cast<int>(400 * value);
        EXPECT_TRUE(frame.At(162, 620).Near(0, 255, 0)) << value;
        EXPECT_TRUE(frame.At(edge - 2, 620).Near(0, 255, 0)) << value;
        EXPECT_TRUE(frame.At(edge + 1, 620).Near(0, 0, 255)) << value;
        EXPECT_EQ(frame.Count(160, 610, 560, 611, [](Pixel p) { return p.Near(0, 255, 0); }), edge - 160) << value;
    }
}

TEST_F(UiRendererPixels, ButtonTintAndDrawOrderShowOnScreen) {
    Build([](SceneObject& canvas) {
        Engine::Button& off = UiFixture::AddButton(canvas, "Off", {100, 100}, {200, 100});
        off.interactable = false;
        off.disabledColor = {0.5f, 0.5f, 0.5f, 1.0f};
        UiFixture::AddButton(canvas, "On", {400, 100}, {200, 100});
        // Later siblings cover earlier ones.
        UiFixture::AddPanel(canvas, "Under", {100, 400}, {200, 200}).color = {1.0f, 0.0f, 0.0f, 1.0f};
        UiFixture::AddPanel(canvas, "Over", {200, 500}, {200, 200}).color = {0.0f, 0.0f, 1.0f, 1.0f};
    });
    const Frame frame = Draw();
    EXPECT_TRUE(frame.At(150, 150).Near(128, 128, 128)) << "disabled tint";
    EXPECT_TRUE(frame.At(450, 150).Near(255, 255, 255)) << "normal tint";
    EXPECT_TRUE(frame.At(150, 450).Near(255, 0, 0));
    // The panels overlap from (200, 500) to (300, 600); this point lies there and has to show the
    // later one.
    EXPECT_TRUE(frame.At(250, 550).Near(0, 0, 255));
    EXPECT_TRUE(frame.At(350, 650).Near(0, 0, 255));
}

TEST_F(UiRendererPixels, SpritesDrawTheirShapesAndUnknownNamesAPlainRectangle) {
    Build([](SceneObject& canvas) {
        UiFixture::AddPanel(canvas, "Coin", {100, 100}, {200, 200}).sprite = "coin";
        Engine::Image& unknown = UiFixture::AddPanel(canvas, "Unknown", {400, 100}, {200, 200});
        unknown.sprite = "no_such_sprite";
        unknown.color = {1.0f, 0.0f, 1.0f, 1.0f};
        Engine::Image& button = UiFixture::AddPanel(canvas, "Wide", {40, 500}, {640, 120});
        button.sprite = "button";
    });
    const Frame frame = Draw();
    EXPECT_TRUE(frame.At(170, 200).IsGold());
    EXPECT_TRUE(frame.At(102, 102).IsBackground()) << "a round coin leaves its corners";
    // Points near two opposite corners show that the unknown sprite fills its whole rectangle, in
    // the image's own colour.
    EXPECT_TRUE(frame.At(401, 101).Near(255, 0, 255));
    EXPECT_TRUE(frame.At(598, 298).Near(255, 0, 255));
    // A stretched button keeps small round corners: its corner is clear, a bit inside is not.
    EXPECT_TRUE(frame.At(41, 501).IsBackground());
    // Twenty pixels in from the corner on both axes is already solid, which limits how large the
    // rounding can be.
    EXPECT_FALSE(frame.At(60, 520).IsBackground());
    EXPECT_FALSE(frame.At(41, 560).IsBackground()) << "the side is straight, not one big curve";
}
