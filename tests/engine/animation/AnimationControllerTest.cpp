/*
 * Drives AnimationController through a small creature scene and checks its states, fades,
 * parameters, time scaling, lifetime and error messages. Tests change parameters or call
 * CrossFade, then run frames of 1/60 s, because parameter-driven transitions, clip time and events
 * move in the animation step and not in the setter. Most use the CreatureScene fixture and must
 * call Build first, since that fills in the creature pointers. The expected values follow from
 * frame counts: the Attack clip lasts 0.5 s with its blow at 0.31 s, so the 19th frame is the
 * first to reach it.
 */
#include "AnimationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

using Engine::AnimationController;
using Engine::Scene;

namespace {

// Ids are made from names alone, before a controller exists, so the same constants serve the
// various controllers built in these tests.
const Engine::AnimatorParameterId RunId = AnimationController::ParameterId("Run");
const Engine::AnimatorParameterId RunMultiplierId = AnimationController::ParameterId("RunMultiplier");

// One creature in a loaded scene.
class CreatureScene : public ::testing::Test {
protected:
    // Takes a controller so that a test can add transitions before the scene loads. Until this has
    // run, creature holds no usable animation pointer and Animation() must not be called.
    void Build(std::shared_ptr<const Engine::AnimatorController> controller = MakeCreatureController()) {
        fixture.Load([&](Scene& scene) { creature = MakeCreature(scene, controller); });
    }
    AnimationController& Animation() { return *creature.animation; }

    AnimationFixture fixture;
    Creature creature;
};

} // namespace

TEST_F(CreatureScene, StartsInTheInitialStateWithDefaultParameters) {
    Build();
    EXPECT_EQ(Animation().CurrentStateName(), "Idle");
    EXPECT_FALSE(Animation().GetBool(RunId));
    EXPECT_FLOAT_EQ(Animation().GetFloat(RunMultiplierId), 1.0f);
    EXPECT_FALSE(Animation().IsInTransition());
    EXPECT_FLOAT_EQ(Animation().TransitionWeight(), 1.0f);
}

TEST_F(CreatureScene, BoolParameterFadesIdleToRunAndBack) {
    Build();
    fixture.Frames(5);
    Animation().SetBool(RunId, true);
    EXPECT_TRUE(Animation().GetBool(RunId));
    EXPECT_EQ(Animation().CurrentStateName(), "Idle") << "transitions are taken in the animation step";

    fixture.Frames(1);
    EXPECT_EQ(Animation().CurrentStateName(), "Run");
    EXPECT_TRUE(Animation().IsInTransition());
    // One frame of a 0.1 s fade gives a weight of 0.0167 / 0.1, about 0.167: the step that takes
    // the transition also advances it.
    EXPECT_NEAR(Animation().TransitionWeight(), (1.0f / 60.0f) / 0.1f, 1e-4f);
    EXPECT_NEAR(Animation().NormalizedTime(), 1.0f / 60.0f, 1e-5f) << "the new state starts from 0";

    // Ten frames in total make 0.167 s, well past the 0.1 s fade.
    fixture.Frames(9);
    EXPECT_EQ(Animation().CurrentStateName(), "Run");
    EXPECT_FALSE(Animation().IsInTransition()) << "the 0.1 s fade is over";
    EXPECT_FLOAT_EQ(Animation().TransitionWeight(), 1.0f);

    Animation().SetBool(RunId, false);
    fixture.Frames(1);
    EXPECT_EQ(Animation().CurrentStateName(), "Idle");
    EXPECT_TRUE(Animation().IsInTransition());
}

