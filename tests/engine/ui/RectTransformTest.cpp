/*
 * Compares the screen rectangles computed for UI elements with values worked out by hand. Tests
 * set anchors, pivot, position and size on elements under a canvas, then read ScreenRect, often
 * again after changing the screen size, the insets or a scale. No frame is run between a change
 * and the reading, so the layout must follow the current fields whenever it is asked for. The
 * screen is 720 x 1280 until a test resizes it, which is also the canvas's reference size, so one
 * canvas unit is one pixel at first.
 */
#include "UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

using Engine::Rect;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

// Compares edge by edge with a tolerance of a thousandth of a pixel, since scaling and dividing
// floats leaves small errors. The context tells which case of a table failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& context) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << context;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << context;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << context;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << context;
}

Rect Halved(const Rect& r) { return {r.min * 0.5f, r.max * 0.5f}; }

} // namespace

TEST(RectTransform, AnchorsAndAnchoredPositionsPlaceTheRectangleAtBothScreenSizes) {
    struct Case {
        const char* name;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchoredPosition;
        // Added to the span between the anchors. It is the full size where the anchors meet and a
        // margin where they are apart: -40 on a stretch of 720 gives a width of 680.
        Vector2 sizeDelta;
        Rect expectedAt720; // on a 720 x 1280 screen
    };
    // Taking the last case: the anchors span 720 x 640 starting at (0, 640), so the size is 720 -
    // 100 = 620 by 640 - 40 = 600. The pivot lands at x = 0.25 * 720 + 10 = 190 and y = 1280 - 10
    // = 1270. The left edge is 190 - 0.25 * 620 = 35 and the bottom edge is 1270 - 600 = 670,
    // which gives the expected rectangle.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.0f, 0.0f},
         {200.0f, 100.0f},
         {{260.0f, 590.0f}, {460.0f, 690.0f}}},
        {"centred and moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-100.0f, 300.0f},
         {200.0f, 100.0f},
         {{160.0f, 890.0f}, {360.0f, 990.0f}}},
        {"top-right corner, pivot in its corner",
         {1.0f, 1.0f},
         {1.0f, 1.0f},
         {1.0f, 1.0f},
         {-20.0f, -20.0f},
         {100.0f, 50.0f},
         {{600.0f, 1210.0f}, {700.0f, 1260.0f}}},
        {"bottom-left corner, centred pivot",
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {0.5f, 0.5f},
         {80.0f, 60.0f},
         {160.0f, 120.0f},
         {{0.0f, 0.0f}, {160.0f, 120.0f}}},
        {"stretched along the bottom with margins",
         {0.0f, 0.0f},
         {1.0f, 0.0f},
         {0.5f, 0.0f},
         {0.0f, 30.0f},
         {-40.0f, 120.0f},
         {{20.0f, 30.0f}, {700.0f, 150.0f}}},
        {"stretched over the whole canvas",
         {0.0f, 0.0f},
         {1.0f, 1.0f},
         {0.5f, 0.5f},
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {{0.0f, 0.0f}, {720.0f, 1280.0f}}},
        {"top half, pivot off-centre",
         {0.0f, 0.5f},
         {1.0f, 1.0f},
         {0.25f, 1.0f},
         {10.0f, -10.0f},
         {-100.0f, -40.0f},
         {{35.0f, 670.0f}, {655.0f, 1270.0f}}},
    };
    for (const Case& c : cases) {
        UiFixture fixture;
        RectTransform* rect = nullptr;
        fixture.Load([&](Engine::Scene& scene) {
            SceneObject& canvas = UiFixture::AddCanvas(scene).Object();
            rect = &canvas.CreateChild("Element").AddComponent<RectTransform>();
            rect->anchorMin = c.anchorMin;
            rect->anchorMax = c.anchorMax;
            rect->pivot = c.pivot;
            rect->anchoredPosition = c.anchoredPosition;
            rect->sizeDelta = c.sizeDelta;
        });
        ExpectRect(rect->ScreenRect(), c.expectedAt720, std::string(c.name) + " at 720 x 1280");
        // The same element is measured again without being rebuilt, so a rectangle remembered from
        // the first size would fail here.
        fixture.app.GetScreen().SetSize(360, 640);
        ExpectRect(rect->ScreenRect(), Halved(c.expectedAt720), std::string(c.name) + " at 360 x 640");
    }
}

