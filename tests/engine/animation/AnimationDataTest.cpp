/*
 * Loads animation clips, a controller and a scene from JSON text and checks that the resulting
 * objects hold the given values and play them. One text holds the records and the other a template
 * and a scene that refer to them by id, so both are added before the scene is loaded. The
 * AnimationData fixture does this for each test and keeps pointers to the Hero object and its
 * components. Tests then change state through the controller and run frames of 1/60 s. The last
 * test needs no fixture: it loads faulty texts and checks where each error is reported.
 */
#include "AnimationFixture.h"

#include "engine/data/DesignerDataScene.h"

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationDataTypes.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Keeps the creature template that copies are made of.
class ZombieSpawner : public Engine::Component {
    ENGINE_COMPONENT(ZombieSpawner)
public:
    // Points at the controller component inside the template, not at the template object. A test
    // reaches the object to copy through Object().
    Engine::Handle<Engine::AnimationController> zombie;

    void VisitFields(Engine::FieldVisitor& fields) override { fields.Required("zombie", zombie); }
};

// The names registered here are the "type" strings the scene text uses for its components, so the
// two must be changed together.
void RegisterTestComponents(Engine::DataTypes& types) {
    types.components.Register<StrikeCounter>("StrikeCounter");
    types.components.Register<ZombieSpawner>("ZombieSpawner");
}

// Run plays its 0.8 s clip at twice its speed by default (RunMultiplier); the attack's blow lands
// 0.31 s into its 0.5 s looping clip while the arm swings out along x in the first half.
constexpr const char* CreatureRecords = R"({"records": [
    {"id": "IdleClip", "type": "AnimationClip", "fields": {"name": "Idle", "length": 1, "loop": true}},
    {"id": "RunClip", "type": "AnimationClip", "fields": {"name": "Run", "length": 0.8, "loop": true,
        "events": [{"time": 0.4, "method": "Step"}]}},
    {"id": "AttackClip", "type": "AnimationClip", "fields": {"name": "Attack", "length": 0.5, "loop": true,
        "events": [{"time": 0.31, "method": "Strike"}],
        "tracks": [{"path": "Model/Arm",
                    "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [1, 0, 0]}],
                    "eulerRotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 90, 0]}]}]}},
    {"id": "Creature", "type": "AnimatorController", "fields": {
        "name": "Creature",
        "parameters": [{"name": "Run", "type": "Bool"},
                       {"name": "RunMultiplier", "type": "Float", "defaultFloat": 2}],
        "states": [{"name": "Idle", "clip": "IdleClip"},
                   {"name": "Run", "clip": "RunClip", "speedParameter": "RunMultiplier"},
                   {"name": "Attack", "clip": "AttackClip", "speed": 1}],
        "initialState": "Idle",
        "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run"}]},
                        {"fromAnyState": true, "to": "Idle", "conditions": [{"parameter": "Run", "value": false}],
                         "duration": 0.25, "exitTime": 1}]}}
]})";

// "@Zombie" in the spawner's field refers to the template's id, and the handle's type makes it
// resolve to the AnimationController on that object. Hero and the template have the same child
// tree, since the attack clip's track finds its target by the path "Model/Arm".
constexpr const char* CreatureScene = R"({
    "templates": [{"id": "Zombie", "object": {"name": "Zombie", "components": [
        {"type": "AnimationController", "fields": {"controller": "Creature"}}, {"type": "StrikeCounter"}],
        "children": [{"name": "Model", "children": [{"name": "Arm"}]}]}}],
    "scene": {"path": "Tests/Scenes/Creatures", "objects": [
        {"name": "Hero", "components": [
            {"type": "AnimationController", "fields": {"controller": "Creature"}}, {"type": "StrikeCounter"},
            {"type": "ZombieSpawner", "fields": {"zombie": "@Zombie"}}],
         "children": [{"name": "Model", "children": [{"name": "Arm"}]}]}
]}})";

const Engine::AnimatorParameterId RunId = Engine::AnimationController::ParameterId("Run");
const Engine::AnimatorParameterId RunMultiplierId = Engine::AnimationController::ParameterId("RunMultiplier");

class AnimationData : public ::testing::Test {
protected:
    // The registration functions go in first, then the texts, then the load, because loading needs
    // the types and both texts. The scene is asked for by the last part of its path,
    // "Tests/Scenes/Creatures".
    AnimationData() : data({&Engine::RegisterAnimationDataTypes, &RegisterTestComponents}) {
        data.Add("records.json", CreatureRecords);
        data.Add("creatures.json", CreatureScene);
        scene = &data.Load("Creatures");
        hero = scene->FindObject("Hero");
        animation = hero->GetComponent<Engine::AnimationController>();
        counter = hero->GetComponent<StrikeCounter>();
    }

