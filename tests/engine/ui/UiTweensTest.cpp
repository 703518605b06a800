/*
 * Runs the UI tweens on a label with an icon below it and checks the values after a number of
 * frames. FlyingText builds that scene and keeps plain pointers into it, which are good only while
 * the objects live.
 */
#include "UiFixture.h"

#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

using Engine::Color;
using Engine::Label;
using Engine::RectTransform;
using Engine::SceneObject;
namespace Tweens = Engine::Tweens;

namespace {

struct FlyingText {
    UiFixture fixture;
    Label* label = nullptr;
    Engine::Image* icon = nullptr;
    RectTransform* rect = nullptr;

    FlyingText() {
        // The build function runs within Load, so the pointers are set when the constructor
        // returns.
        fixture.Load([this](Engine::Scene& scene) {
            SceneObject& canvas = UiFixture::AddCanvas(scene).Object();
            rect = &canvas.CreateChild("Text").AddComponent<RectTransform>();
            label = &rect->Object().AddComponent<Label>();
            label->color = {0.2f, 0.4f, 0.6f, 1.0f};
            icon = &UiFixture::AddPanel(rect->Object(), "Icon", {0.0f, 0.0f}, {20.0f, 20.0f});
        });
    }
    Engine::TweenManager& Tweens() { return fixture.Active().Tweens(); }
};

} // namespace

TEST(UiTweens, FadeDrivesOnlyTheAlpha) {
    FlyingText ui;
    Tweens::Fade(ui.Tweens(), *ui.label, 0.0f, 0.5f);
    // 15 frames stop partway through the half second, and the 20 below carry the fade past its
    // end.
    ui.fixture.Frames(15);
    EXPECT_GT(ui.label->Alpha(), 0.0f);
    EXPECT_LT(ui.label->Alpha(), 1.0f);
    ui.label->color.r = 0.9f; // a colour change meanwhile survives the fade
    ui.fixture.Frames(20);
    EXPECT_EQ(ui.label->GetColor(), Color(0.9f, 0.4f, 0.6f, 0.0f));
}

TEST(UiTweens, ColourAndPositionsReachTheirTargets) {
    FlyingText ui;
    Tweens::ColorTo(ui.Tweens(), *ui.icon, Color(1.0f, 0.0f, 0.0f, 0.5f), 0.25f);
    Tweens::AnchorMoveX(ui.Tweens(), *ui.rect, 0.0f, 0.2f).From(-1000.0f);
    EXPECT_FLOAT_EQ(ui.rect->anchoredPosition.x, -1000.0f) << "a from start applies at once";
    const float startY = ui.rect->Position().y;
    // Runs alongside the x tween on the same element; each drives one axis, so both targets are
    // reached.
    Tweens::MoveScreenY(ui.Tweens(), *ui.rect, startY + 100.0f, 0.3f);
    ui.fixture.Frames(30);
    EXPECT_EQ(ui.icon->GetColor(), Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(ui.rect->anchoredPosition.x, 0.0f);
    EXPECT_NEAR(ui.rect->Position().y, startY + 100.0f, 1e-3f);

    Tweens::AnchorMove(ui.Tweens(), *ui.rect, {30.0f, -40.0f}, 0.1f);
    // The delay of 0.2 outlasts the 0.1 move, so y first goes to -40 and then to 5, while x keeps
    // its 30.
    Tweens::AnchorMoveY(ui.Tweens(), *ui.rect, 5.0f, 0.2f).SetDelay(0.2f);
    ui.fixture.Frames(40);
    EXPECT_EQ(ui.rect->anchoredPosition, Engine::Vector2(30.0f, 5.0f));
}

TEST(UiTweens, TweenDiesWithItsElement) {
    FlyingText ui;
    bool completed = false;
    Tweens::Fade(ui.Tweens(), *ui.icon, 0.0f, 0.5f).OnComplete([&completed] { completed = true; });
    ui.fixture.Frames(5);
    ui.fixture.Active().Destroy(ui.icon->Object());
    // Long enough for the fade to have finished had the icon lived, so a false completed means the
    // tween was dropped, not just still running.
    ui.fixture.Frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(ui.Tweens().Count(), 0u);
}
