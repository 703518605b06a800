/*
 * Feeds pointer and touch input into a drawing controller one frame at a time and checks when and
 * where it asks for a zombie. Each frame goes from the input service through the camera ray and
 * the ground collider to a recording spawner, which notes the frame number and the position. The
 * expected frames follow from a timer that gains 1/60 s per counted frame and starts again from 0
 * when it passes the delay. The last group covers the hint of the draw area, which goes away when
 * the first zombie is created.
 */
#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/math/ExpectVector.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/IFightService.h"
#include "game/spawning/IZombieSpawner.h"
#include "game/spawning/MonoDrawArea.h"
#include "game/spawning/MonoDrawerController.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Core::Scripts::Fight::EventSubscribers;

// Remembers every spawn request with the frame it came in.
class RecordingSpawner final : public IZombieSpawner {
public:
    struct Request {
        int frame;
        Engine::Vector3 position;
    };
    void Spawn(Engine::Vector3 position) override { requests.push_back({frame, position}); }

    // Frame numbers in order of arrival; two requests in one frame give the same number twice.
    std::vector<int> Frames() const {
        std::vector<int> frames;
        for (const Request& request : requests) {
            frames.push_back(request.frame);
        }
        return frames;
    }

    // Advanced by DrawInputTest::Frame just before the scene runs, so the first frame is number 1.
    int frame = 0;
    std::vector<Request> requests;
};

// A fight registry whose zombie-created event the test raises by hand.
class StandInFight final : public Core::Scripts::Fight::IFightService {
public:
    EventSubscribers OnZombieCreated() override { return EventSubscribers(zombieCreated); }
    EventSubscribers OnZombieDead() override { return EventSubscribers(zombieDead); }
    EventSubscribers OnSoldierDead() override { return EventSubscribers(soldierDead); }
    void DeathCommit(ECreatureType, ITarget&) override { ADD_FAILURE() << "the draw area commits no deaths"; }
    ITarget* GetEnemy(ECreatureType, Engine::Vector3) override { return nullptr; }

    // Public so that a test can raise it directly, while the code under test gets the subscriber
    // view returned above.
    Engine::Event zombieCreated;
    Engine::Event zombieDead;
    Engine::Event soldierDead;
};

// A battlefield seen straight from above by an orthographic camera over the 720 x 1280 screen:
// 128 pixels per world unit, the screen's centre over the origin, screen right along +x and screen
// up along +z. The ground covers x in [-2, 2] and z in [-4, 4] with its top at y = 0; a small
// roof on another layer hangs over the origin; a button covers screen x 150..250, y 1000..1100.
class DrawInputTest : public ::testing::Test {
protected:
    static constexpr int GroundLayer = 3;
    static constexpr int RoofLayer = 4;

    // Turns a ground position into screen pixels. The camera's half height of 5 units makes 10
    // units over 1280 pixels, hence 128 per unit; (1, 2) becomes (488, 896).
    static Engine::Vector2 ScreenOf(float x, float z) { return {360.0f + 128.0f * x, 640.0f + 128.0f * z}; }
    // There is ground below this point, so a press here that asks for nothing is stopped by the
    // button and not by a missed ray.
    static constexpr Engine::Vector2 OverButton{200.0f, 1050.0f}; // ground (-1.25, 0, 3.203125) below

