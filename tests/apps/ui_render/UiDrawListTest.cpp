/*
 * Builds small UI scenes through UiFixture, turns them into a flat list of quads and checks the
 * list's order, rectangles, fills and colours. Order matters because it decides what covers what:
 * later quads lie over earlier ones. Pointers to components are captured while the scene loads and
 * used afterwards to press, set or compare, so the fixture has to outlive them. Where a test needs
 * to recognise a quad, the red channel of its colour serves as its name.
 */
#include "apps/ui_render/UiDrawList.h"

#include "engine/ui/UiFixture.h"

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/settings/MonoCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Color;
using Engine::SceneObject;
using UiRender::QuadFill;
using UiRender::UiQuad;

namespace {

struct Lister {
    UiRender::FontAtlas font;
    UiRender::SpriteAtlas sprites;
    // Relies on font and sprites being declared first, since members are initialised in that
    // order.
    UiRender::UiDrawList list{font, sprites};
};

// Quads are told apart by their colours in these tests.
std::vector<float> Reds(const std::vector<UiQuad>& quads) {
    std::vector<float> reds;
    for (const UiQuad& quad : quads) {
        reds.push_back(quad.color.r);
    }
    return reds;
}

// The red value is a tag that Reds reads back, so it should be unique within a scene. The image is
// returned by reference so that a caller can switch it off, change its alpha or use its object as
// the parent of the next one.
Engine::Image& Painted(SceneObject& parent, const std::string& name, float red) {
    Engine::Image& image = UiFixture::AddPanel(parent, name, {10, 10}, {50, 50});
    image.color = {red, 0.0f, 0.0f, 1.0f};
    return image;
}

} // namespace

TEST(UiDrawList, QuadsLieOnTheEnginesRectanglesAtAnyScreenSize) {
    // The third size, 900 x 1200, has another aspect ratio than the first two, so scaling by width
    // and by height would disagree there and the canvas match of 0.5 makes a difference.
    for (const Engine::Vector2 screen :
         {Engine::Vector2(720, 1280), Engine::Vector2(360, 640), Engine::Vector2(900, 1200)}) {
        UiFixture fixture;
        fixture.app.GetScreen().SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        std::vector<Engine::RectTransform*> rects;
        Engine::Scene& scene = fixture.Load([&](Engine::Scene& s) {
            Engine::Canvas& canvas = UiFixture::AddCanvas(s);
            canvas.matchWidthOrHeight = 0.5f;
            Engine::RectTransform& panel = UiFixture::AddRect(canvas.Object(), "Panel", {40, 80}, {400, 600});
            panel.Object().AddComponent<Engine::Image>();
            SceneObject& plain = panel.Object().CreateChild("Plain"); // no rectangle: passes its parent's through
            Engine::RectTransform& scaled = UiFixture::AddRect(plain, "Scaled", {20, 30}, {100, 50});
            scaled.Object().GetTransform().SetLocalScale({2.0f, 1.5f, 1.0f});
            scaled.Object().AddComponent<Engine::Image>();
            Engine::RectTransform& inner = UiFixture::AddRect(scaled.Object(), "Inner", {5, 5}, {30, 20});
            inner.anchorMin = {0.5f, 0.0f};
            inner.anchorMax = {1.0f, 1.0f};
            inner.Object().AddComponent<Engine::Image>();
            // Listed in hierarchy order, because the quads are compared with these by index below.
            // Plain is left out: it has neither a rectangle nor an image.
            rects = {&panel, &scaled, &inner};
        });
        const Lister lister;
        const std::vector<UiQuad> quads = lister.list.Build(scene);
        ASSERT_EQ(quads.size(), rects.size()) << screen.x;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(quads[i].rect, rects[i]->ScreenRect()) << rects[i]->Object().Name() << " at " << screen.x;
            EXPECT_EQ(quads[i].fill, QuadFill::Solid);
        }
    }
}

