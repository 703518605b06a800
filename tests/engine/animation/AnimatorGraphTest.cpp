/*
 * Checks how an AnimatorController, which refers to states and parameters by name, is turned into
 * a graph that refers to them by index. Construction does the work: it resolves names, gathers the
 * animated paths, sorts events and throws std::invalid_argument on a faulty controller. The tests
 * alter the creature's controller first, build the graph from it, then read the graph or the error
 * text.
 */
#include "AnimationFixture.h"

#include "engine/animation/AnimatorGraph.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using Engine::AnimatorController;
using Engine::AnimatorGraph;
using Engine::AnimatorParameterId;
using Engine::AnimatorParameterType;

TEST(AnimatorGraph, ResolvesNamesToIndicesAndCollectsTheAnimatedPaths) {
    auto controller = MakeCreatureController();
    Engine::AnimationTrack body;
    body.path = "Model";
    body.scale = {{0.0f, {1, 1, 1}}};
    Engine::AnimationTrack arm;
    arm.path = "Model/Arm";
    arm.eulerRotation = {{0.0f, {0, 0, 0}}};
    // Idle has no tracks and Attack has only the arm, so replacing Run's clip makes the three
    // states differ in the paths they drive.
    controller->states[1].clip = MakeClip("RunClip", 1.0f, true, {}, {body, arm});
    const AnimatorGraph graph(*controller);

    EXPECT_EQ(graph.Name(), "Creature");
    EXPECT_EQ(graph.InitialState(), graph.FindState("Idle"));
    EXPECT_EQ(graph.FindState("Attack"), 2);
    // -1 stands for a name that is not found, for states and parameters alike.
    EXPECT_EQ(graph.FindState("Jump"), -1);
    EXPECT_EQ(graph.FindParameter(AnimatorParameterId("RunMultiplier")), 1);
    EXPECT_EQ(graph.FindParameter(AnimatorParameterId("Walk")), -1);
    // Run gives its speed parameter by the name "RunMultiplier"; the graph stores its index.
    EXPECT_EQ(graph.States()[1].speedParameter, 1);

    // Paths in order of first appearance: "Model" (Run's scale), then "Model/Arm" (Run's rotation
    // and Attack's position).
    ASSERT_EQ(graph.Paths().size(), 2u);
    const AnimatorGraph::AnimatedPath& modelPath = graph.Paths()[0];
    EXPECT_EQ(modelPath.path, "Model");
    EXPECT_TRUE(!modelPath.position && !modelPath.rotation && modelPath.scale);
    const AnimatorGraph::AnimatedPath& armPath = graph.Paths()[1];
    EXPECT_EQ(armPath.path, "Model/Arm");
    EXPECT_TRUE(armPath.position && armPath.rotation && !armPath.scale);
    const auto& states = graph.States();
    // A state's tracks line up with Paths(): one entry per path, null where the state's clip has
    // no track for it.
    EXPECT_EQ(states[0].tracks, (std::vector<const Engine::AnimationTrack*>{nullptr, nullptr})) << "Idle moves nothing";
    EXPECT_EQ(states[1].tracks[0], &states[1].clip->tracks[0]);
    EXPECT_EQ(states[1].tracks[1], &states[1].clip->tracks[1]);
    EXPECT_EQ(states[2].tracks[0], nullptr);
    // Attack's only track is first in its clip but sits at index 1, the slot of "Model/Arm". The
    // entries point into the clip's own tracks instead of copying them, so the clip must outlive
    // their use.
    EXPECT_EQ(states[2].tracks[1], &states[2].clip->tracks[0]);
}

TEST(AnimatorGraph, SortsEachStatesEventsByTime) {
    auto controller = MakeCreatureController();
    // The clip lists its events out of order; the sorted list is the one in the graph's state.
    controller->states[0].clip = MakeClip("IdleClip", 1.0f, true, {{0.7f, "C"}, {0.1f, "A"}, {0.4f, "B"}});
    const AnimatorGraph graph(*controller);
    const auto& events = graph.States()[0].events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].method, "A");
    EXPECT_EQ(events[1].method, "B");
    EXPECT_EQ(events[2].method, "C");
}