    DesignerDataScene data;
    // These pointers refer to objects in the loaded scene and own nothing; they are valid while
    // data keeps that scene.
    Engine::Scene* scene = nullptr;
    Engine::SceneObject* hero = nullptr;
    Engine::AnimationController* animation = nullptr;
    StrikeCounter* counter = nullptr;
};

} // namespace

TEST_F(AnimationData, TheControllerAssetHoldsEverythingTheFileGives) {
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->Controller(), nullptr);
    const Engine::AnimatorController& asset = *animation->Controller();
    EXPECT_EQ(asset.name, "Creature");
    // The lists keep the order of the text, so the indices used below are positions in the
    // records: state 2 is Attack and transition 1 is the way back to Idle.
    ASSERT_EQ(asset.parameters.size(), 2u);
    EXPECT_EQ(asset.parameters[0].type, Engine::AnimatorParameterType::Bool);
    EXPECT_EQ(asset.parameters[1].type, Engine::AnimatorParameterType::Float);
    // Exact comparison works for the numbers in this test because 2, 0.5, 0.25 and 1 have exact
    // float values.
    EXPECT_EQ(asset.parameters[1].defaultFloat, 2.0f);
    ASSERT_EQ(asset.states.size(), 3u);
    EXPECT_EQ(asset.states[1].speedParameter, "RunMultiplier");
    ASSERT_NE(asset.states[2].clip, nullptr);
    const Engine::AnimationClip& attack = *asset.states[2].clip;
    EXPECT_EQ(attack.length, 0.5f);
    EXPECT_TRUE(attack.loop);
    ASSERT_EQ(attack.events.size(), 1u);
    EXPECT_EQ(attack.events[0].method, "Strike");
    ASSERT_EQ(attack.tracks.size(), 1u);
    EXPECT_EQ(attack.tracks[0].path, "Model/Arm");
    EXPECT_EQ(attack.tracks[0].position.size(), 2u);
    EXPECT_EQ(attack.tracks[0].eulerRotation.size(), 2u);
    ASSERT_EQ(asset.transitions.size(), 2u);
    const Engine::AnimatorTransition& back = asset.transitions[1];
    EXPECT_TRUE(back.fromAnyState);
    EXPECT_EQ(back.to, "Idle");
    ASSERT_EQ(back.conditions.size(), 1u);
    // The text gives false here explicitly. The Idle -> Run condition leaves its value out and
    // still fires when Run is on, so the default is true.
    EXPECT_FALSE(back.conditions[0].value);
    EXPECT_EQ(back.duration, 0.25f);
    EXPECT_EQ(back.exitTime, 1.0f);
}

TEST_F(AnimationData, ALoadedControllerStartsItsInitialStateAndFollowsItsTransitions) {
    EXPECT_EQ(animation->CurrentStateName(), "Idle");
    EXPECT_EQ(animation->GetFloat(RunMultiplierId), 2.0f);

    animation->SetBool(RunId, true);
    data.Frames(12); // 0.2 s at twice the speed of a 0.8 s clip
    EXPECT_EQ(animation->CurrentStateName(), "Run");
    // 0.2 s at speed 2 plays 0.4 s of the 0.8 s clip, half a cycle. One frame is worth about 0.042
    // of a cycle here, so the tolerance allows the start to be off by a single frame.
    EXPECT_NEAR(animation->NormalizedTime(), 0.5f, 0.05f);
}