TEST(UiDrawList, DrawsRunningCanvasesByOrderAndSkipsWhatIsOff) {
    UiFixture fixture;
    Engine::Scene& scene = fixture.Load([&](Engine::Scene& s) {
        SceneObject& top = UiFixture::AddCanvas(s, "Top", 1).Object(); // first in the hierarchy, drawn last
        Painted(top, "OnTop", 0.9f);
        SceneObject& bottom = UiFixture::AddCanvas(s, "Bottom", 0).Object();
        Painted(bottom, "First", 0.1f);
        Painted(bottom, "Hidden", 0.15f).Object().SetActive(false);
        Painted(bottom, "Switched", 0.16f).SetEnabled(false);
        Painted(bottom, "Clear", 0.17f).color.a = 0.0f;
        SceneObject& second = Painted(bottom, "Second", 0.2f).Object();
        SceneObject& child = Painted(second, "Child", 0.3f).Object();
        Painted(child, "Grandchild", 0.4f);
        Painted(second, "Sibling", 0.5f);
        SceneObject& off = UiFixture::AddCanvas(s, "Off", 5).Object();
        Painted(off, "InOff", 0.7f);
        off.GetComponent<Engine::Canvas>()->SetEnabled(false);
        // A canvas inside another draws in its parent's order, not by its own sort order.
        SceneObject& nested = UiFixture::AddCanvas(s, "Nested", 9).Object();
        nested.SetParent(&bottom);
        Painted(nested, "InNested", 0.6f);
    });
    const Lister lister;
    // Depth-first, parent before children: Second 0.2, Child 0.3, Grandchild 0.4, then Sibling
    // 0.5. The nested canvas follows at 0.6 as the last child of Bottom; if its own order 9
    // counted, it would come after 0.9. Images that are inactive, disabled, fully transparent or
    // on a disabled canvas leave no quad.
    const std::vector<float> expected{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.9f};
    EXPECT_EQ(Reds(lister.list.Build(scene)), expected);
}

