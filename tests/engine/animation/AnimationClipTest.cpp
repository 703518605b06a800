/*
 * Checks that a clip with boundary cases passes validation, that tracks are found by exact path,
 * and that each kind of fault is reported with a precise message. ValidClip supplies a fresh
 * correct clip, and the fault table spoils one aspect of it per case before calling Validate. The
 * expected indices in the messages therefore depend on the events and keys ValidClip sets up.
 */
#include "engine/animation/AnimationClip.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

using Engine::AnimationClip;
using Engine::AnimationTrack;

namespace {

AnimationClip ValidClip() {
    AnimationClip clip;
    clip.name = "Swing";
    clip.length = 1.0f;
    clip.events = {{0.0f, "Begin"}, {1.0f, "End"}};
    AnimationTrack arm;
    arm.path = "Model/Arm";
    // Two keys share the time 0.5, so equal neighbouring times must pass the order check and only
    // a step backwards is a fault. The last key has index 3, which the "key after the end" case
    // expects in its message.
    arm.position = {{0.0f, {}}, {0.5f, {1, 0, 0}}, {0.5f, {2, 0, 0}}, {1.0f, {}}};
    clip.tracks = {arm};
    return clip;
}

} // namespace

TEST(AnimationClip, AcceptsEventsAndKeysOnTheClipsBounds) { EXPECT_NO_THROW(ValidClip().Validate()); }

TEST(AnimationClip, FindsTracksByPath) {
    const AnimationClip clip = ValidClip();
    ASSERT_NE(clip.FindTrack("Model/Arm"), nullptr);
    EXPECT_EQ(clip.FindTrack("Model/Arm")->path, "Model/Arm");
    EXPECT_EQ(clip.FindTrack("Model"), nullptr);
}

TEST(AnimationClip, ValidationNamesTheClipAndWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(AnimationClip&)> spoil;
        std::string expected;
    };
    // Indices in messages count from 0, and an order fault is reported at the later key: moving
    // key 1 to 0.9 puts it after key 2 at 0.5, so key 2 is the one named.
    const Case cases[] = {
        {"no name", [](AnimationClip& c) { c.name.clear(); }, "without a name"},
        {"zero length", [](AnimationClip& c) { c.length = 0.0f; }, "length"},
        {"infinite length", [](AnimationClip& c) { c.length = std::numeric_limits<float>::infinity(); }, "length"},
        {"event after the end", [](AnimationClip& c) { c.events[1].time = 1.5f; }, "event 1 \"End\""},
        {"event before the start", [](AnimationClip& c) { c.events[0].time = -0.1f; }, "event 0 \"Begin\""},
        {"event without a method", [](AnimationClip& c) { c.events[0].method.clear(); }, "no method name"},
        {"key after the end", [](AnimationClip& c) { c.tracks[0].position.back().time = 2.0f; },
         "track \"Model/Arm\", position key 3"},
        {"keys out of order", [](AnimationClip& c) { c.tracks[0].position[1].time = 0.9f; },
         "position key 2: keys are not in time order"},
        {"two tracks for one path", [](AnimationClip& c) { c.tracks.push_back(c.tracks[0]); },
         "two tracks for the path \"Model/Arm\""},
        {"both kinds of rotation",
         [](AnimationClip& c) {
             // Each rotation list is valid by itself, with one key at time 0, so only their
             // presence together can cause the error.
             c.tracks[0].rotation = {{0.0f, {}}};
             c.tracks[0].eulerRotation = {{0.0f, {}}};
         },
         "both rotation and eulerRotation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationClip clip = ValidClip();
        c.spoil(clip);
        try {
            clip.Validate();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            // The case that clears the name has nothing to quote, so the clip's name is looked for
            // only in the others.
            if (!clip.name.empty()) {
                EXPECT_NE(message.find("\"Swing\""), std::string::npos) << message;
            }
        }
    }
}