TEST(RectTransform, ChildrenAreLaidOutInTheirParentsRectangle) {
    UiFixture fixture;
    RectTransform* panel = nullptr;
    RectTransform* badge = nullptr;
    RectTransform* footer = nullptr;
    fixture.Load([&](Engine::Scene& scene) {
        SceneObject& canvas = UiFixture::AddCanvas(scene).Object();
        panel = &UiFixture::AddRect(canvas, "Panel", {100.0f, 200.0f}, {400.0f, 300.0f});
        // Top-right corner of the panel, hanging half outside it.
        badge = &panel->Object().CreateChild("Badge").AddComponent<RectTransform>();
        // The panel's top-right corner is at (500, 500). Both anchors meet there and the default
        // pivot is the centre, so a badge 40 wide reaches from 480 to 520.
        badge->anchorMin = badge->anchorMax = {1.0f, 1.0f};
        badge->sizeDelta = {40.0f, 40.0f};
        // A plain grouping object in between passes the panel's rectangle through.
        SceneObject& group = panel->Object().CreateChild("Group");
        // The group has no rectangle of its own. The footer is measured against the panel, 400
        // wide: 400 - 20 = 380 centred on x = 300 gives 110 to 490.
        footer = &group.CreateChild("Footer").AddComponent<RectTransform>();
        footer->anchorMin = {0.0f, 0.0f};
        footer->anchorMax = {1.0f, 0.0f};
        footer->pivot = {0.5f, 0.0f};
        footer->sizeDelta = {-20.0f, 50.0f};
    });
    ExpectRect(badge->ScreenRect(), {{480.0f, 480.0f}, {520.0f, 520.0f}}, "badge");
    ExpectRect(footer->ScreenRect(), {{110.0f, 200.0f}, {490.0f, 250.0f}}, "footer");
    fixture.app.GetScreen().SetSize(360, 640);
    ExpectRect(badge->ScreenRect(), {{240.0f, 240.0f}, {260.0f, 260.0f}}, "badge at half size");
    ExpectRect(footer->ScreenRect(), {{55.0f, 100.0f}, {245.0f, 125.0f}}, "footer at half size");
}

TEST(RectTransform, LocalScaleScalesTheElementAndItsChildrenAboutItsPivot) {
    UiFixture fixture;
    RectTransform* panel = nullptr;
    RectTransform* child = nullptr;
    fixture.Load([&](Engine::Scene& scene) {
        SceneObject& canvas = UiFixture::AddCanvas(scene).Object();
        panel = &canvas.CreateChild("Panel").AddComponent<RectTransform>(); // centred at (360, 640)
        panel->sizeDelta = {200.0f, 100.0f};
        child = &UiFixture::AddRect(panel->Object(), "Child", {10.0f, 10.0f}, {20.0f, 20.0f});
    });
    // The size becomes 100 x 200 around the fixed centre (360, 640). The child's offset scales
    // along with its size: x starts at 310 + 10 * 0.5 = 315 and is 10 wide, y starts at 540 + 10 *
    // 2 = 560 and is 40 high.
    panel->GetTransform().SetLocalScale({0.5f, 2.0f, 1.0f});
    ExpectRect(panel->ScreenRect(), {{310.0f, 540.0f}, {410.0f, 740.0f}}, "panel");
    ExpectRect(child->ScreenRect(), {{315.0f, 560.0f}, {325.0f, 600.0f}}, "child");
    EXPECT_EQ(child->Layout().scale, Vector2(0.5f, 2.0f));

    // A negative scale swaps the left and right edges. They have to be put back in order, because
    // code that tests whether a point lies between min and max would otherwise find nothing
    // inside.
    panel->GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    ExpectRect(panel->ScreenRect(), {{260.0f, 590.0f}, {460.0f, 690.0f}}, "a mirrored panel keeps min below max");
}

