/*
 * Loads a small menu from designer JSON and checks the UI components that come out of it. The
 * UiData fixture registers the UI types, adds the JSON, loads the scene and keeps a pointer to it,
 * in that order; its tests then look components up by path to check layout in screen pixels, field
 * values, the slider's fill and button clicks. The last test does without the fixture and pairs
 * broken scenes with the words their errors should contain.
 */
#include "engine/data/DesignerDataScene.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiDataTypes.h"

#include <gtest/gtest.h>

namespace {

// On the 720 x 1280 screen the canvas, fitted to the height of its 360 x 640 layout, draws every
// unit as 2 pixels.
constexpr const char* MenuScene = R"({"scene": {"path": "Tests/Scenes/Menu", "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {
        "referenceResolution": [360, 640], "matchWidthOrHeight": 1, "sortOrder": 2}}],
     "children": [
        {"name": "Title", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                 "anchoredPosition": [0, -10], "sizeDelta": [-20, 60]}},
            {"type": "Label", "fields": {"text": "<sprite name=coin> 100", "fontSize": 48, "alignment": "TopLeft",
                                         "color": [1, 0, 0, 0.5]}}]},
        {"name": "Bar", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                 "anchoredPosition": [20, 100], "sizeDelta": [200, 20]}},
            {"type": "Slider", "fields": {"value": 2.5, "minValue": 0, "maxValue": 10, "fillImage": "Canvas/Bar/Fill"}}],
         "children": [{"name": "Fill", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Image", "fields": {"sprite": "bar-fill", "raycastTarget": false, "color": "#00ff00"}}]}]},
        {"name": "Play", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [160, 80]}},
            {"type": "Image", "fields": {"sprite": "button"}},
            {"type": "Button", "fields": {"normalColor": [0.9, 0.9, 0.9], "pressedColor": "#808080",
                                          "disabledColor": [0.5, 0.5, 0.5, 0.25], "targetGraphic": "Canvas/Play"}}]},
        {"name": "Locked", "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": [0, -100], "sizeDelta": [160, 80]}},
            {"type": "Image"},
            {"type": "Button", "fields": {"interactable": false, "targetGraphic": "Canvas/Locked"}}]}
     ]}
]}})";

class UiData : public ::testing::Test {
protected:
    UiData() : data({&Engine::RegisterUiDataTypes}) {
        data.Add("menu.json", MenuScene);
        // Menu is the last part of the scene's path in the JSON. The text has to be added before
        // this call.
        scene = &data.Load("Menu");
    }

    template <class T>
    T* Find(const char* path) const {
        // The path starts below Canvas, so Bar/Fill here is the object the JSON calls
        // Canvas/Bar/Fill. A missing object and a missing component both come back as null.
        Engine::SceneObject* object = scene->FindObject("Canvas")->FindByPath(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // Only for paths whose object has a RectTransform, since the result of Find is used directly.
    Engine::Rect ScreenRect(const char* path) const { return Find<Engine::RectTransform>(path)->ScreenRect(); }

    DesignerDataScene data;
    Engine::Scene* scene = nullptr;
};

} // namespace

TEST_F(UiData, RectanglesAreLaidOutFromTheLoadedCanvasAndAnchors) {
    const auto* canvas = scene->FindObject("Canvas")->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortOrder, 2);
    EXPECT_EQ(canvas->ScaleFactor(), 2.0f);

    // The title stretches across the canvas: 360 - 20 = 340 units wide and centred, so x runs from
    // 10 to 350. Its top hangs 10 below the canvas top at 640, so y runs from 570 to 630. Doubling
    // gives the pixels.
    EXPECT_EQ(ScreenRect("Title"), (Engine::Rect{{20.0f, 1140.0f}, {700.0f, 1260.0f}}));
    EXPECT_EQ(ScreenRect("Bar"), (Engine::Rect{{40.0f, 200.0f}, {440.0f, 240.0f}}));
    // The file gives only a size here, so this also pins the defaults, which centre the button:
    // 180 plus or minus 80 by 320 plus or minus 40 units.
    EXPECT_EQ(ScreenRect("Play"), (Engine::Rect{{200.0f, 560.0f}, {520.0f, 720.0f}}));
}

