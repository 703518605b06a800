/*
 * Sends pointer presses, holds and releases at screen points into small UI scenes and checks which
 * element reacts. A test builds its canvas and elements inside the fixture's Load callback, keeps
 * raw pointers to them, and then drives the event system through the fixture or directly with
 * ProcessPointer. The outcome is read from click counts, from the event system's own queries and
 * from a button's tint. A handler has to be added before the tap it is meant to count, and where
 * an object is destroyed, a frame is run before the next pointer input.
 */
#include "UiFixture.h"

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include <string>
#include <vector>

using Engine::Button;
using Engine::Canvas;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

// A canvas on a 720 x 1280 screen with a counted button from (100, 200) to (300, 300) and a
// second button from (450, 200) to (650, 300).
struct TwoButtons {
    // The pointers below refer to objects in the fixture's scene. They own nothing and are good
    // only until the object they refer to is destroyed.
    UiFixture fixture;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    Button* other = nullptr;
    ClickCounter* counter = nullptr;

    TwoButtons() {
        fixture.Load([this](Engine::Scene& scene) {
            canvas = &UiFixture::AddCanvas(scene);
            button = &UiFixture::AddButton(canvas->Object(), "Button", {100.0f, 200.0f}, {200.0f, 100.0f});
            other = &UiFixture::AddButton(canvas->Object(), "Other", {450.0f, 200.0f}, {200.0f, 100.0f});
            counter = &scene.CreateObject("Counter").AddComponent<ClickCounter>();
            counter->Listen(*button);
        });
    }
    // Both halves happen at the same point, so no button stays held and taps can follow one
    // another within a test.
    void Tap(Vector2 at) {
        fixture.Press(at);
        fixture.Release(at);
    }
};

// The three points share y = 250 and differ only in x: 150 lies inside 100..300, 500 lies inside
// 450..650, and 360 falls in the gap between the two buttons.
const Vector2 OnButton{150.0f, 250.0f};
const Vector2 OnOther{500.0f, 250.0f};
const Vector2 BesideButtons{360.0f, 250.0f};

} // namespace

TEST(EventSystem, PressOverAButtonIsOverTheUiAndBesideItIsNot) {
    TwoButtons ui;
    EXPECT_FALSE(ui.fixture.Events().IsPointerOverUI()) << "no pointer fed yet";
    ui.fixture.Press(OnButton);
    EXPECT_TRUE(ui.fixture.Events().IsPointerOverUI());
    ui.fixture.Release(OnButton);
    ui.fixture.Press(BesideButtons);
    EXPECT_FALSE(ui.fixture.Events().IsPointerOverUI());
    // The left and bottom edges belong to the button, the right and top ones do not.
    EXPECT_TRUE(ui.fixture.Events().IsOverUI({100.0f, 200.0f}));
    // The button spans 100 to 100 + 200 = 300 in x, so x = 300 is already outside. With such
    // half-open edges, two elements that touch don't both claim the shared border.
    EXPECT_FALSE(ui.fixture.Events().IsOverUI({300.0f, 250.0f}));
    EXPECT_FALSE(ui.fixture.Events().IsOverUI({150.0f, 300.0f}));
}

// A click is decided at the release: it goes to the button where the press began, and only if the
// pointer is over that button again. Where the pointer wandered in between makes no difference, as
// the last case shows.
TEST(EventSystem, ClickNeedsPressAndReleaseOverTheSameButton) {
    struct Case {
        const char* name;
        std::vector<Vector2> path; // pressed at the first point, held at the middle ones, released at the last
        int expectedClicks;
    };
    const Case cases[] = {
        {"pressed and released on it", {OnButton, OnButton}, 1},
        {"released beside it", {OnButton, BesideButtons}, 0},
        {"pressed beside it", {BesideButtons, OnButton}, 0},
        {"released on another button", {OnButton, OnOther}, 0},
        {"pressed on another button", {OnOther, OnButton}, 0},
        {"dragged out and back before the release", {OnButton, BesideButtons, OnButton}, 1},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps click counts and a held press from leaking into the next
        // one.
        TwoButtons ui;
        ui.fixture.Press(c.path.front());
        // Covers only the points between the first and the last. A two-point path gives 1 + 1 < 2,
        // so nothing is held; a three-point path holds once, at index 1.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            ui.fixture.Hold(c.path[i]);
        }
        EXPECT_EQ(ui.counter->clicks, 0) << c.name << ": nothing is clicked before the release";
        ui.fixture.Release(c.path.back());
        EXPECT_EQ(ui.counter->clicks, c.expectedClicks) << c.name;
        // No press came before this release, so the count has to stay where the first release left
        // it.
        ui.fixture.Release(c.path.back());
        EXPECT_EQ(ui.counter->clicks, c.expectedClicks) << c.name << ": a second release clicks nothing";
    }
}