TEST(RectTransform, CanvasScaleMatchesWidthHeightOrBetween) {
    struct Case {
        float match;
        float expectedScale; // on a 1080 x 2340 screen for a 720 x 1280 reference
    };
    // Matching the width gives 1080 / 720 = 1.5 and matching the height 2340 / 1280, about 1.828.
    // Halfway is their geometric mean, about 1.656, and not the plain average of about 1.664; the
    // tolerance is tight enough to tell them apart.
    const Case cases[] = {{0.0f, 1.5f}, {1.0f, 2340.0f / 1280.0f}, {0.5f, std::sqrt(1.5f * 2340.0f / 1280.0f)}};
    for (const Case& c : cases) {
        UiFixture fixture;
        Engine::Canvas* canvas = nullptr;
        RectTransform* corner = nullptr;
        fixture.Load([&](Engine::Scene& scene) {
            canvas = &UiFixture::AddCanvas(scene);
            canvas->matchWidthOrHeight = c.match;
            corner = &UiFixture::AddRect(canvas->Object(), "Corner", {0.0f, 0.0f}, {100.0f, 100.0f});
        });
        fixture.app.GetScreen().SetSize(1080, 2340);
        const std::string context = "match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-4f) << context;
        // The canvas size is in units before scaling, so it shrinks as the scale grows: 1080 / 1.5
        // = 720 units when the width is matched.
        EXPECT_NEAR(canvas->Size().x, 1080.0f / c.expectedScale, 1e-2f) << context;
        ExpectRect(corner->ScreenRect(), {{0.0f, 0.0f}, {100.0f * c.expectedScale, 100.0f * c.expectedScale}}, context);
    }
}

// A phone's notch and home bar: elements anchored to the top and the bottom keep out of the insets,
// at the scale of the whole screen, and a press reaches them where they are drawn.
TEST(RectTransform, SafeInsetsMoveEdgeAnchoredElementsWithoutScalingThem) {
    UiFixture fixture;
    Engine::Canvas* canvas = nullptr;
    RectTransform* top = nullptr;
    RectTransform* bottom = nullptr;
    fixture.Load([&](Engine::Scene& scene) {
        canvas = &UiFixture::AddCanvas(scene);
        top = &UiFixture::AddRect(canvas->Object(), "Top", {-50.0f, -60.0f}, {100.0f, 60.0f});
        // Moving the anchors to the top centre keeps the offset, so the element now hangs 60 units
        // below the top edge and is centred on it.
        top->anchorMin = top->anchorMax = {0.5f, 1.0f};
        bottom = UiFixture::AddButton(canvas->Object(), "Bottom", {-50.0f, 0.0f}, {100.0f, 60.0f})
                     .Object()
                     .GetComponent<RectTransform>();
        bottom->anchorMin = bottom->anchorMax = {0.5f, 0.0f};
    });
    fixture.app.GetScreen().SetSize(1080, 2340);
    // The third value is the inset at the top and the fourth the one at the bottom. The top edge
    // moves down to 2340 - 141 = 2199, and the element is still 60 * 1.5 = 90 pixels high.
    fixture.app.GetScreen().SetSafeInsets({0.0f, 0.0f, 141.0f, 102.0f});
    EXPECT_NEAR(canvas->ScaleFactor(), 1.5f, 1e-5f) << "the UI keeps the reference width";
    ExpectRect(top->ScreenRect(), {{465.0f, 2340.0f - 141.0f - 90.0f}, {615.0f, 2340.0f - 141.0f}}, "top");
    ExpectRect(bottom->ScreenRect(), {{465.0f, 102.0f}, {615.0f, 192.0f}}, "bottom");
    const Engine::Button* button = bottom->Object().GetComponent<Engine::Button>();
    EXPECT_EQ(fixture.Events().ButtonAt({540.0f, 150.0f}), button);
    // Without the inset the button would cover y from 0 to 90 and catch this point, so drawing and
    // hit testing must use the same inset rectangle.
    EXPECT_EQ(fixture.Events().ButtonAt({540.0f, 60.0f}), nullptr) << "the home bar is not the button";

    // A negative inset counts as 0, and one that is too large stops at half of the screen, here
    // 2340 / 2 = 1170. The canvas rectangle therefore can't turn inside out.
    fixture.app.GetScreen().SetSafeInsets({-5.0f, 0.0f, 5000.0f, 0.0f});
    ExpectRect(canvas->Layout().rect, {{0.0f, 0.0f}, {1080.0f, 1170.0f}}, "insets cut back to the middle");
}

