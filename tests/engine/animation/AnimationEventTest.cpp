/*
 * Checks when clip events reach the receivers on an animated object, and what happens when a
 * handler changes the animation while events are being fired. Tests build a creature, often with
 * extra events on its attack clip, then cross-fade to Attack and count calls after a number of
 * 1/60 s frames. The blow at 0.31 s falls in the 19th frame after a start, because 18 frames make
 * 0.300 s and 19 make 0.317 s. StrikeCounter and StrikeEcho bind handlers by event name, and their
 * counters are what the tests read.
 */
#include "AnimationFixture.h"

#include <gtest/gtest.h>

#include <string>

using Engine::AnimationController;
using Engine::Scene;

namespace {

// Answers "Strike" too, to show that every receiver on the object hears an event.
class StrikeEcho : public Engine::Component, public Engine::AnimationEventReceiver {
    ENGINE_COMPONENT(StrikeEcho)
public:
    void BindAnimationEvents(Engine::AnimationEventTable& table) override {
        // The handler captures this, so the table's entry may only be called while the component
        // exists.
        table.Bind("Strike", [this] { ++echoes; });
    }
    int echoes = 0;
};

// The creature controller with extra events on the attack clip.
std::shared_ptr<Engine::AnimatorController> WithAttackEvents(std::vector<Engine::AnimationEvent> events) {
    auto controller = MakeCreatureController();
    // The clip is copied before it is changed, and state 2, Attack, is pointed at the copy.
    auto clip = std::make_shared<Engine::AnimationClip>(*controller->states[2].clip);
    // New events go after those already there whatever their time, so a "Step" at 0.0 follows the
    // blow at 0.31 s in the list. The tests rely on such a list being accepted.
    clip->events.insert(clip->events.end(), events.begin(), events.end());
    controller->states[2].clip = clip;
    return controller;
}

class CreatureEvents : public ::testing::Test {
protected:
    void Build(std::shared_ptr<const Engine::AnimatorController> controller = MakeCreatureController()) {
        fixture.Load([&](Scene& scene) { creature = MakeCreature(scene, controller); });
    }
    AnimationController& Animation() { return *creature.animation; }

    AnimationFixture fixture;
    Creature creature;
};

} // namespace