    // Each case of a table loads a scene of its own.
    void Load(float delay, bool enabled = true) {
        // The scene name includes a running number, so a test that loads several scenes gives each
        // its own name.
        fixture.Load([this, delay, enabled](Engine::Scene& s) {
            Engine::SceneObject& eye = s.CreateObject("Main Camera");
            eye.SetTag(std::string(Engine::Camera::MainCameraTag));
            Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
            camera.projection = Engine::CameraProjection::Orthographic;
            camera.orthographicSize = 5.0f;
            eye.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
            // Looks straight down with +z as the up direction, which makes screen up match +z.
            eye.GetTransform().SetRotation(Engine::Quaternion::LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));

            AddBox(s, "Ground", GroundLayer, {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 8.0f});
            AddBox(s, "Roof", RoofLayer, {0.0f, 2.0f, 0.0f}, {1.0f, 0.2f, 1.0f});

            Engine::SceneObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<Engine::Canvas>();
            Engine::SceneObject& buttonObject = canvas.CreateChild("TypeButton");
            auto& rect = buttonObject.AddComponent<Engine::RectTransform>();
            // With anchors and pivot at zero, the anchored position is the button's lower left
            // corner, so it spans x 150 to 250 and y 1000 to 1100.
            rect.anchorMin = rect.anchorMax = rect.pivot = Engine::Vector2::Zero();
            rect.anchoredPosition = {150.0f, 1000.0f};
            rect.sizeDelta = {100.0f, 100.0f};
            auto& button = buttonObject.AddComponent<Engine::Button>();
            button.targetGraphic = &buttonObject.AddComponent<Engine::Image>();

            drawer = &s.CreateObject("Drawer").AddComponent<MonoDrawerController>();
            drawer->delay = delay;
            drawer->layerMask = Engine::LayerMask::Of(GroundLayer);
            // Handed over by hand, as this scene has no container binding for the spawner.
            drawer->Construct(spawner);
            // Set while the scene is still being built, so a controller loaded as disabled is off
            // before its first frame.
            drawer->SetEnabled(enabled);
        }, "Draw" + std::to_string(++_loads));
    }

    static void AddBox(Engine::Scene& s, std::string name, int layer, Engine::Vector3 at, Engine::Vector3 size) {
        Engine::SceneObject& object = s.CreateObject(std::move(name));
        object.SetLayer(layer);
        object.GetTransform().SetPosition(at);
        object.AddComponent<Engine::BoxCollider>().size = size;
    }

    Engine::InputSystem& Input() { return fixture.app.Service<Engine::InputSystem>(); }

    // One frame with the mouse (or the finger) down at `at`, or up.
    void Frame(Engine::Vector2 at, bool down, bool touch = false) {
        if (touch) {
            Input().FeedTouch(at, down);
        } else {
            Input().FeedPointer(at, down);
        }
        ++spawner.frame;
        fixture.Frames(1);
    }
    void Hold(Engine::Vector2 at, int frames, bool touch = false) {
        for (int i = 0; i < frames; ++i) {
            Frame(at, true, touch);
        }
    }
    // The point lies over the ground, so the absence of requests comes from the pointer being up.
    void Release(int frames, bool touch = false) {
        for (int i = 0; i < frames; ++i) {
            Frame(ScreenOf(0.0f, 0.0f), false, touch);
        }
    }

    RecordingSpawner spawner; // outlives the scene that calls it
    SceneFixture fixture;
    MonoDrawerController* drawer = nullptr;

private:
    int _loads = 0;
};

// Frame times are 1/60 s; delays sit between two frame counts so that float sums are not at
// stake, except two frames, which add up exactly.
struct HoldCase {
    const char* name;
    bool touch;
    float delay;
    int framesHeld;
    // One entry per request, so a repeated number means two requests in that frame.
    std::vector<int> requestFrames;
};

// The first frame of a press asks at once and also counts for the timer. With 0.09 s the timer
// reaches 6/60 = 0.1 on frame 6, asks and returns to 0, so the next request comes on frame 12. Had
// the excess of 0.01 s been kept, it would come on frame 11. The comparison is strict: a timer
// equal to the delay does not ask, but a delay of 0 is passed on frame 1, which gives two requests
// there.
TEST_F(DrawInputTest, APressHeldStillAsksAtItsPointOnTheFirstFrameThenEachTimeTheTimerPassesTheDelay) {
    const std::vector<HoldCase> cases = {
        {"a one-frame tap", false, 0.09f, 1, {1}},
        {"a tap by finger", true, 0.09f, 2, {1}},
        {"held to 5/60 s, not past 0.09 s", false, 0.09f, 5, {1}},
        {"the sixth frame passes 0.09 s", false, 0.09f, 6, {1, 6}},
        {"held on: every sixth frame again", false, 0.09f, 13, {1, 6, 12}},
        {"a delay of 0 asks on every frame, twice on the first", false, 0.0f, 3, {1, 1, 2, 3}},
        {"a delay just over two frames needs a third", false, 0.034f, 7, {1, 3, 6}},
        {"a delay of exactly two frames is not passed by them", false, 2.0f * Engine::Time::HeadlessFrameTime, 4, {1, 3}},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, so the address given to the controller stays valid while the requests
        // and the frame number start afresh.
        spawner = RecordingSpawner{};
        Load(c.delay);
        Hold(ScreenOf(1.0f, 2.0f), c.framesHeld, c.touch);
        // The frames after the release must add no request.
        Release(3, c.touch);
        EXPECT_EQ(spawner.Frames(), c.requestFrames);
        for (const RecordingSpawner::Request& request : spawner.requests) {
            ExpectNear(request.position, {1.0f, 0.0f, 2.0f});
        }
    }
}

