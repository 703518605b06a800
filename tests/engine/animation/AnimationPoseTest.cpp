/*
 * Checks where an AnimationController puts a child object as frames pass: on its key values, back
 * at rest, between two poses during a fade, and after Rebind or the loss of the child. SetUp
 * builds a scene with one creature; the tests start states by CrossFade, run frames of 1/60 s and
 * read the arm's local position. A CrossFade of 0 s switches at once, and 15 frames make 0.25 s,
 * the time of the arm's last key.
 */
#include "AnimationFixture.h"

#include <gtest/gtest.h>

using Engine::AnimationController;
using Engine::Scene;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The arm rests at (0, 2, 0) with a scale of 3; the attack swings it from (0, 0, 0) to (1, 0, 0)
// over the first 0.25 s of its 0.5 s loop and moves nothing else.
class ArmPose : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.Load([&](Scene& scene) {
            creature = MakeCreature(scene, MakeCreatureController());
            // Changed before the first frame runs; the tests expect this, not the default
            // transform, to count as the rest pose.
            creature.arm->GetTransform().SetLocalPosition(Rest);
            creature.arm->GetTransform().SetLocalScale({3, 3, 3});
        });
    }
    Vector3 Arm() const { return creature.arm->GetTransform().LocalPosition(); }
    AnimationController& Animation() { return *creature.animation; }

    static constexpr Vector3 Rest{0, 2, 0};
    AnimationFixture fixture;
    Creature creature;
};

} // namespace

TEST_F(ArmPose, ChildIsAtItsKeyValuesAtKeyTimes) {
    struct Case {
        int frames;
        Vector3 arm;
    };
    // CrossFade restarts Attack even when it is already playing, so the frames count from zero in
    // each case. For 33 frames, 0.55 s less one loop of 0.5 s leaves 0.05 s, and 0.05 / 0.25 gives
    // x = 0.2.
    const Case cases[] = {
        {6, {0.4f, 0, 0}},  // 0.1 s
        {15, {1, 0, 0}},    // 0.25 s: the last key
        {24, {1, 0, 0}},    // 0.4 s: held after it
        {33, {0.2f, 0, 0}}, // 0.55 s: the loop started over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        Animation().CrossFade("Attack", 0.0f);
        fixture.Frames(c.frames);
        ExpectNear(Arm(), c.arm);
        EXPECT_EQ(creature.arm->GetTransform().LocalScale(), Vector3(3, 3, 3)) << "no clip drives the scale";
    }
}

TEST_F(ArmPose, StatesThatDoNotMoveAChildPutItBackAtRest) {
    fixture.Frames(5);
    EXPECT_EQ(Arm(), Rest) << "Idle leaves the arm where the designer put it";
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(15);
    ExpectNear(Arm(), {1, 0, 0});
    Animation().CrossFade("Idle", 0.0f);
    fixture.Frames(1);
    EXPECT_EQ(Arm(), Rest);
}

TEST_F(ArmPose, CrossFadeBlendsFromThePoseShownToTheNewState) {
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(15);
    ExpectNear(Arm(), {1, 0, 0});
    Animation().CrossFade("Idle", 0.5f);
    fixture.Frames(15); // halfway through the fade
    EXPECT_NEAR(Animation().TransitionWeight(), 0.5f, 1e-4f);
    // Half of (1, 0, 0) plus half of the rest position (0, 2, 0).
    ExpectNear(Arm(), {0.5f, 1, 0});
    fixture.Frames(15);
    EXPECT_EQ(Arm(), Rest);
}

TEST_F(ArmPose, FadeInterruptedByAnotherStartsFromWhereTheArmIs) {
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(15);
    Animation().CrossFade("Idle", 0.5f);
    fixture.Frames(15);
    const Vector3 shown = Arm();
    // The arm is now at about (0.5, 1, 0). A fade that started from the pose of Idle or Attack
    // alone would jump by about 1.1, while one frame of 30 moves the arm by about 0.04.
    Animation().CrossFade("Attack", 0.5f);
    fixture.Frames(1);
    // One frame into the new fade the arm has barely moved from where it was.
    EXPECT_LT(Vector3::Distance(Arm(), shown), 0.1f);
}

TEST_F(ArmPose, RebindPutsTheChildBackAtRestAtOnce) {
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(12);
    // Without this, the check after Rebind could pass on an arm that never left its rest.
    ASSERT_NE(Arm(), Rest);
    Animation().Rebind();
    EXPECT_EQ(Arm(), Rest);
    fixture.Frames(3);
    EXPECT_EQ(Arm(), Rest);
}

TEST_F(ArmPose, MissingChildIsReportedOnceAndTheOthersStillMove) {
    AnimationFixture local;
    Creature one;
    auto controller = MakeCreatureController();
    // The controller holds its clips as pointers to const, so the extra track goes into a copy
    // that then replaces the clip.
    auto attack = std::make_shared<Engine::AnimationClip>(*controller->states[2].clip);
    Engine::AnimationTrack tail;
    tail.path = "Model/Tail";
    tail.position = {{0.0f, {0, 0, -1}}};
    attack->tracks.push_back(tail);
    controller->states[2].clip = attack;
    local.Load([&](Scene& scene) { one = MakeCreature(scene, controller); });
    one.animation->CrossFade("Attack", 0.0f);
    local.Frames(45); // a cycle and a half: the arm is at its last key again
    EXPECT_EQ(local.Warnings(), 1u);
    EXPECT_NE(local.platform.LogLines().Lines().back().text.find("\"Model/Tail\""), std::string::npos);
    ExpectNear(one.arm->GetTransform().LocalPosition(), {1, 0, 0});
}

TEST_F(ArmPose, DestroyedChildIsSkipped) {
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(3);
    fixture.app.Scenes().Active()->Destroy(*creature.arm);
    fixture.Frames(30);
    EXPECT_EQ(creature.root->FindByPath("Model/Arm"), nullptr);
    EXPECT_EQ(Animation().CurrentStateName(), "Attack");
}
