/*
 * Checks the flying refund text from the call that launches it to its return to the pool.
 * CreateFlyingText adds the amount to the service's energy, takes a text from the pool and places
 * it on the canvas over a world point; running the driver then moves and fades it. A flight lasts
 * 1.8 seconds, so the tests run the driver for less to look at it midway and for more to see it
 * land. Dispose ends flights early and leaves their texts out of the pool.
 */
#include "EnergyFixture.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

class EnergyViewTest : public EnergyFixture {
protected:
    void SetUp() override {
        LoadScene();
        MakeServices(10);
    }

    std::vector<MonoEnergyText*> Flying() const { return scene->FindComponents<MonoEnergyText>(); }
    void ExpectColor(Engine::Color actual, Engine::Color expected) {
        EXPECT_FLOAT_EQ(actual.r, expected.r);
        EXPECT_FLOAT_EQ(actual.g, expected.g);
        EXPECT_FLOAT_EQ(actual.b, expected.b);
        EXPECT_FLOAT_EQ(actual.a, expected.a);
    }
};

TEST_F(EnergyViewTest, RefundOneBelowTheMaximumFillsUpAndReadsPlusTwo) {
    // The refund gives 9 + 2 = 11, which the service clamps to 10. The text still names the refund
    // of 2, not the 1 that was gained.
    energy->SetEnergy(9);
    view->CreateFlyingText({1.0f, 2.0f, 0.0f}, 2);
    EXPECT_EQ(energy->Energy(), 10);
    EXPECT_EQ(label->text, "10 / 10");
    const std::vector<MonoEnergyText*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying.front()->label->text, "+2");
    EXPECT_EQ(flying.front()->Object().Parent(), &canvas->Object());
    EXPECT_EQ(flying.front()->Object().SiblingIndex(), 0u) << "drawn behind the canvas's other elements";
    EXPECT_EQ(view->TextsInFlight(), 1u);
}

TEST_F(EnergyViewTest, RefundAtFullEnergyShowsItsTextButAddsNothing) {
    view->CreateFlyingText({}, 5);
    EXPECT_EQ(energy->Energy(), 10);
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_EQ(Flying().front()->label->text, "+5");
}

TEST_F(EnergyViewTest, TextStartsAtTheWorldPointsPlaceOnTheScreen) {
    const Engine::Vector3 world{2.0f, -1.5f, 0.0f};
    view->CreateFlyingText(world, 2);
    const Engine::Vector3 expected = MainCamera().WorldToScreenPoint(world);
    const MonoEnergyText& text = *Flying().front();
    // The anchored position counts from the screen's centre and the screen point from its corner.
    // The 360 and 640 taken off below are half of the 720 by 1280 reference size.
    const Engine::Vector2 anchored = RectOf(text).anchoredPosition;
    // On a screen the size of the canvas's reference, canvas units are pixels.
    EXPECT_NEAR(anchored.x, expected.x - 360.0f, 1e-3f);
    EXPECT_NEAR(anchored.y, expected.y - 640.0f, 1e-3f);
    // Position() is in screen pixels, so it is compared with the camera's point without any
    // offset.
    EXPECT_NEAR(RectOf(text).Position().x, expected.x, 1e-3f);
    EXPECT_NEAR(RectOf(text).Position().y, expected.y, 1e-3f);
    EXPECT_FLOAT_EQ(text.GetTransform().LocalScale().x, 1.0f);
}

