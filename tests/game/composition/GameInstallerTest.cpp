/*
 * Builds a small game scene in code and checks what GameInstaller makes of it when the scene
 * loads. BuildGameScene creates the objects and hands them over through the installer's fields;
 * the fixture registers that builder and loads the scene before each test. The tests then ask the
 * scene's container for services and pools and compare them with the scene: one instance behind
 * several interfaces, the opening level, the size of the pools, and nothing left over after a
 * reload. Numbers set in the builder, such as the energy of 20, come back in the expectations.
 */
#include "game/combat/CombatFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/combat/MonoFinish.h"
#include "game/composition/GameInstaller.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/StoreController.h"
#include "game/spawning/EntitySpawner.h"
#include "game/effects/FxController.h"
#include "game/effects/SoundManager.h"
#include "game/level/SceneController.h"
#include "game/settings/SettingController.h"
#include "game/spawning/EnergyService.h"
#include "game/spawning/MonoDrawerController.h"

#include <gtest/gtest.h>

using Engine::Handle;
using Engine::ObjectPool;
using Engine::SceneObject;

namespace {

// Returns a tree that belongs to no scene yet; the caller owns it until AdoptTemplate takes it
// over. The component points at its own icon and label children, so both must exist before it is
// used as a template.
std::unique_ptr<SceneObject> EnergyText() {
    auto root = std::make_unique<SceneObject>("EnergyText");
    root->AddComponent<Engine::RectTransform>();
    auto& text = root->AddComponent<MonoEnergyText>();
    SceneObject& icon = root->CreateChild("Icon");
    icon.AddComponent<Engine::RectTransform>();
    text.icon = &icon.AddComponent<Engine::Image>();
    SceneObject& caption = root->CreateChild("Label");
    caption.AddComponent<Engine::RectTransform>();
    text.label = &caption.AddComponent<Engine::Label>();
    return root;
}

// Each particle type is tied to a child object of its own through a handle. Only Spawn and Destroy
// are given.
std::unique_ptr<SceneObject> Particles() {
    auto root = std::make_unique<SceneObject>("Particles");
    auto& particles = root->AddComponent<MonoParticles>();
    SceneObject& spawn = root->CreateChild("Spawn");
    SceneObject& destroy = root->CreateChild("Destroy");
    particles.particlesPairs = {{EParticles::Spawn, Handle<SceneObject>(spawn)},
                                {EParticles::Destroy, Handle<SceneObject>(destroy)}};
    return root;
}

// Adds a named UI child with its RectTransform first and the wanted component second. The parent
// owns the result, so callers may keep its address for as long as the parent lives.
template <class T>
T& Widget(const std::string& name, SceneObject& parent) {
    SceneObject& object = parent.CreateChild(name);
    object.AddComponent<Engine::RectTransform>();
    return object.AddComponent<T>();
}

// The hidden result panel with its widgets and two level points, and the draw input it stops.
MonoResultPanel& ResultPanel(Engine::Scene& scene, Engine::Canvas& canvas) {
    // The drawer is an object of its own in the scene, not a child of the panel, so hiding the
    // panel leaves it alone.
    SceneObject& drawer = scene.CreateObject("Drawer");
    MonoDrawerController& drawerController = drawer.AddComponent<MonoDrawerController>();
    drawerController.layerMask = Engine::LayerMask::Of(0);
    // Drawing starts switched off, so no pointer input can place zombies in these tests.
    drawerController.SetEnabled(false);
    SceneObject& root = canvas.Object().CreateChild("ResultPanel");
    root.AddComponent<Engine::RectTransform>();
    MonoResultPanel& panel = root.AddComponent<MonoResultPanel>();
    panel.background = &root.AddComponent<Engine::Image>();
    panel.result = &Widget<Engine::Label>("Result", root);
    panel.earned = &Widget<Engine::Label>("Earned", root);
    panel.continueButton = &Widget<Engine::Button>("Continue", root);
    panel._levelInfo.LevelText = &Widget<Engine::Label>("Level", root);
    panel._levelInfo.ProgressPoints = {&Widget<Engine::Image>("Point1", root), &Widget<Engine::Image>("Point2", root)};
    panel.drawerController = &drawerController;
    // Hidden only after all widgets are wired. Searches for the panel therefore have to include
    // inactive objects.
    root.SetActive(false);
    return panel;
}

// The game scene as designers lay it out, with two battlefields, built in code.
void BuildGameScene(Engine::Scene& scene) {
    // One set of stats serves all five creature templates, so a change here shifts every kind at
    // once, along with the costs the spawning test counts on.
    const auto stats = CombatData::Stats(3, 10, 30, 4.0f, 1.2f, 0.5f);
    // Zombies and soldiers get separate animator controllers; the flag is true for zombies.
    const auto zombieAnimator = CombatData::CreatureController(true);
    const auto soldierAnimator = CombatData::CreatureController(false);
    const auto clip = std::make_shared<Engine::AudioClip>("Bite", 0.3f);
    const std::vector<std::shared_ptr<const Material>> materials = {
        CombatData::MaterialOf("Skin", {0.2f, 0.6f, 0.2f, 1.0f})};
    using CombatData::CreatureTemplate;

    SceneObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag(std::string(Engine::Camera::MainCameraTag));
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    Engine::Canvas& canvas = scene.CreateObject("Overlay").AddComponent<Engine::Canvas>();
    SceneObject& bar = canvas.Object().CreateChild("EnergyBar");
    bar.AddComponent<Engine::RectTransform>();
    Engine::Slider& slider = bar.AddComponent<Engine::Slider>();
    SceneObject& caption = canvas.Object().CreateChild("EnergyLabel");
    caption.AddComponent<Engine::RectTransform>();
    Engine::Label& label = caption.AddComponent<Engine::Label>();
    SceneObject& coins = canvas.Object().CreateChild("Coins");
    coins.AddComponent<Engine::RectTransform>();
    Engine::Label& coinText = coins.AddComponent<Engine::Label>();
    MonoResultPanel& resultPanel = ResultPanel(scene, canvas);
    SceneObject& line = scene.CreateObject("Finish");
    auto& trigger = line.AddComponent<Engine::BoxCollider>();
    trigger.isTrigger = true;
    // The finish starts with its trigger off, so nothing can set it off merely because the scene
    // has loaded.
    trigger.SetEnabled(false);
    MonoFinish& finish = line.AddComponent<MonoFinish>();
    // The tutorial's steps are not part of these tests: its manager is switched off.
    SceneObject& tutorial = scene.CreateObject("Tutorial");
    tutorial.SetActive(false);
    MonoTutorialManager& tutorialManager = tutorial.AddComponent<MonoTutorialManager>();
    // Both switches are needed. Loading turns the tutorial object active for a new player, which a
    // test below expects, and the disabled component still keeps its steps from running.
    tutorialManager.SetEnabled(false);
    SceneObject& speaker = scene.CreateObject("Audio");
    Engine::AudioSource& source = speaker.AddComponent<Engine::AudioSource>();

    SceneObject& installers = scene.CreateObject("Installers");
    // The component is added first and its fields are filled afterwards, so installing can only
    // work once this function has returned.
    GameInstaller& installer = installers.AddComponent<GameInstaller>();
    // AdoptTemplate takes ownership of the built tree and gives back the object, from which the
    // typed component is fetched. The five creatures, the particles and the energy text are all
    // passed on in this way as patterns for their pools.
    installer.meleeZombie = scene.AdoptTemplate(CreatureTemplate<MonoMeleeZombie>("MeleeZombie", stats, 3, zombieAnimator, clip, materials))
                                .GetComponent<MonoMeleeZombie>();
    installer.rangeZombie = scene.AdoptTemplate(CreatureTemplate<MonoRangeZombie>("RangeZombie", stats, 3, zombieAnimator, clip, materials))
                                .GetComponent<MonoRangeZombie>();
    installer.mutantZombie = scene.AdoptTemplate(CreatureTemplate<MonoMutantZombie>("MutantZombie", stats, 3, zombieAnimator, clip, materials))
                                 .GetComponent<MonoMutantZombie>();
    installer.meleeSoldier = scene.AdoptTemplate(CreatureTemplate<MonoMeleeSoldier>("MeleeSoldier", stats, 3, soldierAnimator, clip, materials))
                                 .GetComponent<MonoMeleeSoldier>();
    installer.rangeSoldier = scene.AdoptTemplate(CreatureTemplate<MonoRangeSoldier>("RangeSoldier", stats, 3, soldierAnimator, clip, materials))
                                 .GetComponent<MonoRangeSoldier>();
    installer.monoParticles = scene.AdoptTemplate(Particles()).GetComponent<MonoParticles>();
    installer.monoEnergyText = scene.AdoptTemplate(EnergyText()).GetComponent<MonoEnergyText>();
    installer.finish = &finish;
    // With an empty save this is the money the store must report; the first test checks for 100.
    installer.shopDto.StartMoney = 100;
    installer.shopDto.StartPrice = 100;
    installer.shopDto.Multiplier = 1.5f;
    installer.shopDto.CoinText = &coinText;
    // The spawning test uses the same point twice and expects the second try to be refused, so the
    // radius has to stay large enough to notice the first zombie.
    installer.spawnerDto.Radius = 0.5f;
    installer.spawnerDto.LayerMask = Engine::LayerMask::Of(1);
    // The full budget at the start. One melee zombie at a cost of 3 brings it to 17.
    installer.energyDto.MaxEnergy = 20;
    installer.energyDto.Slider = &slider;
    installer.energyDto.EnergyLabel = &label;
    installer.resultPanel = &resultPanel;
    installer.sceneControllerDto.Camera = &camera;
    installer.sceneControllerDto.TutorialManager = &tutorialManager;
    // Both battlefields start inactive, so a test can tell that loading switched the first one on.
    // The paired value is the camera's z for that level: 40 * 0 = 0 for the first and 40 * 1 = 40
    // for the second.
    for (int level = 1; level <= 2; ++level) {
        SceneObject& field = scene.CreateObject("Level" + std::to_string(level));
        field.SetActive(false);
        installer.sceneControllerDto.LevelObjectsAndOffset.emplace_back(Handle<SceneObject>(field), 40.0f * (level - 1));
    }
    installer.soundManagerConfiguration.AudioSource = &source;
    // The three sound types share one clip, as no test here tells them apart.
    installer.soundManagerConfiguration.ClipsPairs = {{EAudioType::Spawn, clip}, {EAudioType::Attack, clip}, {EAudioType::Selection, clip}};
    installer.canvas = &canvas;
}

// Gives each test a freshly loaded scene. The scene and its container are looked up at each call
// and never stored, because a reload replaces both.
class CompositionRoot : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before LoadNow, which finds the scene by the name given here and has
        // BuildGameScene fill it.
        fixture.app.Scenes().Register({SceneController::GameScenePath, "Game", BuildGameScene});
        fixture.app.Scenes().LoadNow("Game");
    }
    Engine::Scene& Scene() { return fixture.Active(); }
    Engine::ServiceContainer& Container() { return Scene().Container(); }
    SceneFixture fixture;
};

} // namespace