TEST_F(CreatureScene, SpeedParameterScalesTheClipSpeed) {
    struct Case {
        float multiplier;
        float normalizedAfterHalfASecond;
    };
    // Thirty frames are 0.5 s of a 1 s clip, so a multiplier of 2 gives a normalized time of 1.0.
    // A negative multiplier holds the clip at 0 instead of playing it backwards.
    const Case cases[] = {{1.0f, 0.5f}, {2.0f, 1.0f}, {0.5f, 0.25f}, {0.0f, 0.0f}, {-1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        // Each case gets its own scene, so neither clip time nor parameters carry over from the
        // one before.
        AnimationFixture local;
        Creature one;
        local.Load([&](Scene& scene) { one = MakeCreature(scene, MakeCreatureController()); });
        // Run must be on as well, or the transition back to Idle would leave the state that
        // CrossFade enters.
        one.animation->SetBool(RunId, true);
        one.animation->SetFloat(RunMultiplierId, c.multiplier);
        one.animation->CrossFade("Run", 0.0f);
        local.Frames(30);
        EXPECT_EQ(one.animation->CurrentStateName(), "Run");
        EXPECT_NEAR(one.animation->NormalizedTime(), c.normalizedAfterHalfASecond, 1e-4f);
    }
}

TEST_F(CreatureScene, SpeedParameterChangesTakeEffectMidState) {
    Build();
    Animation().SetBool(RunId, true);
    Animation().CrossFade("Run", 0.0f);
    fixture.Frames(30);
    Animation().SetFloat(RunMultiplierId, 2.0f);
    fixture.Frames(30);
    // The first 30 frames add 0.5 at normal speed and the next 30 add 1.0 at double speed. The sum
    // of 1.5 shows that normalized time keeps counting past the end of a cycle, and that the new
    // speed doesn't rescale time already played.
    EXPECT_NEAR(Animation().NormalizedTime(), 0.5f + 1.0f, 1e-4f);
}

TEST_F(CreatureScene, CrossFadeRestartsTheStateEvenWhenItIsCurrent) {
    Build();
    Animation().CrossFade("Attack", 0.2f);
    // Forty frames are 0.667 s, or 1.33 cycles of the 0.5 s clip, and the 0.2 s fade is long over.
    fixture.Frames(40);
    ASSERT_EQ(Animation().CurrentStateName(), "Attack");
    ASSERT_GT(Animation().NormalizedTime(), 1.0f);
    EXPECT_FALSE(Animation().IsInTransition());

    Animation().CrossFade("Attack", 0.2f);
    // No frame runs between the call and these checks: CrossFade itself switches the state, zeroes
    // its time and starts the fade.
    EXPECT_EQ(Animation().CurrentStateName(), "Attack");
    EXPECT_FLOAT_EQ(Animation().NormalizedTime(), 0.0f);
    EXPECT_TRUE(Animation().IsInTransition());
    EXPECT_FLOAT_EQ(Animation().TransitionWeight(), 0.0f);

    // Six frames are 0.1 s, which is 0.2 of the 0.5 s clip and half of the 0.2 s fade.
    fixture.Frames(6);
    EXPECT_NEAR(Animation().NormalizedTime(), 0.1f / 0.5f, 1e-4f);
    EXPECT_NEAR(Animation().TransitionWeight(), 0.5f, 1e-4f);
}

TEST_F(CreatureScene, CrossFadeOfZeroSwitchesAtOnce) {
    Build();
    Animation().CrossFade("Attack", 0.0f);
    EXPECT_FALSE(Animation().IsInTransition());
    EXPECT_EQ(Animation().CurrentStateName(), "Attack");
}

TEST_F(CreatureScene, RebindReturnsToTheInitialStateWithDefaultParameters) {
    Build();
    Animation().SetBool(RunId, true);
    Animation().SetFloat(RunMultiplierId, 1.7f);
    fixture.Frames(20);
    ASSERT_EQ(Animation().CurrentStateName(), "Run");
    // The fade lasts 0.5 s and only 0.05 s of it passes, so Rebind has to cancel a running
    // transition as well as reset the state and the parameters.
    Animation().CrossFade("Attack", 0.5f);
    fixture.Frames(3);
    ASSERT_TRUE(Animation().IsInTransition());

    Animation().Rebind();
    EXPECT_EQ(Animation().CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(Animation().NormalizedTime(), 0.0f);
    EXPECT_FALSE(Animation().IsInTransition());
    EXPECT_FALSE(Animation().GetBool(RunId));
    EXPECT_FLOAT_EQ(Animation().GetFloat(RunMultiplierId), 1.0f);

    fixture.Frames(30);
    EXPECT_EQ(Animation().CurrentStateName(), "Idle") << "nothing left over sends it back to Run";
    EXPECT_NEAR(Animation().NormalizedTime(), 0.5f, 1e-4f);
}

TEST_F(CreatureScene, NothingAdvancesAtTimeScaleZero) {
    Build();
    Animation().CrossFade("Attack", 0.2f);
    // These 10 frames are 0.167 s, inside both the 0.2 s fade and the first cycle, so a time, a
    // weight and an arm position that are all midway can be compared after the freeze.
    fixture.Frames(10);
    const float normalized = Animation().NormalizedTime();
    const float weight = Animation().TransitionWeight();
    const Engine::Vector3 arm = creature.arm->GetTransform().LocalPosition();

    fixture.app.GetTime().SetTimeScale(0.0f);
    // Setters still work at time scale 0; only the step that would act on the new value stands
    // still.
    Animation().SetBool(RunId, true);
    fixture.Frames(120);
    EXPECT_FLOAT_EQ(Animation().NormalizedTime(), normalized);
    EXPECT_FLOAT_EQ(Animation().TransitionWeight(), weight);
    EXPECT_EQ(creature.arm->GetTransform().LocalPosition(), arm);
    EXPECT_EQ(creature.counter->strikes, 0) << "the blow at 0.31 s is never reached";

    // An explicit CrossFade still switches the state while time is frozen. Run is on and the state
    // is now Idle, so a transition check in these frames would go to Run.
    Animation().CrossFade("Idle", 0.0f);
    fixture.Frames(10);
    EXPECT_EQ(Animation().CurrentStateName(), "Idle") << "no transition to Run is taken while frozen";
    EXPECT_FLOAT_EQ(Animation().NormalizedTime(), 0.0f);

    fixture.app.GetTime().SetTimeScale(1.0f);
    Animation().CrossFade("Attack", 0.0f);
    // Nineteen frames are 0.317 s, just past the blow at 0.31 s. The count of 1 also shows that no
    // blow was saved up during the freeze.
    fixture.Frames(19);
    EXPECT_EQ(creature.counter->strikes, 1);
}

TEST_F(CreatureScene, TheFirstMatchingTransitionWinsAndOneIntoTheCurrentStateDoesNotRestartIt) {
    auto controller = MakeCreatureController();
    Engine::AnimatorTransition anyToAttack;
    anyToAttack.fromAnyState = true;
    anyToAttack.to = "Attack";
    anyToAttack.conditions = {{"Run", true}};
    // Order in the list is priority. Once Run is on, both this transition and Idle -> Run match
    // from Idle, and inserting at the front makes this one win.
    controller->transitions.insert(controller->transitions.begin(), anyToAttack);
    Build(controller);

    Animation().SetBool(RunId, true);
    fixture.Frames(1);
    EXPECT_EQ(Animation().CurrentStateName(), "Attack") << "listed before Idle -> Run";
    // Sixty frames in all make 1 s, or two cycles, with blows at 0.31 s and 0.81 s. A restart on
    // each match would hold the clip near 0 and no blow would land.
    fixture.Frames(59);
    EXPECT_EQ(Animation().CurrentStateName(), "Attack");
    EXPECT_NEAR(Animation().NormalizedTime(), 1.0f / 0.5f, 1e-3f) << "matched every step, never restarted";
    EXPECT_EQ(creature.counter->strikes, 2);
}

TEST_F(CreatureScene, ExitTimeTransitionWaitsForTheClip) {
    auto controller = MakeCreatureController();
    Engine::AnimatorTransition attackDone;
    attackDone.from = "Attack";
    attackDone.to = "Idle";
    // The exit time counts cycles, not seconds: 2.0 on a 0.5 s clip means 1 s. There are no
    // conditions, so the time alone triggers the transition.
    attackDone.exitTime = 2.0f;
    controller->transitions.push_back(attackDone);
    Build(controller);

    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(55); // 0.92 s: not yet two cycles
    EXPECT_EQ(Animation().CurrentStateName(), "Attack");
    // This makes 65 frames, or 1.08 s, which is past the two cycles.
    fixture.Frames(10);
    EXPECT_EQ(Animation().CurrentStateName(), "Idle");
}

TEST_F(CreatureScene, DeactivatedControllerHoldsAndResumesWhereItWas) {
    Build();
    Animation().CrossFade("Attack", 0.0f);
    fixture.Frames(10);
    const float before = Animation().NormalizedTime();
    // Deactivating the root stops its clip where it is, so the later 10 frames add their 0.333 of
    // a cycle to the old time, and the 60 frames between count for nothing.
    creature.root->SetActive(false);
    fixture.Frames(60);
    EXPECT_FLOAT_EQ(Animation().NormalizedTime(), before);
    creature.root->SetActive(true);
    fixture.Frames(10);
    EXPECT_NEAR(Animation().NormalizedTime(), before + (10.0f / 60.0f) / 0.5f, 1e-4f);
}

TEST_F(CreatureScene, DestroyedControllersLeaveTheSystem) {
    Creature other;
    fixture.Load([&](Scene& scene) {
        creature = MakeCreature(scene, MakeCreatureController(), "First");
        other = MakeCreature(scene, MakeCreatureController(), "Second");
    });
    Engine::AnimationSystem& system = fixture.app.Scenes().Active()->System<Engine::AnimationSystem>();
    EXPECT_EQ(system.Count(), 2u);
    // The survivor starts its attack before the other creature is destroyed, so its blow shows
    // that removing one controller doesn't disturb the stepping of another.
    other.animation->CrossFade("Attack", 0.0f);
    fixture.app.Scenes().Active()->Destroy(*creature.root);
    fixture.Frames(1);
    EXPECT_EQ(system.Count(), 1u);
    // With the frame above this is 31 frames, or 0.517 s: past the blow at 0.31 s and before the
    // next at 0.81 s.
    fixture.Frames(30);
    EXPECT_EQ(other.counter->strikes, 1);
}

TEST_F(CreatureScene, BadRequestsAreErrorsNamingTheObjectAndTheName) {
    Build();
    struct Case {
        const char* what;
        std::function<void(AnimationController&)> call;
        std::string expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The misspelt names are deliberate. An id is made from a name without a controller to check
    // it against, so an unknown parameter shows up only when the id is used, and the message must
    // still give the name.
    const Case cases[] = {
        {"unknown bool", [](AnimationController& a) { a.SetBool(AnimationController::ParameterId("Rn"), true); },
         "no parameter \"Rn\""},
        {"unknown float", [](AnimationController& a) { (void)a.GetFloat(AnimationController::ParameterId("Speed")); },
         "no parameter \"Speed\""},
        {"float as bool", [](AnimationController& a) { (void)a.GetBool(RunMultiplierId); },
         "parameter \"RunMultiplier\" is a float, not a bool"},
        {"bool as float", [](AnimationController& a) { a.SetFloat(RunId, 1.0f); },
         "parameter \"Run\" is a bool, not a float"},
        {"float not finite", [&](AnimationController& a) { a.SetFloat(RunMultiplierId, nan); }, "not finite"},
        {"unknown state", [](AnimationController& a) { a.CrossFade("Atack", 0.2f); },
         "no state \"Atack\" to cross-fade to"},
        {"negative fade", [](AnimationController& a) { a.CrossFade("Idle", -0.5f); }, "duration must be 0 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call(Animation());
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            // The object and the controller asset are both called "Creature", so the two checks
            // differ in the surrounding words to prove that both are named.
            EXPECT_NE(message.find("on \"Creature\""), std::string::npos) << message;
            EXPECT_NE(message.find("(controller \"Creature\")"), std::string::npos) << message;
        }
    }
    EXPECT_EQ(Animation().CurrentStateName(), "Idle") << "a refused request changes nothing";
}

// A controller without an asset refuses requests that need one, while plain queries return an
// empty name and time 0, so code may ask for its state before an asset is set.
TEST(AnimationController, WithoutAnAssetRequestsAreErrorsAndQueriesAreEmpty) {
    AnimationController animation;
    EXPECT_THROW(animation.SetBool(RunId, true), std::invalid_argument);
    EXPECT_THROW(animation.CrossFade("Idle", 0.0f), std::invalid_argument);
    EXPECT_THROW(animation.Rebind(), std::invalid_argument);
    EXPECT_EQ(animation.CurrentStateName(), "");
    EXPECT_EQ(animation.NormalizedTime(), 0.0f);
}

TEST(AnimationController, AnEmptyParameterNameIsAnError) {
    EXPECT_THROW(AnimationController::ParameterId(""), std::invalid_argument);
}

TEST(AnimationController, AFaultyAssetLeavesTheCurrentOneInPlace) {
    AnimationController animation(MakeCreatureController());
    animation.CrossFade("Attack", 0.0f);
    // The copy has one fault, an initial state that is not among its states. SetController has to
    // find it before giving up the old asset, or the running Attack state would be lost.
    auto broken = std::make_shared<Engine::AnimatorController>(*MakeCreatureController());
    broken->initialState = "Sleep";
    EXPECT_THROW(animation.SetController(broken), std::invalid_argument);
    EXPECT_EQ(animation.Controller()->name, "Creature");
    EXPECT_EQ(animation.CurrentStateName(), "Attack");
}

TEST(AnimationController, InstancesOfATemplateAnimateIndependently) {
    AnimationFixture fixture;
    Engine::SceneObject* source = nullptr;
    Scene& scene = fixture.Load([&](Scene& s) {
        auto root = std::make_unique<Engine::SceneObject>("Zombie");
        // The child names must spell the path "Model/Arm", which the checks below look up and the
        // attack clip moves.
        root->CreateChild("Model").CreateChild("Arm");
        root->AddComponent<AnimationController>(MakeCreatureController());
        root->AddComponent<StrikeCounter>();
        // The template takes over ownership of the root. The pointer kept here is used to make the
        // copies and to check at the end that they left the template alone.
        source = &s.AdoptTemplate(std::move(root));
    });
    Engine::SceneObject& first = scene.Instantiate(*source);
    Engine::SceneObject& second = scene.Instantiate(*source);
    AnimationController& runner = *first.GetComponent<AnimationController>();
    AnimationController& fighter = *second.GetComponent<AnimationController>();
    ASSERT_NE(&runner, &fighter);
    EXPECT_EQ(runner.Controller(), fighter.Controller()) << "the asset is shared";

    runner.SetBool(RunId, true);
    fighter.CrossFade("Attack", 0.0f);
    // Twenty frames are 0.333 s: enough for the fighter's blow at 0.31 s, while the runner goes
    // through its own transition to Run.
    fixture.Frames(20);
    EXPECT_EQ(runner.CurrentStateName(), "Run");
    EXPECT_EQ(fighter.CurrentStateName(), "Attack");
    EXPECT_FALSE(fighter.GetBool(RunId));
    EXPECT_EQ(first.GetComponent<StrikeCounter>()->strikes, 0);
    EXPECT_EQ(second.GetComponent<StrikeCounter>()->strikes, 1) << "each copy calls its own receivers";
    EXPECT_EQ(first.FindByPath("Model/Arm")->GetTransform().LocalPosition(), Engine::Vector3::Zero());
    EXPECT_NEAR(second.FindByPath("Model/Arm")->GetTransform().LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_EQ(source->GetComponent<AnimationController>()->CurrentStateName(), "Idle") << "the template is untouched";
}
