/*
 * Checks how a slider limits its value, announces changes and sizes its fill image. Tests set the
 * range through plain fields and then call SetValue, which brings the value into the range, moves
 * the fill's right anchor and notifies the listeners. Nothing is checked when the range fields are
 * written; a bad range shows up only when the value is next set or read.
 */
#include "UiFixture.h"

#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

using Engine::SceneObject;
using Engine::Slider;

namespace {

// An energy bar: a slider 400 wide with a fill image stretched over it.
struct Bar {
    // The slider's object is the bar and the fill is its child, so the fill's anchors are
    // fractions of the bar's 400 x 40 area.
    UiFixture fixture;
    Slider* slider = nullptr;
    Engine::RectTransform* fill = nullptr;

    explicit Bar(float minValue = 0.0f, float maxValue = 10.0f, bool wholeNumbers = false) {
        fixture.Load([&](Engine::Scene& scene) {
            SceneObject& canvas = UiFixture::AddCanvas(scene).Object();
            Engine::RectTransform& bar = UiFixture::AddRect(canvas, "Bar", {100.0f, 100.0f}, {400.0f, 40.0f});
            slider = &bar.Object().AddComponent<Slider>();
            slider->minValue = minValue;
            slider->maxValue = maxValue;
            slider->wholeNumbers = wholeNumbers;
            fill = &bar.Object().CreateChild("Fill").AddComponent<Engine::RectTransform>();
            fill->anchorMin = {0.0f, 0.0f};
            fill->anchorMax = {1.0f, 1.0f};
            // With no extra size the fill's edges lie exactly on its anchors, so its width is the
            // value's fraction of the bar.
            fill->sizeDelta = {0.0f, 0.0f};
            slider->fillImage = &fill->Object().AddComponent<Engine::Image>();
        });
    }
};

} // namespace

TEST(Slider, ValueIsKeptInsideTheRange) {
    struct Case {
        float minValue;
        float maxValue;
        bool wholeNumbers;
        float set;
        float expected;
    };
    // In whole-number mode a half rounds up, 2.5 to 3, while 2.4 goes to 2. In the range 0.5..3.5
    // only 1, 2 and 3 are possible results. The last range holds a single value, so 9 becomes 4.
    const Case cases[] = {
        {0.0f, 10.0f, false, 7.0f, 7.0f},   {0.0f, 10.0f, false, 12.0f, 10.0f}, {0.0f, 10.0f, false, -1.0f, 0.0f},
        {0.0f, 10.0f, false, 2.25f, 2.25f}, {0.0f, 10.0f, true, 2.5f, 3.0f},    {0.0f, 10.0f, true, 2.4f, 2.0f},
        {0.5f, 3.5f, true, 0.6f, 1.0f},     {0.5f, 3.5f, true, 3.4f, 3.0f},     {-5.0f, 5.0f, false, -7.0f, -5.0f},
        {4.0f, 4.0f, false, 9.0f, 4.0f},
    };
    for (const Case& c : cases) {
        Bar bar(c.minValue, c.maxValue, c.wholeNumbers);
        bar.slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(bar.slider->Value(), c.expected)
            << c.set << " in " << c.minValue << ".." << c.maxValue << (c.wholeNumbers ? " whole" : "");
    }
}

TEST(Slider, FillCoversTheValuesFraction) {
    Bar bar;
    bar.slider->SetValue(7.0f);
    EXPECT_FLOAT_EQ(bar.slider->NormalizedValue(), 0.7f);
    EXPECT_NEAR(bar.fill->ScreenRect().min.x, 100.0f, 1e-3f);
    // The bar starts at x = 100 and is 400 wide: 100 + 0.7 * 400 = 380.
    EXPECT_NEAR(bar.fill->ScreenRect().max.x, 380.0f, 1e-3f);
    EXPECT_NEAR(bar.fill->ScreenRect().Height(), 40.0f, 1e-3f);
    bar.slider->SetValue(0.0f);
    EXPECT_NEAR(bar.fill->ScreenRect().Width(), 0.0f, 1e-3f);

    Bar empty(4.0f, 4.0f);
    EXPECT_FLOAT_EQ(empty.slider->NormalizedValue(), 0.0f) << "an empty range has no fraction to divide by";
}

TEST(Slider, ChangesAreAnnouncedOnlyWhenTheValueMoves) {
    Bar bar;
    int changes = 0;
    bar.slider->OnValueChanged().Add([&changes] { ++changes; });
    bar.slider->SetValue(5.0f);
    bar.slider->SetValue(5.0f);
    // The clamped value is what gets compared: 30 becomes 10 and counts as the second change after
    // 5, and setting 10 afterwards changes nothing.
    bar.slider->SetValue(30.0f);
    bar.slider->SetValue(10.0f); // already clamped to 10
    EXPECT_EQ(changes, 2);
}

TEST(Slider, BadRangesAndValuesAreErrors) {
    Bar crossed;
    crossed.slider->minValue = 5.0f;
    crossed.slider->maxValue = 1.0f;
    try {
        crossed.slider->SetValue(2.0f);
        ADD_FAILURE() << "a crossed range was accepted";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Canvas/Bar"), std::string::npos) << message;
        EXPECT_NE(message.find("minValue"), std::string::npos) << message;
    }
    Bar bar;
    // NaN needs a check of its own, because comparisons with it are false and a clamp built on
    // them would let it through.
    EXPECT_THROW(bar.slider->SetValue(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    // The next whole number above 0.2 is 1 and the one below 0.8 is 0, so there is nothing to
    // round to. Reading the value fails as well as setting it.
    bar.slider->minValue = 0.2f;
    bar.slider->maxValue = 0.8f;
    bar.slider->wholeNumbers = true;
    EXPECT_THROW(bar.slider->SetValue(0.5f), std::invalid_argument) << "no whole number lies in the range";
    EXPECT_THROW((void)bar.slider->Value(), std::invalid_argument);
}

TEST(Slider, CopyDrivesItsOwnFill) {
    UiFixture fixture;
    Engine::Scene& scene = fixture.Load([](Engine::Scene& s) { UiFixture::AddCanvas(s); });
    auto meter = std::make_unique<SceneObject>("Meter");
    meter->AddComponent<Engine::RectTransform>().sizeDelta = {200.0f, 20.0f};
    auto& source = meter->AddComponent<Slider>();
    source.maxValue = 4.0f;
    auto& fillRect = meter->CreateChild("Fill").AddComponent<Engine::RectTransform>();
    fillRect.anchorMax = {1.0f, 1.0f};
    source.fillImage = &fillRect.Object().AddComponent<Engine::Image>();
    // The template takes over the object, while source and fillRect go on referring to the same
    // components.
    SceneObject& templateRoot = scene.AdoptTemplate(std::move(meter));

    SceneObject& copy = scene.Instantiate(templateRoot, scene.FindObject("Canvas"));
    Slider& slider = *copy.GetComponent<Slider>();
    // Stops the test if the copy still points at the template's image, since SetValue would then
    // move the wrong fill.
    ASSERT_EQ(slider.fillImage.Get(), copy.GetChild(0).GetComponent<Engine::Image>());
    slider.SetValue(1.0f);
    // The value 1 in a range up to 4 gives 0.25. The anchor of the template stays at 1, which
    // shows that the two fills are separate.
    EXPECT_FLOAT_EQ(copy.GetChild(0).GetComponent<Engine::RectTransform>()->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(fillRect.anchorMax.x, 1.0f) << "the template's fill is left alone";
}