TEST_F(CompositionRoot, EachServiceIsOneInstanceReachableUnderItsInterfaces) {
    Engine::ServiceContainer& c = Container();
    // The cast from the interface to the concrete class gives null if another class is bound, so
    // it checks what stands behind the interface.
    auto* fightManager = dynamic_cast<Core::Scripts::Fight::FightManager*>(&c.Resolve<IFightManagerService>());
    ASSERT_NE(fightManager, nullptr);
    // An object with several base classes can have a different address for each of them. The
    // pointer is therefore converted to the same interface before the two are compared.
    EXPECT_EQ(static_cast<IFightService*>(fightManager), &c.Resolve<IFightService>());
    EXPECT_FALSE(c.Has<Core::Scripts::Fight::FightManager>()) << "bound under its interfaces only";
    EXPECT_NE(dynamic_cast<EnergyService*>(&c.Resolve<IEnergyService>()), nullptr);
    EXPECT_NE(dynamic_cast<SceneController*>(&c.Resolve<ISceneService>()), nullptr);
    EXPECT_NE(dynamic_cast<SoundManager*>(&c.Resolve<ISoundService>()), nullptr);
    EXPECT_NE(dynamic_cast<Extension::SettingController*>(&c.Resolve<Extension::ISettingService>()), nullptr);
    EXPECT_NE(dynamic_cast<FxController*>(&c.Resolve<IFxController>()), nullptr);
    // The container must hand out the panel from the scene, not a second one. The search passes
    // true because the panel is hidden.
    EXPECT_EQ(&c.Resolve<MonoResultPanel>(), Scene().FindComponent<MonoResultPanel>(true));
    EXPECT_EQ(&c.Resolve<MonoFinish>(), Scene().FindComponent<MonoFinish>());
    EXPECT_EQ(fixture.app.GetTime().TargetFrameRate(), 60);
    EXPECT_EQ(c.Resolve<StoreController>().Money(), 100) << "the shop record reached the store";
}