TEST_F(CreatureEvents, AttackEventFiresOncePerCycle) {
    // The blow is 0.31 s into a looping 0.5 s clip.
    struct Case {
        int frames;
        int strikes;
    };
    // Blows land at 0.31 s plus whole multiples of 0.5 s. The pairs 18/19 and 48/49 frames lie on
    // either side of 0.31 s and 0.81 s; 120 frames are 2 s and hold four blows, and 600 are 10 s
    // and hold twenty.
    const Case cases[] = {{18, 0}, {19, 1}, {48, 1}, {49, 2}, {120, 4}, {600, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        AnimationFixture local;
        Creature one;
        local.Load([&](Scene& scene) { one = MakeCreature(scene, MakeCreatureController()); });
        one.animation->CrossFade("Attack", 0.2f);
        local.Frames(c.frames);
        EXPECT_EQ(one.counter->strikes, c.strikes);
    }
}

TEST_F(CreatureEvents, CrossFadeToAttackRestartsTheCycleAndItsBlow) {
    Build();
    Animation().CrossFade("Attack", 0.2f);
    fixture.Frames(25); // 0.42 s: the first blow has landed
    ASSERT_EQ(creature.counter->strikes, 1);
    // Each attack cycle of the game cross-fades to Attack again; the blow comes 0.31 s later.
    for (int cycle = 0; cycle < 4; ++cycle) {
        // The restart comes 0.42 s into the cycle, before the loop would wrap, so the next blow is
        // timed from here and not from the old cycle's 0.5 s end.
        Animation().CrossFade("Attack", 0.2f);
        fixture.Frames(18);
        EXPECT_EQ(creature.counter->strikes, 1 + cycle) << "0.3 s after the restart";
        fixture.Frames(7);
        EXPECT_EQ(creature.counter->strikes, 2 + cycle) << "0.42 s after the restart";
    }
}

TEST_F(CreatureEvents, EventAtTimeZeroFiresWhenTheStateStarts) {
    Build(WithAttackEvents({{0.0f, "Step"}}));
    EXPECT_EQ(creature.counter->steps, 0);
    Animation().CrossFade("Attack", 0.0f);
    EXPECT_EQ(creature.counter->steps, 0) << "events fire in the animation step, not inside CrossFade";
    fixture.Frames(1);
    EXPECT_EQ(creature.counter->steps, 1);
    // Now 21 frames, or 0.35 s, have passed and the first cycle is still running, so the event
    // must not repeat.
    fixture.Frames(20);
    EXPECT_EQ(creature.counter->steps, 1);
    fixture.Frames(20); // past 0.5 s: the second cycle starts
    EXPECT_EQ(creature.counter->steps, 2);
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(1);
    EXPECT_EQ(creature.counter->steps, 3) << "a restart starts the state again";
}

TEST_F(CreatureEvents, EventReachesMemberFunctionsAndLambdasOfEveryReceiverOnTheObject) {
    StrikeEcho* echo = nullptr;
    StrikeEcho* elsewhere = nullptr;
    fixture.Load([&](Scene& scene) {
        creature = MakeCreature(scene, WithAttackEvents({{0.1f, "Step"}}));
        // The receivers are added while the scene is being loaded, before a frame has run, so they
        // are found without a Rebind.
        echo = &creature.root->AddComponent<StrikeEcho>();
        elsewhere = &creature.root->FindChild("Model")->AddComponent<StrikeEcho>();
    });
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(20);
    EXPECT_EQ(creature.counter->strikes, 1) << "member function";
    EXPECT_EQ(creature.counter->steps, 1) << "lambda";
    EXPECT_EQ(echo->echoes, 1) << "a second receiver on the same object";
    EXPECT_EQ(elsewhere->echoes, 0) << "receivers on other objects are not called";
    // Both event names on the clip had a handler, so nothing was logged as unbound.
    EXPECT_EQ(fixture.Warnings(), 0u);
}

TEST_F(CreatureEvents, EventsDuringACrossFadeFireForTheStateFadedTo) {
    auto controller = MakeCreatureController();
    controller->states[0].clip = MakeClip("IdleClip", 0.2f, true, {{0.05f, "Step"}});
    Build(controller);
    fixture.Frames(16); // 0.27 s: Idle's 0.2 s loop has stepped at 0.05 s and 0.25 s
    ASSERT_EQ(creature.counter->steps, 2);
    Animation().CrossFade("Attack", 1.0f);
    // Half of the 1 s fade passes here. Had Idle still fired events, its loop would have stepped
    // again at 0.45 s and 0.65 s.
    fixture.Frames(30);
    EXPECT_TRUE(Animation().IsInTransition());
    EXPECT_EQ(creature.counter->steps, 2) << "the state faded from fires nothing";
    EXPECT_EQ(creature.counter->strikes, 1) << "the state faded to fires its events";
}

TEST_F(CreatureEvents, AnUnboundEventLogsOneWarningAndNothingElseBreaks) {
    Build(WithAttackEvents({{0.2f, "Roar"}}));
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(120); // four cycles
    EXPECT_EQ(creature.counter->strikes, 4);
    // The unbound event passes four times and is logged once. Stopping here on a wrong count also
    // keeps the line below from reading an empty log.
    ASSERT_EQ(fixture.Warnings(), 1u);
    const std::string& line = fixture.platform.LogLines().Lines().back().text;
    EXPECT_NE(line.find("\"Roar\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"AttackClip\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"Creature\""), std::string::npos) << line;
}

// "Step" comes 2 ms after the blow, in the same frame: a handler that restarts the state drops it.
TEST_F(CreatureEvents, HandlerMayCrossFadeFromInsideTheEvent) {
    Build(WithAttackEvents({{0.312f, "Step"}}));
    // The handler runs in the middle of the controller's own step, so after it returns the step
    // has to notice that the state it was firing for is gone.
    creature.counter->onStrike = [this] { Animation().CrossFade("Idle", 0.0f); };
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(30);
    EXPECT_EQ(creature.counter->strikes, 1);
    EXPECT_EQ(creature.counter->steps, 0) << "the rest of the interrupted clip does not fire";
    EXPECT_EQ(Animation().CurrentStateName(), "Idle");
}

TEST_F(CreatureEvents, HandlerMayRebindOrDeactivateItsOwnObject) {
    Build(WithAttackEvents({{0.312f, "Step"}}));
    // Rebind leaves Attack for Idle and deactivation stops the stepping, both inside the handler.
    // Reactivating later must not bring back the interrupted attack or its pending "Step".
    creature.counter->onStrike = [this] {
        Animation().Rebind();
        creature.root->SetActive(false);
    };
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(30);
    EXPECT_EQ(creature.counter->strikes, 1);
    EXPECT_EQ(creature.counter->steps, 0);
    EXPECT_EQ(Animation().CurrentStateName(), "Idle");
    creature.root->SetActive(true);
    fixture.Frames(30);
    EXPECT_EQ(Animation().CurrentStateName(), "Idle");
    EXPECT_EQ(creature.counter->strikes, 1);
}

TEST_F(CreatureEvents, DeactivatingTheObjectFromAHandlerDropsTheRestOfTheStep) {
    Build(WithAttackEvents({{0.312f, "Step"}}));
    creature.counter->onStrike = [this] { creature.root->SetActive(false); };
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(30);
    EXPECT_EQ(creature.counter->strikes, 1);
    EXPECT_EQ(creature.counter->steps, 0) << "an inactive object hears no more events";
    // Unlike a Rebind, deactivation alone keeps the state, so the controller is still in Attack.
    EXPECT_EQ(Animation().CurrentStateName(), "Attack");
}

TEST_F(CreatureEvents, ReceiverAddedLaterIsFoundAfterARebind) {
    Build();
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(1);
    StrikeEcho& late = creature.root->AddComponent<StrikeEcho>();
    // Rebind collects the receivers again, which lets the new component hear events. It also
    // returns to Idle, so the attack has to be started once more.
    Animation().Rebind();
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(20);
    EXPECT_EQ(late.echoes, 1);
}
