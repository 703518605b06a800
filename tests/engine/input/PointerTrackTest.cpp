/*
 * Checks how fed pointer samples turn into one press state and one position per frame, first on
 * the bare track and then through the mouse and the touchscreen. Samples go in with Feed, Advance
 * takes as many as the frame may have, and the state is read afterwards. A frame stops before a
 * second change of the press, and what is left waits for the following frames. The devices add a
 * delta, which for a touch starts from zero with each new finger.
 */
#include "engine/input/PointerTrack.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::ButtonState;
using Engine::PointerTrack;
using Engine::Vector2;

namespace {

struct Sample {
    Vector2 position;
    bool pressed = false;
};

struct Seen {
    ButtonState press;
    Vector2 position;
};

// Both lists must have the same length. An empty inner list is a frame in which nothing new is
// fed, though samples left from earlier frames may still play out.
struct TrackCase {
    std::string name;
    std::vector<std::vector<Sample>> fedBeforeFrame; // one list per frame
    std::vector<Seen> expected;                      // one state per frame
};

// The fields are held, went down, went up. The frame of the press already counts as held, the
// frame of the release no longer does.
constexpr ButtonState Up{false, false, false};
constexpr ButtonState WentDown{true, true, false};
constexpr ButtonState Held{true, false, false};
constexpr ButtonState WentUp{false, false, true};

} // namespace

TEST(PointerTrack, EachFrameTakesAtMostOneChangeOfThePressAndKeepsTheRestForLater) {
    const Vector2 a(10, 20);
    const Vector2 b(30, 40);
    const Vector2 c(50, 60);
    // For the two taps, frame 0 takes the press at a and stops at the release, frame 1 takes that
    // release, frame 2 the press at b, frame 3 its release, and frame 4 finds nothing left. In the
    // third case the samples hold only one change, so frame 0 takes all three and ends at c.
    const std::vector<TrackCase> cases = {
        {"a tap fed between two frames is down in one and up in the next",
         {{{a, true}, {b, false}}, {}, {}},
         {{WentDown, a}, {WentUp, b}, {Up, b}}},
        {"two taps fed at once play out over four frames",
         {{{a, true}, {a, false}, {b, true}, {b, false}}, {}, {}, {}, {}},
         {{WentDown, a}, {WentUp, a}, {WentDown, b}, {WentUp, b}, {Up, b}}},
        {"moves after the press belong to the press frame",
         {{{a, false}, {b, true}, {c, true}}, {}},
         {{WentDown, c}, {Held, c}}},
        {"a hold across frames goes down, stays held, comes up",
         {{{a, true}}, {}, {{b, false}}},
         {{WentDown, a}, {Held, a}, {WentUp, b}}},
        {"repeating the current state changes nothing",
         {{{a, true}}, {{b, true}}, {{c, true}}},
         {{WentDown, a}, {Held, b}, {Held, c}}},
        {"a release and a new press in one frame while held both count",
         {{{a, true}}, {{b, false}, {c, true}}, {}},
         {{WentDown, a}, {WentUp, b}, {WentDown, c}}},
        {"moves alone never press", {{{a, false}, {b, false}}, {{c, false}}}, {{Up, b}, {Up, c}}},
    };
    for (const TrackCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A new track for each case, so that no waiting sample or held press carries over.
        PointerTrack track;
        ASSERT_EQ(test.fedBeforeFrame.size(), test.expected.size());
        for (std::size_t frame = 0; frame < test.expected.size(); ++frame) {
            for (const Sample& sample : test.fedBeforeFrame[frame]) {
                track.Feed(sample.position, sample.pressed);
            }
            track.Advance();
            EXPECT_EQ(track.Press(), test.expected[frame].press) << "frame " << frame;
            EXPECT_EQ(track.Position(), test.expected[frame].position) << "frame " << frame;
        }
    }
}

TEST(PointerTrack, MouseDeltaIsTheMoveSinceThePreviousFrame) {
    Engine::Mouse mouse;
    mouse.Feed({10, 10}, false);
    mouse.Advance();
    mouse.Feed({12, 11}, false);
    // The delta covers the whole frame and not just its last sample: from (10, 10) over (12, 11)
    // to (15, 30) makes (5, 20).
    mouse.Feed({15, 30}, true);
    mouse.Advance();
    EXPECT_EQ(mouse.Delta(), Vector2(5, 20));
    EXPECT_TRUE(mouse.LeftButton().wentDown);
    mouse.Advance();
    EXPECT_EQ(mouse.Delta(), Vector2(0, 0)) << "nothing fed: the mouse stood still";
    EXPECT_EQ(mouse.Position(), Vector2(15, 30));
}

TEST(PointerTrack, TouchDeltaIsZeroWhenATouchBeginsAndFollowsTheFingerUntilItLifts) {
    Engine::Touchscreen screen;
    // The first touch only leaves a last position behind. Measured from there, the touch at (400,
    // 700) would report a jump of (300, 600).
    screen.Feed({100, 100}, true);
    screen.Advance();
    screen.Feed({100, 100}, false);
    screen.Advance();

    screen.Feed({400, 700}, true);
    screen.Advance();
    EXPECT_EQ(screen.Delta(), Vector2(0, 0)) << "a new finger does not travel from where the last one lifted";
    EXPECT_EQ(screen.Position(), Vector2(400, 700));
    // Still the same finger, so the delta is 410 - 400 and 690 - 700.
    screen.Feed({410, 690}, true);
    screen.Advance();
    EXPECT_EQ(screen.Delta(), Vector2(10, -10));
    screen.Feed({415, 690}, false);
    screen.Advance();
    EXPECT_EQ(screen.Delta(), Vector2(5, 0)) << "the last move before lifting counts";
    EXPECT_TRUE(screen.Press().wentUp);
    screen.Advance();
    EXPECT_EQ(screen.Delta(), Vector2(0, 0));
    EXPECT_EQ(screen.Position(), Vector2(415, 690)) << "the position stays where the finger lifted";
}