// Checks that the three interfaces share one spawner and that spawning uses the same energy
// service the container gives out.
TEST_F(CompositionRoot, TheEntitySpawnerIsOneObjectBehindItsThreeInterfaces) {
    Engine::ServiceContainer& c = Container();
    auto* spawner = dynamic_cast<EntitySpawner*>(&c.Resolve<IZombieSpawner>());
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(static_cast<IEntitySpawner*>(spawner), &c.Resolve<IEntitySpawner>());
    EXPECT_EQ(static_cast<ISpawnerSettingService*>(spawner), &c.Resolve<ISpawnerSettingService>());
    EXPECT_FALSE(c.Has<EntitySpawner>());
    fixture.app.GetTime().SetTimeScale(1.0f);
    // No kind has been chosen, so this spawns the default, a melee zombie: 20 - 3 = 17.
    c.Resolve<IZombieSpawner>().Spawn({0, 0, 5});
    EXPECT_EQ(c.Resolve<IEnergyService>().Energy(), 17) << "the melee zombie's cost of 3 was spent";
    // The same point again: unchanged energy shows that a refused spawn costs nothing.
    c.Resolve<IZombieSpawner>().Spawn({0, 0, 5});
    EXPECT_EQ(c.Resolve<IEnergyService>().Energy(), 17) << "the point is taken now";
}