// Frames held in the first press, frames released, and requests expected on the first frame of the
// second press.
struct SecondPressCase {
    int firstHold;
    int gap;
    int requestsOnSecondPress;
};

// Released frames do not count: in the row {4, 2, 1} the timer goes from 4/60 to 5/60 s, below
// 0.09, where counting the gap would give 7/60 and a second request. After 6 held frames the timer
// has just returned to 0, so the new press asks once.
TEST_F(DrawInputTest, TheDragTimerCarriesOverToTheNextPress) {
    // 0.09 s: after 5 held frames the timer stands at 5/60 s, so the next press's first frame
    // passes it; after 4 it does not.
    const std::vector<SecondPressCase> cases = {{5, 2, 2}, {5, 30, 2}, {4, 2, 1}, {6, 2, 1}};
    for (const SecondPressCase& c : cases) {
        SCOPED_TRACE("first hold " + std::to_string(c.firstHold) + ", gap " + std::to_string(c.gap));
        spawner = RecordingSpawner{};
        Load(0.09f);
        Hold(ScreenOf(1.0f, 2.0f), c.firstHold);
        Release(c.gap);
        const std::size_t before = spawner.requests.size();
        Hold(ScreenOf(-1.0f, -3.0f), 1);
        ASSERT_EQ(spawner.requests.size() - before, static_cast<std::size_t>(c.requestsOnSecondPress));
        // When the carried timer fires on the new press, its request also uses the new point and
        // not the one of the earlier press.
        for (std::size_t i = before; i < spawner.requests.size(); ++i) {
            ExpectNear(spawner.requests[i].position, {-1.0f, 0.0f, -3.0f});
        }
    }
}

TEST_F(DrawInputTest, ADragOffTheGroundAsksNothingAndAsksAtOnceWhenItComesBack) {
    Load(0.09f);
    Hold(ScreenOf(1.0f, 0.0f), 1);
    // At x = 2.5 the pointer is at pixel 680, still on the 720 pixel screen, so the ray misses the
    // ground and not the view.
    Hold(ScreenOf(2.5f, 0.0f), 10); // beyond the ground's edge at x = 2
    ASSERT_EQ(spawner.Frames(), (std::vector<int>{1}));
    Hold(ScreenOf(1.5f, 1.0f), 2);
    // After frame 11 the timer stands at 11/60 s, already past the delay, but with no ground point
    // it neither asks nor resets. Frame 12 is the first with a point, so it asks at once, and
    // frame 13 starts a new count.
    ASSERT_EQ(spawner.Frames(), (std::vector<int>{1, 12})) << "the timer grew while off the ground";
    ExpectNear(spawner.requests[1].position, {1.5f, 0.0f, 1.0f});
}

TEST_F(DrawInputTest, APressOverAButtonAsksNothingWhileOverItAndItsFramesDoNotCount) {
    Load(0.09f);
    Hold(OverButton, 20);
    EXPECT_TRUE(spawner.requests.empty());
    // Sliding off onto the ground: no begin step, and the timer starts from what it had.
    Hold(ScreenOf(-1.25f, 2.0f), 6);
    // The ground frames are 21 to 26, and the sixth brings the timer to 6/60 s. Counting the 20
    // frames over the button, or treating the slide as a new press, would have asked on frame 21.
    EXPECT_EQ(spawner.Frames(), (std::vector<int>{26}));
}

TEST_F(DrawInputTest, NothingIsAskedWhileTheGameIsFrozen) {
    Load(0.09f);
    fixture.app.GetTime().SetTimeScale(0.0f);
    Hold(ScreenOf(0.5f, 0.5f), 30);
    Release(1);
    // A second press that begins while frozen; its first frame must not ask either.
    Hold(ScreenOf(0.5f, 0.5f), 30);
    EXPECT_TRUE(spawner.requests.empty());
    // Unfrozen with the finger still down: no begin step, the timer starts from 0.
    fixture.app.GetTime().SetTimeScale(1.0f);
    Hold(ScreenOf(0.5f, 0.5f), 6);
    // The frozen part takes 30 + 1 + 30 = 61 frames, so the six running frames are 62 to 67 and
    // the timer passes the delay on the last. A request on frame 62 would mean that frozen time
    // was counted or the missed press start was made up for.
    EXPECT_EQ(spawner.Frames(), (std::vector<int>{67}));
}

