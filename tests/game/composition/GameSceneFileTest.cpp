#include "engine/scene/SceneFixture.h"

#include "engine/data/DataError.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/DataTypes.h"
#include "engine/scene/ObjectPool.h"
#include "game/combat/IFightManagerService.h"
#include "game/combat/MonoMeleeZombie.h"
#include "game/composition/GameDataTypes.h"
#include "game/economy/StoreController.h"
#include "game/level/ISceneService.h"
#include "game/spawning/IEnergyService.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string CreatureTemplate(const std::string& id, const std::string& type) {
    std::string models;
    for (int level = 1; level <= 3; ++level) {
        const std::string path = "@" + id + "/Level" + std::to_string(level);
        models += std::string(level > 1 ? "," : "") + R"({"name": "Level)" + std::to_string(level) +
                  R"(", "active": false, "components": [
              {"type": "AnimationController", "fields": {"controller": "CreatureAnimator"}},
              {"type": "MonoAnimatorHelper", "fields": {"selfEntity": "@)" + id + R"(", "audioClip": "Bite"}},
              {"type": "SkinnedMeshRenderer", "fields": {"sharedMaterials": ["Skin"]}},
              {"type": "MonoEffectController", "fields": {"meshRenderer": ")" + path + R"("}}]})";
    }
    return R"({"id": ")" + id + R"(", "object": {"name": ")" + id + R"(", "layer": "Unit", "components": [
          {"type": ")" + type + R"(", "fields": {"navAgent": "@)" + id + R"(", "entityStats": "Stats", "physicsBody": "@)" + id + R"("}},
          {"type": "NavAgent", "fields": {"radius": 0.4}},
          {"type": "PhysicsBody"},
          {"type": "SphereCollider", "fields": {"radius": 0.4}}],
        "children": [)" + models + "]}}";
}

std::string GameSceneFile() {
    return R"({
  "records": [
    {"id": "Stats", "type": "EntityStats", "fields": {"Cost": 3, "BaseDamage": 10, "BaseMaxHealth": 30,
      "BaseSpeed": 4, "BaseRange": 1.2, "BaseCooldown": 0.5}},
    {"id": "Bite", "type": "AudioClip", "fields": {"name": "Bite", "length": 0.3}},
    {"id": "Skin", "type": "Material", "fields": {"name": "Skin", "color": "#33aa33"}},
    {"id": "IdleClip", "type": "AnimationClip", "fields": {"name": "Idle", "length": 1, "loop": true}},
    {"id": "RunClip", "type": "AnimationClip", "fields": {"name": "Run", "length": 0.5, "loop": true}},
    {"id": "AttackClip", "type": "AnimationClip", "fields": {"name": "Attack", "length": 0.5, "loop": true,
      "events": [{"time": 0.25, "method": "PerformAttackTrigger"}]}},
    {"id": "CreatureAnimator", "type": "AnimatorController", "fields": {"name": "Creature",
      "parameters": [{"name": "Run", "type": "Bool"}, {"name": "RunMultiplier", "type": "Float", "defaultFloat": 1}],
      "states": [{"name": "Idle", "clip": "IdleClip"}, {"name": "Run", "clip": "RunClip", "speedParameter": "RunMultiplier"},
                 {"name": "Attack", "clip": "AttackClip"}],
      "initialState": "Idle",
      "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "value": true}]},
                      {"from": "Run", "to": "Attack", "conditions": [{"parameter": "Run", "value": false}]},
                      {"from": "Attack", "to": "Run", "conditions": [{"parameter": "Run", "value": true}]}]}}
  ],
  "templates": [
    )" + CreatureTemplate("MeleeZombie", "MonoMeleeZombie") + ",\n" +
           CreatureTemplate("RangeZombie", "MonoRangeZombie") + ",\n" +
           CreatureTemplate("MutantZombie", "MonoMutantZombie") + ",\n" +
           CreatureTemplate("MeleeSoldier", "MonoMeleeSoldier") + ",\n" +
           CreatureTemplate("RangeSoldier", "MonoRangeSoldier") + R"(,
    {"id": "Particles", "object": {"name": "Particles",
      "components": [{"type": "MonoParticles", "fields": {"particlesPairs": [
        {"Key": "Spawn", "Value": "@Particles/Spawn"}, {"Key": "Destroy", "Value": "@Particles/Destroy"}]}}],
      "children": [{"name": "Spawn"}, {"name": "Destroy"}]}},
    {"id": "EnergyText", "object": {"name": "EnergyText",
      "components": [{"type": "RectTransform"},
                     {"type": "MonoEnergyText", "fields": {"icon": "@EnergyText/Icon", "label": "@EnergyText/Label"}}],
      "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                   {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Label", "fields": {"text": "+2"}}]}]}}
  ],
  "scene": {"path": "Core/Scenes/Game", "name": "Game", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 20, -10], "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "EnergyBar", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {"maxValue": 20}}]},
      {"name": "EnergyLabel", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
      {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
      {"name": "ResultPanel", "active": false, "components": [{"type": "RectTransform"}, {"type": "MonoResultPanel"}]}]},
    {"name": "Audio", "components": [{"type": "AudioSource"}]},
    {"name": "Finish", "position": [0, 0, 30],
     "components": [{"type": "BoxCollider", "enabled": false, "fields": {"isTrigger": true, "size": [40, 2, 2]}},
                    {"type": "MonoFinish"}]},
    {"name": "Tutorial", "active": false, "components": [{"type": "MonoTutorialManager"}]},
    {"name": "Level1", "active": false},
    {"name": "Level2", "active": false, "position": [0, 0, 40]},
    {"name": "Installers", "components": [{"type": "GameInstaller", "fields": {
      "shopDto": {"StartMoney": 250, "StartPrice": 100, "Multiplier": 1.5, "CoinText": "Canvas/Coins"},
      "spawnerDto": {"Radius": 0.5, "LayerMask": ["Unit"]},
      "meleeSoldier": "@MeleeSoldier", "rangeSoldier": "@RangeSoldier",
      "meleeZombie": "@MeleeZombie", "rangeZombie": "@RangeZombie", "mutantZombie": "@MutantZombie",
      "monoParticles": "@Particles", "monoEnergyText": "@EnergyText", "finish": "Finish",
      "energyDto": {"MaxEnergy": 20, "Slider": "Canvas/EnergyBar", "EnergyLabel": "Canvas/EnergyLabel"},
      "resultPanel": "Canvas/ResultPanel",
      "sceneControllerDto": {"TutorialManager": "Tutorial", "Camera": "Main Camera",
        "LevelObjectsAndOffset": [{"Key": "Level1", "Value": 0}, {"Key": "Level2", "Value": 40}]},
      "soundManagerConfiguration": {"AudioSource": "Audio", "ClipsPairs": [
        {"Key": "Spawn", "Value": "Bite"}, {"Key": "Attack", "Value": "Bite"}, {"Key": "Selection", "Value": "Bite"}]},
      "canvas": "Canvas"}}]}
  ]}
})";
}

} // namespace