// Nothing but loading has happened before these checks. Level1 and the tutorial were both built
// inactive, so finding them active shows that the start of the game switched them on. The level
// shown to the player counts from 1.
TEST_F(CompositionRoot, SceneControllerStartsEagerlyAtTheSavedLevel) {
    EXPECT_EQ(Container().Resolve<ISceneService>().LevelToUi(), 1);
    EXPECT_TRUE(Scene().FindObject("Level1")->ActiveSelf());
    EXPECT_TRUE(Scene().FindObject("Tutorial", true)->ActiveSelf()) << "a new player sees the tutorial";
    EXPECT_EQ(Container().Resolve<IEnergyService>().Energy(), 20);
}

TEST_F(CompositionRoot, PoolsHoldTheirInitialInstancesUnderTheirGroups) {
    struct Case {
        const char* group;
        std::size_t size;
    };
    Engine::ServiceContainer& c = Container();
    // The results are dropped: asking for the creature pools is enough for their groups to be in
    // the scene below. The particle and energy text pools are not asked for, yet their groups are
    // expected too.
    c.Resolve<ObjectPool<MonoMeleeZombie>>();
    c.Resolve<ObjectPool<MonoRangeZombie>>();
    c.Resolve<ObjectPool<MonoMutantZombie>>();
    c.Resolve<ObjectPool<MonoMeleeSoldier>>();
    c.Resolve<ObjectPool<MonoRangeSoldier>>();
    // Group names must match exactly, including the spaces in the last one. Particles begin with
    // one instance, the other pools with six.
    const Case cases[] = {{"MeleeZombiePool", 6},   {"RangeZombiePool", 6},  {"MutantZombiePool", 6},
                          {"MeleeSoldiersPool", 6}, {"RangeSoldiersPool", 6}, {"ParticlesPool", 1},
                          {"Energy Text Pool", 6}};
    for (const Case& pool : cases) {
        SceneObject* group = Scene().FindObject(pool.group);
        ASSERT_NE(group, nullptr) << pool.group;
        EXPECT_EQ(group->ChildCount(), pool.size) << pool.group;
        for (std::size_t i = 0; i < group->ChildCount(); ++i) {
            // A waiting instance has to be inactive, or it would show up in the scene before being
            // spawned.
            EXPECT_FALSE(group->GetChild(i).ActiveSelf()) << pool.group;
        }
    }
}

TEST_F(CompositionRoot, PooledCreaturesAreInjected) {
    auto& pool = Container().Resolve<ObjectPool<MonoMeleeZombie>>();
    // Seven is one more than the pool starts with, and none is given back, so the last round gets
    // an instance made on demand. It must be injected just like the first six.
    for (int i = 0; i < 7; ++i) {
        MonoMeleeZombie& zombie = pool.Spawn();
        // The pool's instances are inactive, so the test switches each one on before initialising
        // it.
        zombie.Object().SetActive(true);
        // Initialising subscribes to the injected fight registry: it fails without injection.
        EXPECT_NO_THROW(zombie.Initialize([](ECreatureType) {}, 1)) << "instance " << i;
    }
    // Spawned zombies stay under the pool's group, so its child count is the total ever made: 6 +
    // 1.
    EXPECT_EQ(Scene().FindObject("MeleeZombiePool", true)->ChildCount(), 7u) << "a seventh instance is made";
}

TEST_F(CompositionRoot, ReloadLeavesNothingOfThePreviousGraphAlive) {
    // Handles can still be asked whether their object lives after it is destroyed, where plain
    // pointers would dangle.
    std::vector<Handle<SceneObject>> old;
    for (SceneObject* root : Scene().Roots()) {
        old.emplace_back(root);
    }
    // Counted before the reload. An object surviving from the old scene, or one built twice, would
    // make the later count differ.
    const std::size_t objects = Scene().ObjectCount();
    const Handle<MonoResultPanel> oldPanel(&Container().Resolve<MonoResultPanel>());
    fixture.app.Scenes().Reload();
    // One frame runs so that the reload is complete and the new scene has started before anything
    // is checked.
    fixture.Frames(1);
    for (const auto& object : old) {
        EXPECT_FALSE(object.Alive());
    }
    EXPECT_FALSE(oldPanel.Alive());
    EXPECT_EQ(Scene().ObjectCount(), objects);
    // The container is fetched again here, so this asks the new scene's service, which must open
    // at the first level just as the old one did.
    EXPECT_EQ(Container().Resolve<ISceneService>().LevelToUi(), 1);
}