TEST(RectTransform, SetPositionPutsThePivotOnAScreenPoint) {
    UiFixture fixture;
    RectTransform* panel = nullptr;
    RectTransform* text = nullptr;
    Engine::Canvas* canvas = nullptr;
    fixture.Load([&](Engine::Scene& scene) {
        canvas = &UiFixture::AddCanvas(scene);
        panel = &UiFixture::AddRect(canvas->Object(), "Panel", {100.0f, 100.0f}, {300.0f, 300.0f});
        text = &UiFixture::AddRect(panel->Object(), "Text", {0.0f, 0.0f}, {50.0f, 20.0f});
        text->pivot = {0.5f, 0.5f};
    });
    panel->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The target is in screen pixels while the panel doubles its children, so the stored offset
    // has to be divided by the panel's scale: 100 pixels on screen are 50 units inside the panel.
    text->SetPosition({400.0f, 700.0f});
    EXPECT_NEAR(text->Position().x, 400.0f, 1e-3f);
    EXPECT_NEAR(text->Position().y, 700.0f, 1e-3f);
    // The centre equals the position only because the pivot was set to the middle; the width is 50
    // * 2 = 100.
    EXPECT_NEAR(text->ScreenRect().Center().x, 400.0f, 1e-3f);
    EXPECT_NEAR(text->ScreenRect().Width(), 100.0f, 1e-3f) << "the size is untouched, scaled by the panel";

    // A centred element on an unscaled canvas sits at the screen point measured from the centre.
    RectTransform& centred = canvas->Object().CreateChild("Centred").AddComponent<RectTransform>();
    // The offset is (170, -550) from the screen centre (360, 640), which leads back to (530, 90).
    centred.anchoredPosition = {530.0f - 360.0f, 90.0f - 640.0f};
    EXPECT_NEAR(centred.Position().x, 530.0f, 1e-3f);
    EXPECT_NEAR(centred.Position().y, 90.0f, 1e-3f);
}

TEST(RectTransform, ElementOutsideACanvasAndCrossedAnchorsAreErrors) {
    UiFixture fixture;
    RectTransform* loose = nullptr;
    RectTransform* crossed = nullptr;
    fixture.Load([&](Engine::Scene& scene) {
        // Neither the object nor its parent has a canvas, so there is nothing to measure against.
        // Loading still succeeds, and the error comes only when the rectangle is asked for.
        loose = &scene.CreateObject("Loose").CreateChild("Tip").AddComponent<RectTransform>();
        SceneObject& canvas = UiFixture::AddCanvas(scene).Object();
        crossed = &canvas.CreateChild("Crossed").AddComponent<RectTransform>();
        // Only x is crossed, 0.8 against 0.2, while y is in order. One bad axis has to be enough
        // for the error.
        crossed->anchorMin = {0.8f, 0.0f};
        crossed->anchorMax = {0.2f, 1.0f};
    });
    EXPECT_EQ(loose->FindCanvas(), nullptr);
    try {
        (void)loose->ScreenRect();
        ADD_FAILURE() << "a rectangle outside any canvas was computed";
    } catch (const std::logic_error& error) {
        // The message must carry the path of the object, so that the faulty element can be found
        // in a large scene.
        EXPECT_NE(std::string(error.what()).find("Loose/Tip"), std::string::npos) << error.what();
    }
    try {
        (void)crossed->ScreenRect();
        ADD_FAILURE() << "crossed anchors were accepted";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Canvas/Crossed"), std::string::npos) << message;
        EXPECT_NE(message.find("anchorMin"), std::string::npos) << message;
    }
    Engine::Canvas& canvas = *crossed->FindCanvas();
    canvas.referenceResolution = {0.0f, 1280.0f};
    EXPECT_THROW((void)canvas.ScaleFactor(), std::invalid_argument);
    // The valid resolution is put back first, so the next error can only come from the match
    // value, which lies outside 0..1.
    canvas.referenceResolution = {720.0f, 1280.0f};
    canvas.matchWidthOrHeight = 1.5f;
    EXPECT_THROW((void)canvas.ScaleFactor(), std::invalid_argument);
}