TEST(EventSystem, TapWithinOneFrameClicksOnce) {
    TwoButtons ui;
    // Both flags are set in a single call, so the press and the release arrive together. The count
    // is checked before the next call, which proves that the click doesn't wait for a later frame.
    ui.fixture.Events().ProcessPointer(OnButton, true, true);
    EXPECT_EQ(ui.counter->clicks, 1);
    ui.fixture.Events().ProcessPointer(OnButton, false, false);
    EXPECT_EQ(ui.counter->clicks, 1);
    // A press that stayed recorded here would make the next release look like the end of a hold.
    EXPECT_FALSE(ui.fixture.Events().PointerDown());
}

TEST(EventSystem, TopMostButtonUnderThePointerWins) {
    struct Case {
        const char* name;
        std::function<void(Engine::Scene&, std::map<std::string, Button*>&)> build;
        const char* winner;
    };
    // Gives a button from (100, 100) to (300, 300) when the parent is the canvas. The tap at (200,
    // 200) is inside each button built this way, so only the stacking order can decide the winner.
    const auto overlapping = [](SceneObject& parent, const std::string& name) {
        return &UiFixture::AddButton(parent, name, {100.0f, 100.0f}, {200.0f, 200.0f});
    };
    const Case cases[] = {
        {"the later sibling",
         [&](Engine::Scene& s, auto& b) {
             SceneObject& canvas = UiFixture::AddCanvas(s).Object();
             b["first"] = overlapping(canvas, "first");
             b["second"] = overlapping(canvas, "second");
         },
         "second"},
        {"a child over its parent",
         [&](Engine::Scene& s, auto& b) {
             SceneObject& canvas = UiFixture::AddCanvas(s).Object();
             b["parent"] = overlapping(canvas, "parent");
             // Placed at the parent's corner with the parent's size, the child covers it exactly,
             // and no part of the parent is left to be hit by accident.
             b["child"] = &UiFixture::AddButton(b["parent"]->Object(), "child", {0.0f, 0.0f}, {200.0f, 200.0f});
         },
         "child"},
        {"a child of an earlier sibling stays below the later sibling",
         [&](Engine::Scene& s, auto& b) {
             // The order follows the tree depth first: parent, child, later. Being nested deeper
             // doesn't lift the child above its parent's next sibling.
             SceneObject& canvas = UiFixture::AddCanvas(s).Object();
             b["parent"] = overlapping(canvas, "parent");
             b["child"] = &UiFixture::AddButton(b["parent"]->Object(), "child", {0.0f, 0.0f}, {200.0f, 200.0f});
             b["later"] = overlapping(canvas, "later");
         },
         "later"},
        {"a sibling moved to the front",
         [&](Engine::Scene& s, auto& b) {
             SceneObject& canvas = UiFixture::AddCanvas(s).Object();
             b["first"] = overlapping(canvas, "first");
             b["second"] = overlapping(canvas, "second");
             // The first sibling is the lowest one, so this puts "second" underneath and leaves
             // "first" on top, the reverse of the order of creation.
             b["second"]->Object().SetAsFirstSibling();
         },
         "first"},
        {"the canvas with the higher sort order, though earlier",
         [&](Engine::Scene& s, auto& b) {
             // Sort order 5 beats 1 even though the other canvas was created afterwards. Creation
             // order counts only on a tie, which is the next case.
             b["front"] = overlapping(UiFixture::AddCanvas(s, "Front", 5).Object(), "front");
             b["back"] = overlapping(UiFixture::AddCanvas(s, "Back", 1).Object(), "back");
         },
         "front"},
        {"of canvases with equal sort orders the later",
         [&](Engine::Scene& s, auto& b) {
             b["earlier"] = overlapping(UiFixture::AddCanvas(s, "Earlier", 2).Object(), "earlier");
             b["later"] = overlapping(UiFixture::AddCanvas(s, "Later", 2).Object(), "later");
         },
         "later"},
    };
    for (const Case& c : cases) {
        UiFixture fixture;
        std::map<std::string, Button*> buttons;
        std::map<std::string, int> clicks;
        fixture.Load([&](Engine::Scene& scene) { c.build(scene, buttons); });
        for (auto& [name, button] : buttons) {
            // The name is copied into the handler, because the handler outlives this pass of the
            // loop. The counts are shared by reference, so they must still exist when the tap
            // runs.
            button->OnClick().Add([&clicks, name = name] { ++clicks[name]; });
        }
        fixture.Press({200.0f, 200.0f});
        fixture.Release({200.0f, 200.0f});
        // Comparing the whole map also catches a wrong extra click: a second button that reacted
        // would add its own key.
        EXPECT_EQ(clicks, (std::map<std::string, int>{{c.winner, 1}})) << c.name;
    }
}