TEST_F(UiData, LabelsAndImagesTakeTheirFieldsFromTheFile) {
    const auto* title = Find<Engine::Label>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize, 48.0f);
    EXPECT_EQ(title->alignment, Engine::TextAlignment::TopLeft);
    EXPECT_EQ(title->color, (Engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(title->Runs(), (std::vector<Engine::TextRun>{{Engine::TextRun::Kind::Sprite, "coin"},
                                                           {Engine::TextRun::Kind::Text, " 100"}}));

    const auto* fill = Find<Engine::Image>("Bar/Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->sprite, "bar-fill");
    EXPECT_FALSE(fill->raycastTarget);
    EXPECT_EQ(fill->color, (Engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(UiData, ASliderDrivesItsLoadedFillImage) {
    auto* slider = Find<Engine::Slider>("Bar");
    ASSERT_NE(slider, nullptr);
    // Compared by address: the reference must lead to the very Image in the loaded scene, not to a
    // copy.
    EXPECT_EQ(slider->fillImage.Get(), Find<Engine::Image>("Bar/Fill"));
    EXPECT_EQ(slider->maxValue, 10.0f);
    EXPECT_EQ(slider->Value(), 2.5f);
    // A quarter of the way: the fill covers a quarter of the bar.
    EXPECT_EQ(ScreenRect("Bar/Fill"), (Engine::Rect{{40.0f, 200.0f}, {140.0f, 240.0f}}));

    // Half of the 0 to 10 range covers half of the 400 pixel bar, so the right edge moves to 40 +
    // 200 = 240. No frame runs in between: the rectangle has to be up to date straight after
    // SetValue.
    slider->SetValue(5.0f);
    EXPECT_EQ(ScreenRect("Bar/Fill"), (Engine::Rect{{40.0f, 200.0f}, {240.0f, 240.0f}}));
}

TEST_F(UiData, LoadedButtonsTintTheirGraphicAndTakeClicksWhenInteractable) {
    auto* play = Find<Engine::Button>("Play");
    auto* locked = Find<Engine::Button>("Locked");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(play->targetGraphic.Get(), Find<Engine::Image>("Play"));
    EXPECT_EQ(locked->targetGraphic.Get(), Find<Engine::Image>("Locked"));
    EXPECT_EQ(play->CurrentTint(), (Engine::Color{0.9f, 0.9f, 0.9f, 1.0f}));
    // Hex 80 is 128, so each channel is 128 / 255 rather than exactly 0.5.
    EXPECT_EQ(play->pressedColor, (Engine::Color{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f}));
    EXPECT_EQ(play->disabledColor, (Engine::Color{0.5f, 0.5f, 0.5f, 0.25f}));
    EXPECT_TRUE(play->interactable);
    EXPECT_FALSE(locked->interactable);
    EXPECT_EQ(locked->CurrentTint(), locked->disabledColor);

    int plays = 0;
    int lockedClicks = 0;
    play->OnClick().Add([&plays] { ++plays; });
    locked->OnClick().Add([&lockedClicks] { ++lockedClicks; });
    auto& events = scene->System<Engine::EventSystem>();
    // Press and release in one call make a full click. The point is the centre of Play, 180 by 320
    // units, doubled.
    events.ProcessPointer({360.0f, 640.0f}, true, true);
    // Locked sits 100 units lower, so its centre is at 220 units, or 440 pixels. It spans 360 to
    // 520 in y and Play starts at 560, so this click cannot add to plays.
    events.ProcessPointer({360.0f, 440.0f}, true, true);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(lockedClicks, 0);
    EXPECT_TRUE(events.IsOverUI({360.0f, 440.0f})); // a locked button still blocks what lies below
}

TEST(UiDataErrors, NameTheFileTheObjectAndTheField) {
    // Each row has a label, a scene, the path of the object at fault and two pieces of text to
    // look for. Rules on plain values, such as minValue 5 above maxValue 1, name the component; a
    // bad reference or an unknown enum word names component and field joined by a dot. The two
    // reference rows point at an object that exists but lacks the component needed.
    const DesignerDataFault faults[] = {
        {"crossed anchors", R"({"scene": {"path": "S", "objects": [{"name": "Canvas", "children": [
             {"name": "Panel", "components": [{"type": "RectTransform", "fields": {
                 "anchorMin": [0.8, 0], "anchorMax": [0.2, 1]}}]}]}]}})",
         "Canvas/Panel", "RectTransform", "anchorMin"},
        {"slider range upside down", R"({"scene": {"path": "S", "objects": [{"name": "Bar", "components": [
             {"type": "Slider", "fields": {"minValue": 5, "maxValue": 1}}]}]}})",
         "Bar", "Slider", "minValue 5"},
        {"canvas match out of range", R"({"scene": {"path": "S", "objects": [{"name": "Canvas", "components": [
             {"type": "Canvas", "fields": {"matchWidthOrHeight": 2}}]}]}})",
         "Canvas", "Canvas", "matchWidthOrHeight 2"},
        {"button tinting nothing", R"({"scene": {"path": "S", "objects": [{"name": "Play", "components": [
             {"type": "Button", "fields": {"targetGraphic": "Play"}}]}]}})",
         "Play", "Button.targetGraphic", "\"Play\" has no"},
        {"fill that is a label", R"({"scene": {"path": "S", "objects": [{"name": "Bar", "components": [
             {"type": "Label"}, {"type": "Slider", "fields": {"fillImage": "Bar"}}]}]}})",
         "Bar", "Slider.fillImage", "\"Bar\" has no"},
        {"unknown alignment", R"({"scene": {"path": "S", "objects": [{"name": "Title", "components": [
             {"type": "Label", "fields": {"alignment": "Middle"}}]}]}})",
         "Title", "Label.alignment", "expected one of"},
    };
    for (const DesignerDataFault& fault : faults) {
        ExpectDesignerDataFault({&Engine::RegisterUiDataTypes}, "menu.json", fault);
    }
}