TEST_F(EnergyViewTest, RisesAHundredPixelsAndFadesThenGoesBackToThePoolWithItsColours) {
    view->CreateFlyingText({}, 2);
    MonoEnergyText& text = *Flying().front();
    // Taken before the driver runs, so that the later heights are measured from the launch point.
    const float startY = RectOf(text).Position().y;

    fixture.driver.RunSeconds(0.75f);
    EXPECT_GT(text.label->Alpha(), 0.0f);
    EXPECT_LT(text.label->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(text.icon->Alpha(), text.label->Alpha()) << "label and icon fade together";
    EXPECT_GT(RectOf(text).Position().y, startY);

    fixture.driver.RunSeconds(1.0f); // 1.75 s: faded out, still rising
    EXPECT_FLOAT_EQ(text.label->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(text.icon->Alpha(), 0.0f);
    EXPECT_TRUE(text.Object().ActiveSelf());
    EXPECT_LT(RectOf(text).Position().y, startY + EnergyView::RiseHeight);
    // The fade ends before the rise does, so an invisible text is still in flight and must not be
    // free for reuse yet.
    EXPECT_EQ(pool->CountInactive(), 0u);

    fixture.driver.RunSeconds(0.1f); // past 1.8 s
    // The reference stays valid after landing, because the pool only deactivates the instance and
    // keeps it.
    EXPECT_FALSE(text.Object().ActiveSelf());
    EXPECT_NEAR(RectOf(text).Position().y, startY + EnergyView::RiseHeight, 1e-3f);
    // The colours come back on landing, not at the next launch: at 1.75 s both alphas were 0, and
    // here they are full again while the text is inactive.
    ExpectColor(text.label->GetColor(), LabelColor);
    ExpectColor(text.icon->GetColor(), Engine::Color::White());
    EXPECT_EQ(pool->CountInactive(), 1u);
    EXPECT_EQ(view->TextsInFlight(), 0u);
}

TEST_F(EnergyViewTest, ABackingPlateFadesWithTheTextAndLandsWithItsOwnColour) {
    const Engine::Color plate{0.0f, 0.0f, 0.0f, 0.6f};
    // Nothing has been launched yet, so true is passed to find the instance waiting inactive in
    // the pool. The plate is added to that instance, and the check after the launch makes sure it
    // is the one that flies.
    const std::vector<MonoEnergyText*> pooled = scene->FindComponents<MonoEnergyText>(true);
    ASSERT_EQ(pooled.size(), 1u);
    Engine::Image& backing = pooled.front()->Object().AddComponent<Engine::Image>();
    backing.color = plate;
    pooled.front()->backing = &backing;

    view->CreateFlyingText({}, 2);
    ASSERT_EQ(Flying().front(), pooled.front());
    fixture.driver.RunSeconds(0.75f);
    // The fade scales the plate's own alpha. When the label is at 0.5 the plate is at 0.3, and 0.3
    // / 0.6 gives 0.5 again.
    EXPECT_NEAR(backing.Alpha() / plate.a, pooled.front()->label->Alpha(), 1e-3f)
        << "the plate fades from its own alpha as the label does from full";
    EXPECT_LT(backing.Alpha(), plate.a);
    // Brings the total to 1.85 s, past the end of the flight.
    fixture.driver.RunSeconds(1.1f);
    EXPECT_FALSE(pooled.front()->Object().ActiveSelf());
    ExpectColor(backing.GetColor(), plate);
}

TEST_F(EnergyViewTest, ReusedTextStartsFullyVisible) {
    view->CreateFlyingText({}, 2);
    MonoEnergyText* first = Flying().front();
    fixture.driver.RunSeconds(1.9f);
    view->CreateFlyingText({}, 2);
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_EQ(Flying().front(), first) << "the landed text is reused";
    EXPECT_EQ(pool->CountAll(), 1u);
    // One frame barely starts the fade, so the alphas stay above 0.9. A text reused with the alpha
    // of 0 it had at the end of its last flight would fail here.
    fixture.Frames(1);
    EXPECT_GT(first->label->Alpha(), 0.9f);
    EXPECT_GT(first->icon->Alpha(), 0.9f);
}

TEST_F(EnergyViewTest, TwoDeathsInOneFrameGiveTwoTextsAndFourEnergy) {
    energy->SetEnergy(5);
    view->CreateFlyingText({-1.0f, 0.0f, 0.0f}, 2);
    view->CreateFlyingText({1.0f, 0.0f, 0.0f}, 2);
    // Both refunds count in full: 5 + 2 + 2 = 9, still below the maximum.
    EXPECT_EQ(energy->Energy(), 9);
    EXPECT_EQ(view->TextsInFlight(), 2u);
    EXPECT_EQ(Flying().size(), 2u);
    EXPECT_EQ(pool->CountAll(), 2u) << "the pool grows when no text is free";
    fixture.driver.RunSeconds(1.9f);
    EXPECT_EQ(view->TextsInFlight(), 0u);
    EXPECT_EQ(pool->CountInactive(), 2u);
}

TEST_F(EnergyViewTest, TwoRefundsNearTheMaximumAreClamped) {
    energy->SetEnergy(9);
    // The first refund takes 9 to the maximum of 10 and the second leaves it there.
    view->CreateFlyingText({}, 2);
    view->CreateFlyingText({}, 2);
    EXPECT_EQ(energy->Energy(), 10);
}

TEST_F(EnergyViewTest, DisposeStopsTextsInFlightWhereTheyAreOutOfThePool) {
    view->CreateFlyingText({-1.0f, 0.0f, 0.0f}, 2);
    view->CreateFlyingText({1.0f, 0.0f, 0.0f}, 2);
    fixture.driver.RunSeconds(0.5f);
    const std::vector<MonoEnergyText*> flying = Flying();
    ASSERT_EQ(flying.size(), 2u);
    // Alpha and height are noted in mid-flight, at 0.5 s, to be compared after Dispose.
    const float alpha = flying.front()->label->Alpha();
    const float y = RectOf(*flying.front()).Position().y;

    view->Dispose();
    EXPECT_EQ(view->TextsInFlight(), 0u);
    // Longer than a whole flight, so an animation that outlived Dispose would have changed the
    // alpha and height or returned the text to the pool.
    fixture.driver.RunSeconds(2.0f);
    EXPECT_EQ(Flying().size(), 2u);
    EXPECT_EQ(pool->CountInactive(), 0u);
    EXPECT_FLOAT_EQ(flying.front()->label->Alpha(), alpha);
    EXPECT_FLOAT_EQ(RectOf(*flying.front()).Position().y, y);
}

TEST_F(EnergyViewTest, SceneWithoutAMainCameraIsAnError) {
    // Replaces the scene that SetUp loaded. The pool and canvas passed below are the new scene's,
    // while the energy service is still the one from SetUp. The view's constructor itself refuses
    // the scene, before any text is launched.
    LoadScene(false, "EnergyWithoutCamera");
    EXPECT_THROW(EnergyView(*pool, *energy, *canvas), std::invalid_argument);
}

// On screens other than the canvas's reference size the text still starts on the world point.
class EnergyViewScreens : public EnergyFixture, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(EnergyViewScreens, TextStartsOnTheWorldPointWhateverTheCanvasScale) {
    // The size is set before the scene loads, so the canvas and the camera are created under it.
    fixture.app.GetScreen().SetSize(GetParam().first, GetParam().second);
    LoadScene();
    MakeServices();
    const Engine::Vector3 world{1.5f, 2.5f, 0.0f};
    view->CreateFlyingText(world, 2);
    const Engine::Vector3 expected = MainCamera().WorldToScreenPoint(world);
    // Compares screen pixels and not the anchored position, because the offsets of 360 and 640
    // hold only at the reference size.
    const Engine::Vector2 placed = RectOf(*scene->FindComponent<MonoEnergyText>()).Position();
    EXPECT_NEAR(placed.x, expected.x, 1e-2f);
    EXPECT_NEAR(placed.y, expected.y, 1e-2f);
}

// Three sizes are the reference at scale 1, 2 and one half. 1080 by 2400 has another aspect ratio,
// 0.45 against 0.5625, so width and height ask for different scales.
INSTANTIATE_TEST_SUITE_P(EnergyView, EnergyViewScreens,
                         testing::Values(std::pair{720, 1280}, std::pair{1440, 2560}, std::pair{1080, 2400},
                                         std::pair{360, 640}));

} // namespace