TEST(EventSystem, InactivePanelsDoNotCatchThePointer) {
    TwoButtons ui;
    // The panel is added after the buttons and fills the 720 x 1280 canvas, so when it is active
    // it lies over both of them.
    Engine::Image& panel = UiFixture::AddPanel(ui.canvas->Object(), "Panel", {0.0f, 0.0f}, {720.0f, 1280.0f});
    panel.Object().SetActive(false);
    ui.Tap(OnButton);
    EXPECT_EQ(ui.counter->clicks, 1) << "the hidden panel lets the press through";
    EXPECT_FALSE(ui.fixture.Events().IsOverUI(BesideButtons));

    panel.Object().SetActive(true);
    ui.Tap(OnButton);
    EXPECT_EQ(ui.counter->clicks, 1) << "the shown panel covers the button";
    EXPECT_TRUE(ui.fixture.Events().IsOverUI(BesideButtons));

    // A panel inside a hidden group is hidden too.
    SceneObject& group = ui.canvas->Object().CreateChild("Group");
    panel.Object().SetParent(&group, false);
    // Only the group is switched off; the panel's own active flag is still set. The count rises
    // from 1 to 2 because the state of the parents is taken into account.
    group.SetActive(false);
    ui.Tap(OnButton);
    EXPECT_EQ(ui.counter->clicks, 2);
}

TEST(EventSystem, ButtonThatIsNotInteractableGetsNoClickAndStillBlocks) {
    TwoButtons ui;
    // A cover button over the counted one, not interactable.
    Button& cover = UiFixture::AddButton(ui.canvas->Object(), "Cover", {100.0f, 200.0f}, {200.0f, 100.0f});
    int coverClicks = 0;
    cover.OnClick().Add([&coverClicks] { ++coverClicks; });
    cover.interactable = false;
    ui.Tap(OnButton);
    EXPECT_EQ(coverClicks, 0);
    EXPECT_EQ(ui.counter->clicks, 0) << "the press does not fall through to the button below";
    EXPECT_TRUE(ui.fixture.Events().IsOverUI(OnButton));
    EXPECT_EQ(cover.CurrentTint(), cover.disabledColor);

    cover.interactable = true;
    // Clicks work again as soon as the flag is back, and the count of the button below is still 0
    // when it is next checked.
    ui.Tap(OnButton);
    EXPECT_EQ(coverClicks, 1);

    cover.SetEnabled(false); // a disabled button component catches nothing; its image still does
    ui.Tap(OnButton);
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(ui.counter->clicks, 0);
    // With the image off as well, nothing of the cover is left to hit, and the tap at last reaches
    // the button underneath.
    cover.targetGraphic->SetEnabled(false);
    ui.Tap(OnButton);
    EXPECT_EQ(ui.counter->clicks, 1);
}

TEST(EventSystem, ImagesThatAreNotRaycastTargetsLetThePointerThrough) {
    TwoButtons ui;
    Engine::Image& decoration = UiFixture::AddPanel(ui.canvas->Object(), "Glow", {0.0f, 0.0f}, {720.0f, 1280.0f});
    decoration.raycastTarget = false;
    ui.Tap(OnButton);
    EXPECT_EQ(ui.counter->clicks, 1);
    EXPECT_FALSE(ui.fixture.Events().IsOverUI(BesideButtons));
    // A label never catches the pointer.
    UiFixture::AddRect(ui.canvas->Object(), "Caption", {0.0f, 0.0f}, {720.0f, 1280.0f})
        .Object()
        .AddComponent<Engine::Label>()
        .text = "caption";
    EXPECT_FALSE(ui.fixture.Events().IsOverUI(BesideButtons));
}