TEST_F(DrawInputTest, WhileSwitchedOffNothingIsAskedAndTheTimerStands) {
    Load(0.09f, false);
    Hold(ScreenOf(0.5f, 0.5f), 10);
    // Lets go before switching on, so that the next hold is a new press and asks on its first
    // frame.
    Release(1);
    EXPECT_TRUE(spawner.requests.empty()) << "off at scene start";

    drawer->SetEnabled(true);
    Hold(ScreenOf(0.5f, 0.5f), 4); // frames 12..15: a request, the timer at 4/60 s
    drawer->SetEnabled(false);
    // The pointer stays down through frames 16 to 35 while the controller is off. Switching it on
    // again is therefore no new press, and the timer goes on from 4/60 s.
    Hold(ScreenOf(0.5f, 0.5f), 20);
    ASSERT_EQ(spawner.Frames(), (std::vector<int>{12}));
    drawer->SetEnabled(true);
    Hold(ScreenOf(0.5f, 0.5f), 2);
    EXPECT_EQ(spawner.Frames(), (std::vector<int>{12, 37})) << "5/60 s on the first frame back, 6/60 s on the second";
}

struct PointCase {
    const char* name;
    Engine::Vector2 screen;
    bool hits;
    // What the output must hold after the call; a miss is expected to write (1, 1, 1).
    Engine::Vector3 point;
};

TEST_F(DrawInputTest, ThePointerRayFindsTheGroundOnTheMaskLayersOnly) {
    Load(0.09f, false);
    const std::vector<PointCase> cases = {
        {"the screen's centre, through the roof on another layer", ScreenOf(0.0f, 0.0f), true, {0.0f, 0.0f, 0.0f}},
        {"right and up", ScreenOf(1.0f, 2.0f), true, {1.0f, 0.0f, 2.0f}},
        {"left and down", ScreenOf(-1.75f, -3.5f), true, {-1.75f, 0.0f, -3.5f}},
        {"beside the ground", ScreenOf(2.5f, 0.0f), false, {1.0f, 1.0f, 1.0f}},
        {"beyond the ground's far end", ScreenOf(0.0f, 4.5f), false, {1.0f, 1.0f, 1.0f}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the pointer with the button up; the controller is off, so nothing but the direct
        // call below uses the ray.
        Frame(c.screen, false);
        // The sevens match none of the expected points, so the check also shows that the output is
        // written on a miss.
        Engine::Vector3 point{7.0f, 7.0f, 7.0f};
        EXPECT_EQ(drawer->TryGetPoint(point), c.hits);
        ExpectNear(point, c.point);
    }
}

// The ray comes from y = 10 and meets the roof first. The roof's centre is at 2 and its height is
// 0.2, which puts its top at 2.1.
TEST_F(DrawInputTest, TheRoofLayerInTheMaskTakesTheRay) {
    Load(0.09f, false);
    drawer->layerMask = Engine::LayerMask::Of(GroundLayer) | Engine::LayerMask::Of(RoofLayer);
    Frame(ScreenOf(0.0f, 0.0f), false);
    Engine::Vector3 point;
    ASSERT_TRUE(drawer->TryGetPoint(point));
    ExpectNear(point, {0.0f, 2.1f, 0.0f});
}

struct ValidateCase {
    float delay;
    Engine::LayerMask mask;
    const char* field; // null: accepted
};

// A delay of 0 is valid, while a negative, NaN or infinite one is refused, and so is a mask
// without layers.
TEST_F(DrawInputTest, ValidateNamesTheObjectAndTheBadField) {
    Load(0.09f, false);
    const Engine::LayerMask ground = Engine::LayerMask::Of(GroundLayer);
    const std::vector<ValidateCase> cases = {
        {0.09f, ground, nullptr},
        {0.0f, ground, nullptr},
        {-0.01f, ground, "delay"},
        {std::numeric_limits<float>::quiet_NaN(), ground, "delay"},
        {std::numeric_limits<float>::infinity(), ground, "delay"},
        {0.09f, Engine::LayerMask{}, "layerMask"},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.delay) + " / " + std::to_string(c.mask.bits));
        // Both fields are set for each row, so a bad value from the row before cannot cause the
        // error.
        drawer->delay = c.delay;
        drawer->layerMask = c.mask;
        if (c.field == nullptr) {
            EXPECT_NO_THROW(drawer->Validate());
            continue;
        }
        try {
            drawer->Validate();
            // Unlike FAIL, this does not leave the function, so the remaining rows are still
            // checked.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find("\"Drawer\""), std::string::npos) << text;
            EXPECT_NE(text.find(c.field), std::string::npos) << text;
        }
    }
}

