/*
 * Checks that MonoCursor moves its object to the pointer, sizes it by the button and the kind of
 * pointer, and hides the system pointer until F1 brings it back. Load builds a scene with the
 * cursor object either on its own or under a canvas, and fills the pointers the tests read. Each
 * test then feeds input and runs frames, because the object and the system pointer react during a
 * frame.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SystemCursor.h"
#include "game/settings/MonoCursor.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Engine::Vector3;

class MonoCursorTest : public testing::Test {
protected:
    // Has to run before anything reads cursor, which is null until then. The rect pointer is
    // filled for the canvas layout alone.
    void Load(bool onCanvas) {
        fixture.Load([this, onCanvas](Engine::Scene& s) {
            Engine::SceneObject* parent = nullptr;
            if (onCanvas) {
                Engine::SceneObject& overlay = s.CreateObject("Overlay");
                overlay.AddComponent<Engine::Canvas>();
                parent = &overlay;
            }
            Engine::SceneObject& pointer = s.CreateObject("Cursor", parent);
            // Added before MonoCursor, so the component finds the rectangle in place when it
            // starts.
            if (onCanvas) {
                rect = &pointer.AddComponent<Engine::RectTransform>();
            }
            pointer.AddComponent<MonoCursor>();
            cursor = &pointer;
        });
    }
    Engine::InputSystem& Input() { return fixture.app.Service<Engine::InputSystem>(); }
    bool SystemPointerShown() { return fixture.app.Service<Engine::SystemCursor>().Visible(); }
    Vector3 Scale() const { return cursor->GetTransform().LocalScale(); }

    SceneFixture fixture;
    Engine::SceneObject* cursor = nullptr;
    Engine::RectTransform* rect = nullptr;
};

TEST_F(MonoCursorTest, FollowsThePointerAndShrinksWhileTheButtonIsHeld) {
    Load(false);
    // Loading alone leaves the system pointer visible; the first frame hides it.
    ASSERT_TRUE(SystemPointerShown());
    fixture.Frames(1);
    EXPECT_FALSE(SystemPointerShown()) << "hidden on the first frame";

    Input().FeedPointer({100, 200}, true);
    fixture.Frames(1);
    // Without a canvas the pointer's coordinates become the position unchanged, with z at 0.
    EXPECT_EQ(cursor->GetTransform().Position(), (Vector3{100, 200, 0}));
    EXPECT_EQ(Scale(), (Vector3{0.9f, 0.9f, 0.9f}));
    Input().FeedPointer({120, 210}, true);
    // Two frames, since a shrink applied afresh at each one would have reached 0.81 or less by
    // now.
    fixture.Frames(2);
    EXPECT_EQ(cursor->GetTransform().Position(), (Vector3{120, 210, 0}));
    EXPECT_EQ(Scale(), (Vector3{0.9f, 0.9f, 0.9f})) << "stays small while held";
    Input().FeedPointer({150, 250}, false);
    fixture.Frames(1);
    EXPECT_EQ(Scale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(cursor->GetTransform().Position(), (Vector3{150, 250, 0}));
}

TEST_F(MonoCursorTest, HidesWhileThePointerIsAFingerAndComesBackWithTheMouse) {
    Load(false);
    Engine::SystemCursor& system = fixture.app.Service<Engine::SystemCursor>();
    // Set before the press, so the finger has to win over the held button: the scale is 0 and not
    // 0.9.
    system.SetPointerIsFinger(true);
    Input().FeedPointer({100, 200}, true);
    fixture.Frames(1);
    EXPECT_EQ(Scale(), (Vector3{0, 0, 0})) << "nothing to draw under a finger, pressed or not";
    Input().FeedPointer({100, 200}, false);
    fixture.Frames(1);
    EXPECT_EQ(Scale(), (Vector3{0, 0, 0})) << "a lifted finger leaves no cursor behind";

    system.SetPointerIsFinger(false);
    // The button is already down when the mouse returns, so the cursor goes from 0 straight to its
    // held size without a new press being needed.
    Input().FeedPointer({150, 250}, true);
    fixture.Frames(2);
    EXPECT_EQ(Scale(), (Vector3{0.9f, 0.9f, 0.9f})) << "a mouse held since it came back";
    Input().FeedPointer({150, 250}, false);
    fixture.Frames(1);
    EXPECT_EQ(Scale(), (Vector3{1, 1, 1}));
    // One frame as a finger and one as a mouse again, with the button up throughout: the size
    // follows the present state and does not stay at 0.
    system.SetPointerIsFinger(true);
    fixture.Frames(1);
    system.SetPointerIsFinger(false);
    fixture.Frames(1);
    EXPECT_EQ(Scale(), (Vector3{1, 1, 1})) << "a mouse that moves again shows the cursor at full size";
}

// The position is read from the rectangle here, so the pivot has to land on the pointer in both
// axes.
TEST_F(MonoCursorTest, OnACanvasPutsItsPivotUnderThePointer) {
    Load(true);
    Input().FeedPointer({300, 400}, false);
    fixture.Frames(2);
    const Vector2 at = rect->Position();
    EXPECT_FLOAT_EQ(at.x, 300.0f);
    EXPECT_FLOAT_EQ(at.y, 400.0f);
}

TEST_F(MonoCursorTest, F1TogglesTheSystemPointer) {
    Load(false);
    fixture.Frames(1);
    ASSERT_FALSE(SystemPointerShown());
    // The pointer is hidden by the first frame, so three presses give shown, hidden, shown.
    const bool expected[] = {true, false, true};
    for (const bool shown : expected) {
        Input().FeedKey(Engine::Key::F1, true);
        fixture.Frames(1);
        EXPECT_EQ(SystemPointerShown(), shown);
        // The key is still down in this frame and goes up in the next; neither may toggle again.
        fixture.Frames(1);
        EXPECT_EQ(SystemPointerShown(), shown) << "only the press toggles";
        Input().FeedKey(Engine::Key::F1, false);
        fixture.Frames(1);
        EXPECT_EQ(SystemPointerShown(), shown);
    }
}

} // namespace