TEST(EventSystem, PressOnAnImageInsideAButtonClicksTheButton) {
    TwoButtons ui;
    // The position is relative to the button, so the icon spans (120, 220) to (180, 280) on screen
    // and contains the point (130, 230).
    UiFixture::AddPanel(ui.button->Object(), "Icon", {20.0f, 20.0f}, {60.0f, 60.0f});
    const Vector2 onIcon{130.0f, 230.0f};
    // The ray reports the icon and not the button, so the click below has to be passed up to the
    // button that contains the icon. The test stops here if something else is on top, since the
    // rest would prove nothing.
    ASSERT_EQ(ui.fixture.Events().Raycast(onIcon)->Name(), "Icon");
    ui.Tap(onIcon);
    EXPECT_EQ(ui.counter->clicks, 1);
    // An image outside any button blocks and clicks nothing.
    UiFixture::AddPanel(ui.canvas->Object(), "Sticker", {120.0f, 220.0f}, {30.0f, 30.0f});
    // The sticker spans (120, 220) to (150, 250) and lies above the icon. Its parent is the
    // canvas, so there is no button to pass the press to and the count stays at 1.
    ui.Tap(onIcon);
    EXPECT_EQ(ui.counter->clicks, 1);
}

TEST(EventSystem, ButtonTurnedOffBetweenPressAndReleaseGetsNoClick) {
    struct Case {
        const char* name;
        std::function<void(TwoButtons&)> change;
    };
    const Case cases[] = {
        {"made not interactable", [](TwoButtons& ui) { ui.button->interactable = false; }},
        {"its object hidden", [](TwoButtons& ui) { ui.button->Object().SetActive(false); }},
        {"its canvas disabled", [](TwoButtons& ui) { ui.canvas->SetEnabled(false); }},
        {"destroyed",
         [](TwoButtons& ui) {
             // The frame after Destroy lets the removal happen before the release. From then on
             // ui.button must not be used; the checks read only the counter, which sits on an
             // object of its own, and the event system.
             ui.fixture.Active().Destroy(ui.button->Object());
             ui.fixture.Frames(1);
         }},
    };
    for (const Case& c : cases) {
        TwoButtons ui;
        ui.fixture.Press(OnButton);
        c.change(ui);
        ui.fixture.Release(OnButton);
        EXPECT_EQ(ui.counter->clicks, 0) << c.name;
        // The press must be forgotten as well as unclicked, or the event system would go on
        // pointing at a button that is hidden or gone.
        EXPECT_EQ(ui.fixture.Events().PressedButton(), nullptr) << c.name;
    }
}

TEST(EventSystem, PressedLookLastsWhileThePointerHoldsTheButton) {
    TwoButtons ui;
    Button& button = *ui.button;
    EXPECT_EQ(button.CurrentTint(), button.normalColor);
    ui.fixture.Press(OnButton);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.CurrentTint(), button.pressedColor);
    EXPECT_FALSE(ui.other->IsPressed());
    // Leaving the button changes its look but doesn't cancel the press, which is why coming back
    // shows the pressed colour again without a new press.
    ui.fixture.Hold(BesideButtons);
    EXPECT_EQ(button.CurrentTint(), button.normalColor) << "the pointer left it";
    ui.fixture.Hold(OnButton);
    EXPECT_EQ(button.CurrentTint(), button.pressedColor) << "and came back";
    ui.fixture.Release(OnButton);
    EXPECT_EQ(button.CurrentTint(), button.normalColor);
    button.interactable = false;
    EXPECT_EQ(button.CurrentTint(), button.disabledColor);
}