TEST_F(AnimationData, TheLoadedAttackClipMovesTheArmAndCallsItsEvent) {
    const Engine::Transform& arm = hero->FindByPath("Model/Arm")->GetTransform();
    // Run is off, so the condition of the way back to Idle holds from the first frame; only its
    // exit time of one cycle keeps the creature in Attack.
    animation->CrossFade("Attack", 0.0f);
    data.Frames(6); // 0.1 s into the clip
    // The position key at 0.25 s has x = 1, so after 0.1 s the arm is at 0.1 / 0.25 = 0.4.
    EXPECT_NEAR(arm.LocalPosition().x, 0.4f, 0.02f);
    const Engine::Vector3 facing = arm.LocalRotation() * Engine::Vector3::Forward();
    // The turn around y is read as the angle between the rotated forward vector and z. The track
    // turns 90 degrees in 0.5 s, so 0.1 s gives 18 degrees.
    EXPECT_NEAR(std::atan2(facing.x, facing.z) * 180.0f / 3.14159265f, 18.0f, 1.0f);
    EXPECT_EQ(counter->strikes, 0);

    // This brings the total to 60 frames, or 1 s. The blow lands at 0.31 s, the cycle ends at 0.5
    // s and the 0.25 s fade is over by about 0.75 s, so a second blow at 0.81 s never comes.
    data.Frames(54);
    EXPECT_EQ(counter->strikes, 1);
    // With Run off, the way back from any state waits for the end of the cycle, then fades.
    EXPECT_EQ(animation->CurrentStateName(), "Idle");
}

TEST_F(AnimationData, CopiesOfALoadedTemplatePlayTheSameAsset) {
    const auto* spawner = hero->GetComponent<ZombieSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(spawner->zombie.Get(), nullptr);
    // Copying starts from the object that holds the controller, so the copy brings its own
    // StrikeCounter and its own Model/Arm children.
    Engine::SceneObject& zombie = scene->Instantiate(spawner->zombie->Object());
    auto* copy = zombie.GetComponent<Engine::AnimationController>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Controller(), animation->Controller()); // one asset for every creature
    EXPECT_EQ(copy->CurrentStateName(), "Idle");

    copy->CrossFade("Attack", 0.0f);
    data.Frames(30); // 0.5 s: one cycle
    EXPECT_EQ(zombie.GetComponent<StrikeCounter>()->strikes, 1);
    // Hero plays the same asset but must hear nothing of the copy's attack: state and receivers
    // belong to each instance, and only the data is shared.
    EXPECT_EQ(counter->strikes, 0);
    EXPECT_EQ(animation->CurrentStateName(), "Idle");
}

TEST(AnimationDataErrors, NameTheFileTheObjectOrRecordAndTheField) {
    // Each entry gives a label, the faulty text, the id or object name the error must point to,
    // the path of the field, and a part of the message. Paths count list entries from 0, so
    // "transitions[0].conditions[0].parameter" is the first condition of the first transition. A
    // fault inside a record is reported under the record's id, and one in a component's field
    // under its scene object's name.
    const DesignerDataFault faults[] = {
        // The controller, checked first, plays the clip: the fault is still reported at the clip.
        {"event past the end of its clip", R"({"records": [
             {"id": "Creature", "type": "AnimatorController", "fields": {
                 "states": [{"name": "Attack", "clip": "AttackClip"}]}},
             {"id": "AttackClip", "type": "AnimationClip", "fields": {"name": "Attack", "length": 0.5,
                 "events": [{"time": 0.75, "method": "Strike"}]}}]})",
         "AttackClip", "AnimationClip", "event 0 \"Strike\""},
        {"unknown initial state", R"({"records": [{"id": "Creature", "type": "AnimatorController", "fields": {
             "states": [{"name": "Idle"}], "initialState": "Sleep"}}]})",
         "Creature", "AnimatorController", "\"Sleep\""},
        {"unknown parameter type", R"({"records": [{"id": "Creature", "type": "AnimatorController", "fields": {
             "parameters": [{"name": "Run", "type": "Int"}], "states": [{"name": "Idle"}]}}]})",
         "Creature", "AnimatorController.parameters[0].type", "expected one of"},
        {"condition without a parameter", R"({"records": [{"id": "Creature", "type": "AnimatorController", "fields": {
             "states": [{"name": "Idle"}], "transitions": [{"fromAnyState": true, "to": "Idle", "conditions": [{}]}]}}]})",
         "Creature", "AnimatorController.transitions[0].conditions[0].parameter", "required field is missing"},
        {"clip where a controller belongs", R"({
             "records": [{"id": "IdleClip", "type": "AnimationClip", "fields": {"name": "Idle"}}],
             "scene": {"path": "S", "objects": [{"name": "Hero", "components": [
                 {"type": "AnimationController", "fields": {"controller": "IdleClip"}}]}]}})",
         "Hero", "AnimationController.controller", "not a AnimatorController"},
    };
    for (const DesignerDataFault& fault : faults) {
        // Only the engine's animation types are registered, so the texts above can't use the test
        // components StrikeCounter and ZombieSpawner.
        ExpectDesignerDataFault({&Engine::RegisterAnimationDataTypes}, "animation.json", fault);
    }
}