TEST(GameSceneFile, TheCompositionRootBuildsTheGameFromDesignerData) {
    SceneFixture fixture;
    Engine::DataLibrary library(HordeDataTypes());
    library.AddText("assets/scenes/Game.json", GameSceneFile());
    library.RegisterScenes(fixture.app.Scenes(), fixture.app.Layers());
    fixture.app.Scenes().LoadNow("Game");
    Engine::Scene& scene = fixture.Active();
    Engine::ServiceContainer& c = scene.Container();
    EXPECT_EQ(c.Resolve<ISceneService>().LevelsLenght(), 2);
    EXPECT_EQ(c.Resolve<IEnergyService>().Energy(), 20);
    EXPECT_EQ(c.Resolve<StoreController>().Money(), 250);
    EXPECT_TRUE(scene.FindObject("Level1")->ActiveSelf());
    auto& pool = c.Resolve<Engine::ObjectPool<MonoMeleeZombie>>();
    MonoMeleeZombie& zombie = pool.Spawn();
    zombie.Object().SetActive(true);
    EXPECT_NO_THROW(zombie.Initialize([](ECreatureType) {}, 2));
    EXPECT_TRUE(zombie.Object().GetChild(1).ActiveSelf()) << "the level-2 model shows";
    fixture.Frames(30);
}

TEST(GameSceneFile, AMissingInstallerFieldIsOneClearError) {
    std::string text = GameSceneFile();
    const std::string field = R"("finish": "Finish",)";
    text.erase(text.find(field), field.size());
    SceneFixture fixture;
    Engine::DataLibrary library(HordeDataTypes());
    library.AddText("assets/scenes/Game.json", text);
    try {
        library.RegisterScenes(fixture.app.Scenes(), fixture.app.Layers());
        FAIL() << "expected a DataError";
    } catch (const Engine::DataError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("assets/scenes/Game.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Installers"), std::string::npos) << message;
        EXPECT_NE(message.find("finish"), std::string::npos) << message;
    }
}