TEST(EventSystem, SlidersCatchThePointerAndCanvasesOffCatchNothing) {
    TwoButtons ui;
    SceneObject& bar = UiFixture::AddRect(ui.canvas->Object(), "Bar", {0.0f, 1000.0f}, {720.0f, 50.0f}).Object();
    // The bar has no image, so it is the slider component itself that catches the pointer. The
    // point (360, 1020) lies inside the bar's 0..720 by 1000..1050.
    Engine::Slider& slider = bar.AddComponent<Engine::Slider>();
    EXPECT_TRUE(ui.fixture.Events().IsOverUI({360.0f, 1020.0f}));
    slider.SetEnabled(false);
    EXPECT_FALSE(ui.fixture.Events().IsOverUI({360.0f, 1020.0f}));

    ui.canvas->SetEnabled(false);
    EXPECT_FALSE(ui.fixture.Events().IsOverUI(OnButton));
    ui.Tap(OnButton);
    EXPECT_EQ(ui.counter->clicks, 0);
    ui.canvas->SetEnabled(true);
    ui.Tap(OnButton);
    EXPECT_EQ(ui.counter->clicks, 1);
}

TEST(EventSystem, ClickHandlersAreAddedRemovedAndCleared) {
    TwoButtons ui;
    int anonymous = 0;
    const auto token = ui.button->OnClick().Add([&anonymous] { ++anonymous; });
    ui.Tap(OnButton);
    EXPECT_EQ(ui.counter->clicks, 1);
    EXPECT_EQ(anonymous, 1);

    // A handler added as an object and a member function is removed by the same pair, while the
    // lambda needs the token that Add returned.
    EXPECT_TRUE(ui.button->OnClick().Remove(ui.counter, &ClickCounter::Count));
    ui.Tap(OnButton);
    EXPECT_EQ(ui.counter->clicks, 1);
    EXPECT_EQ(anonymous, 2);

    // Listening again puts both kinds of handler back on the list, so Clear is tested against the
    // two of them together.
    ui.counter->Listen(*ui.button);
    ui.button->OnClick().Clear();
    ui.Tap(OnButton);
    EXPECT_EQ(ui.counter->clicks, 1);
    EXPECT_EQ(anonymous, 2);
    // The token's handler went with Clear, and removing it again reports false instead of failing.
    EXPECT_FALSE(ui.button->OnClick().Remove(token));
}

TEST(EventSystem, HandlerOfADestroyedOwnerIsSkipped) {
    TwoButtons ui;
    // The counter registered itself in the TwoButtons constructor, so the button still has its
    // handler when the owner is destroyed.
    ui.fixture.Active().Destroy(ui.counter->Object());
    ui.fixture.Frames(1);
    int after = 0;
    ui.button->OnClick().Add([&after] { ++after; });
    ui.Tap(OnButton);
    EXPECT_EQ(after, 1) << "the other handlers still run";
    // Read after the tap, so the test leaves open whether the stale handler is dropped when its
    // owner dies or when the click is sent.
    EXPECT_EQ(ui.button->OnClick().HandlerCount(), 1u) << "the destroyed owner's handler is dropped";
}

TEST(EventSystem, CopiedButtonPointsIntoItsCopyAndStartsWithoutHandlers) {
    UiFixture fixture;
    Engine::Scene& scene = fixture.Load([](Engine::Scene& s) { UiFixture::AddCanvas(s); });
    auto templateRoot = std::make_unique<SceneObject>("Card");
    // These references stay valid after the move below, because only the ownership of the object
    // changes hands.
    auto& rect = templateRoot->AddComponent<Engine::RectTransform>();
    rect.sizeDelta = {100.0f, 100.0f};
    auto& source = templateRoot->AddComponent<Button>();
    source.targetGraphic = &templateRoot->AddComponent<Engine::Image>();
    int sourceClicks = 0;
    source.OnClick().Add([&sourceClicks] { ++sourceClicks; });
    SceneObject& card = scene.AdoptTemplate(std::move(templateRoot));

    SceneObject& copy = scene.Instantiate(card, scene.FindObject("Canvas"));
    Button& copied = *copy.GetComponent<Button>();
    // The copied reference must lead to the image of the copy. If it still led to the template,
    // tinting the copy would change the wrong image.
    EXPECT_EQ(copied.targetGraphic.Get(), copy.GetComponent<Engine::Image>());
    EXPECT_EQ(copied.OnClick().HandlerCount(), 0u);
    // The copy keeps the default centred anchors, so its 100 x 100 area surrounds the middle of
    // the 720 x 1280 screen. The last check shows that the tap really did land on it.
    fixture.Press({360.0f, 640.0f});
    fixture.Release({360.0f, 640.0f});
    EXPECT_EQ(sourceClicks, 0);
    EXPECT_TRUE(fixture.Events().IsOverUI({360.0f, 640.0f}));
}