TEST(UiDrawList, ButtonsTintTheirTargetGraphics) {
    struct Case {
        const char* what;
        bool interactable;
        bool pressed;
        bool labelTarget;
        Color expected;
    };
    const Color own{0.5f, 1.0f, 1.0f, 1.0f};
    // The tint multiplies the graphic's own colour channel by channel. For pressed, own (0.5, 1,
    // 1, 1) times (0.7, 0.7, 0.7, 1) gives (0.35, 0.7, 0.7, 1); for disabled, alpha is halved too.
    const Case cases[] = {
        {"normal", true, false, false, {0.5f, 0.9f, 1.0f, 1.0f}},
        {"pressed", true, true, false, {0.35f, 0.7f, 0.7f, 1.0f}},
        {"disabled", false, false, false, {0.25f, 0.5f, 0.5f, 0.5f}},
        {"disabled label", false, false, true, {0.25f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        UiFixture fixture;
        Engine::Button* button = nullptr;
        Engine::Scene& scene = fixture.Load([&](Engine::Scene& s) {
            SceneObject& canvas = UiFixture::AddCanvas(s).Object();
            button = &UiFixture::AddButton(canvas, "Button", {100, 100}, {200, 100});
            button->normalColor = {1.0f, 0.9f, 1.0f, 1.0f};
            button->pressedColor = {0.7f, 0.7f, 0.7f, 1.0f};
            button->disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
            button->interactable = c.interactable;
            static_cast<Engine::Image*>(button->targetGraphic.Get())->color = own;
            if (c.labelTarget) {
                auto& label = UiFixture::AddRect(button->Object(), "Caption", {0, 0}, {200, 100})
                                  .Object()
                                  .AddComponent<Engine::Label>();
                label.text = "I";
                label.color = own;
                button->targetGraphic = &label;
                // With the background image off, the quads left are the label's, so the loop below
                // can expect one colour of them all.
                button->Object().GetComponent<Engine::Image>()->SetEnabled(false);
            }
        });
        if (c.pressed) {
            // The point lies inside the button, which spans 100 to 300 by 100 to 200. The press
            // comes before Build so that the list is made from the pressed state.
            fixture.Press({150, 150});
            ASSERT_TRUE(button->IsPressed()) << c.what;
        }
        const Lister lister;
        const std::vector<UiQuad> quads = lister.list.Build(scene);
        ASSERT_FALSE(quads.empty()) << c.what;
        for (const UiQuad& quad : quads) {
            EXPECT_NEAR(quad.color.r, c.expected.r, 1e-5f) << c.what;
            EXPECT_NEAR(quad.color.g, c.expected.g, 1e-5f) << c.what;
            EXPECT_NEAR(quad.color.b, c.expected.b, 1e-5f) << c.what;
            EXPECT_NEAR(quad.color.a, c.expected.a, 1e-5f) << c.what;
        }
    }
}

TEST(UiDrawList, DrawnCursorComesOverEveryCanvas) {
    UiFixture fixture;
    Engine::Scene& scene = fixture.Load([&](Engine::Scene& s) {
        SceneObject& low = UiFixture::AddCanvas(s, "Low", 0).Object();
        // As the first child of the lowest canvas, this image would come before both others by
        // hierarchy and sort order, yet with MonoCursor on its object it is expected last.
        Engine::Image& cursor = Painted(low, "Cursor", 0.8f);
        cursor.sprite = "cursor";
        cursor.Object().AddComponent<MonoCursor>();
        Painted(low, "Panel", 0.1f);
        Painted(UiFixture::AddCanvas(s, "High", 3).Object(), "Dialog", 0.2f);
    });
    const Lister lister;
    const std::vector<UiQuad> quads = lister.list.Build(scene);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(Reds(quads), (std::vector<float>{0.1f, 0.2f, 0.8f}));
    EXPECT_EQ(quads.back().fill, QuadFill::Sprite);
    EXPECT_EQ(quads.back().uvMin, lister.sprites.Find("cursor")->uvMin);
}

TEST(UiDrawList, SliderFillCoversItsValue) {
    for (const float value : {0.0f, 0.25f, 0.5f, 1.0f}) {
        UiFixture fixture;
        Engine::Slider* slider = nullptr;
        Engine::Scene& scene = fixture.Load([&](Engine::Scene& s) {
            SceneObject& canvas = UiFixture::AddCanvas(s).Object();
            Engine::RectTransform& bar = UiFixture::AddRect(canvas, "Bar", {100, 100}, {400, 40});
            slider = &bar.Object().AddComponent<Engine::Slider>();
            Engine::RectTransform& fill = UiFixture::AddRect(bar.Object(), "Fill", {0, 0}, {0, 0});
            // The fill has no size of its own, so its width within the bar comes from its anchors.
            fill.anchorMax = {1.0f, 1.0f};
            slider->fillImage = &fill.Object().AddComponent<Engine::Image>();
        });
        slider->SetValue(value);
        const Lister lister;
        const std::vector<UiQuad> quads = lister.list.Build(scene);
        // One quad is expected even at value 0, when the fill has zero width; the bar itself has
        // no image and adds none. At 0.25 the width is 400 * 0.25 = 100.
        ASSERT_EQ(quads.size(), 1u) << value;
        EXPECT_FLOAT_EQ(quads[0].rect.min.x, 100.0f) << value;
        EXPECT_FLOAT_EQ(quads[0].rect.Width(), 400.0f * value) << value;
    }
}

TEST(UiDrawList, SceneWithoutCanvasesDrawsNothing) {
    UiFixture fixture;
    // World has no canvas above or on it, so Build has nothing to start from and must return an
    // empty list.
    Engine::Scene& scene = fixture.Load([](Engine::Scene& s) { s.CreateObject("World"); });
    const Lister lister;
    EXPECT_TRUE(lister.list.Build(scene).empty());
}