// The layer mask and the spawner are supplied, and the message has to mention the camera. The
// exception must come out of Load itself, so the problem shows when the scene starts and not at
// the first press.
TEST(DrawInput, AControllerInASceneWithoutAMainCameraIsRefusedNamingIt) {
    RecordingSpawner spawner;
    SceneFixture fixture;
    try {
        fixture.Load([&spawner](Engine::Scene& s) {
            MonoDrawerController& drawer = s.CreateObject("Drawer").AddComponent<MonoDrawerController>();
            drawer.layerMask = Engine::LayerMask::Of(3);
            drawer.Construct(spawner);
        });
        ADD_FAILURE() << "accepted";
    } catch (const std::logic_error& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("\"Drawer\""), std::string::npos) << text;
        EXPECT_NE(text.find("camera"), std::string::npos) << text;
    }
}

// An area with its hint, listening to a stand-in registry.
class DrawAreaTest : public ::testing::Test {
protected:
    void Load() {
        fixture.Load([this](Engine::Scene& s) {
            areaObject = &s.CreateObject("DrawArea");
            hint = &areaObject->CreateChild("Hint");
            area = &areaObject->AddComponent<MonoDrawArea>();
            area->drawComponent = hint;
            area->Construct(fight);
        });
        // The area subscribes on its first frame, so without this frame a raised event would reach
        // no one.
        fixture.Frames(1);
    }
    // Read from the event itself, so it shows whether the area has really subscribed or let go.
    std::size_t Listeners() { return fight.OnZombieCreated().HandlerCount(); }

    StandInFight fight; // outlives the scene
    SceneFixture fixture;
    // These point into the loaded scene and do not own what they point to.
    Engine::SceneObject* areaObject = nullptr;
    Engine::SceneObject* hint = nullptr;
    MonoDrawArea* area = nullptr;
};

TEST_F(DrawAreaTest, TheFirstZombieHidesTheHintAndLaterOnesChangeNothing) {
    Load();
    ASSERT_EQ(Listeners(), 1u) << "subscribed on its first frame";
    ASSERT_TRUE(hint->ActiveSelf());
    fight.zombieCreated.Raise();
    EXPECT_FALSE(hint->ActiveSelf());
    // The area drops its subscription while handling the first zombie, which is why later ones
    // cannot hide the hint again.
    EXPECT_EQ(Listeners(), 0u);

    hint->SetActive(true); // shown again by someone else: a second zombie leaves it be
    fight.zombieCreated.Raise();
    EXPECT_TRUE(hint->ActiveSelf());
}

// Events raised while the area is inactive are neither acted on nor remembered: the hint is still
// shown after the area is switched back on, and the next zombie hides it.
TEST_F(DrawAreaTest, AnInactiveAreaIgnoresZombiesAndKeepsListening) {
    Load();
    areaObject->SetActive(false);
    fight.zombieCreated.Raise();
    fight.zombieCreated.Raise();
    EXPECT_EQ(Listeners(), 1u);
    areaObject->SetActive(true);
    EXPECT_TRUE(hint->ActiveSelf());
    fight.zombieCreated.Raise();
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(Listeners(), 0u);
}

TEST_F(DrawAreaTest, ADestroyedAreaStopsListening) {
    Load();
    fixture.Active().Destroy(*areaObject);
    // Destroys are carried out at the end of the frame, so the subscription can be checked only
    // after this.
    fixture.Frames(1);
    EXPECT_EQ(Listeners(), 0u);
    fight.zombieCreated.Raise(); // and a zombie after it reaches nothing of it
}

// The event must still be handled when the hint no longer exists: the area skips the hint, ends
// its subscription and stays active itself.
TEST_F(DrawAreaTest, AHintDestroyedFirstLeavesTheAreaToStopListening) {
    Load();
    fixture.Active().Destroy(*hint);
    fixture.Frames(1);
    fight.zombieCreated.Raise();
    EXPECT_EQ(Listeners(), 0u);
    EXPECT_TRUE(areaObject->ActiveSelf());
}

TEST_F(DrawAreaTest, ValidateNamesTheObjectAndTheMissingHint) {
    Load();
    EXPECT_NO_THROW(area->Validate());
    // Clears the reference after a successful validation, so the missing hint is the only
    // difference between the two calls.
    area->drawComponent.Reset();
    try {
        area->Validate();
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("\"DrawArea\""), std::string::npos) << text;
        EXPECT_NE(text.find("drawComponent"), std::string::npos) << text;
    }
}

} // namespace