TEST(AnimatorGraph, TheFirstStateIsInitialWhenNoneIsNamed) {
    auto controller = MakeCreatureController();
    controller->initialState.clear();
    // After the swap index 0 is Attack and Idle is at index 2, which tells a fallback to the first
    // state from a fallback to the state named "Idle".
    std::swap(controller->states[0], controller->states[2]);
    EXPECT_EQ(AnimatorGraph(*controller).InitialState(), 0);
    EXPECT_EQ(AnimatorGraph(*controller).States()[0].name, "Attack");
}

TEST(AnimatorGraph, ValidationNamesTheControllerAndTheFaultyEntry) {
    struct Case {
        const char* what;
        std::function<void(AnimatorController&)> spoil;
        std::string expected;
    };
    // Some edits break several things at once: clearing the states also leaves the initial state
    // and the transitions without a target, and renaming Run to "Idle" leaves the transitions
    // without a "Run". Even so, the message must contain the text given here.
    const Case cases[] = {
        {"no states", [](AnimatorController& c) { c.states.clear(); }, "there are no states"},
        {"two states of one name", [](AnimatorController& c) { c.states[1].name = "Idle"; },
         "two states named \"Idle\""},
        {"unknown initial state", [](AnimatorController& c) { c.initialState = "Sleep"; },
         "initial state \"Sleep\" is not a state"},
        {"two parameters of one name", [](AnimatorController& c) { c.parameters[1].name = "Run"; },
         "two parameters named \"Run\""},
        {"negative speed", [](AnimatorController& c) { c.states[0].speed = -1.0f; }, "state \"Idle\": speed"},
        {"speed from a bool", [](AnimatorController& c) { c.states[1].speedParameter = "Run"; },
         R"x(state "Run": speed parameter "Run" is not a float parameter)x"},
        {"speed from nothing", [](AnimatorController& c) { c.states[1].speedParameter = "Haste"; },
         "speed parameter \"Haste\""},
        {"faulty clip", [](AnimatorController& c) { c.states[2].clip = MakeClip("Broken", -1.0f, false); },
         R"x(state "Attack": animation clip "Broken": length)x"},
        {"transition from nowhere", [](AnimatorController& c) { c.transitions[0].from = "Sleep"; },
         R"x(transition 0 ("Sleep" -> "Run"): from state "Sleep" is not a state)x"},
        {"transition to nowhere", [](AnimatorController& c) { c.transitions[1].to = "Sleep"; },
         R"x(transition 1 ("Run" -> "Sleep"): to state)x"},
        {"condition on a float",
         [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "RunMultiplier"; },
         "condition parameter \"RunMultiplier\" is not a bool parameter"},
        {"condition on nothing", [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "Walk"; },
         "condition parameter \"Walk\""},
        {"negative fade", [](AnimatorController& c) { c.transitions[0].duration = -0.5f; }, "duration"},
        {"nothing to wait for", [](AnimatorController& c) { c.transitions[0].conditions.clear(); },
         "needs a condition or an exit time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh controller for each case, so that one edit can't carry over into the next.
        AnimatorController controller = *MakeCreatureController();
        c.spoil(controller);
        try {
            AnimatorGraph graph(controller);
            // Reached only when construction accepts the spoiled controller; without it such a
            // case would pass unchecked.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("animator controller \"Creature\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST(AnimatorGraph, AnyStateTransitionsAndExitTimesNeedNoFromState) {
    auto controller = MakeCreatureController();
    Engine::AnimatorTransition anyToAttack;
    anyToAttack.fromAnyState = true;
    anyToAttack.to = "Attack";
    // The exit time takes the place of a condition; a transition with neither is rejected.
    anyToAttack.exitTime = 2.0f;
    controller->transitions.push_back(anyToAttack);
    const AnimatorGraph graph(*controller);
    // The from name is left empty, which is no unknown state here because fromAnyState is set.
    EXPECT_EQ(graph.Transitions().back().from, -1);
    EXPECT_EQ(graph.Transitions().back().to, 2);
    EXPECT_TRUE(graph.Transitions().back().conditions.empty());
}
