/*
 * Plays the real campaign from its asset files and checks both its data and its difficulty. The
 * first tests compare templates, object names, level layouts, opening scenes and upgrade cards
 * with what the game code relies on. A scripted player then goes through whole levels by clicks
 * and drags, reading energy, creatures and results from the active scene, so menus, spawning,
 * fighting and saving are tried together. Saved values have to be written before Start, because
 * the game opens from them. Levels count from 1 in the tests and from 0 in the save.
 */
#include "game/composition/CampaignGame.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/combat/MonoSoldier.h"
#include "game/combat/MonoZombie.h"
#include "game/composition/GameInstaller.h"
#include "game/composition/GameRules.h"
#include "game/economy/MonoProgressButton.h"
#include "game/economy/MonoResultPanel.h"
#include "game/economy/SaveKeys.h"
#include "game/level/ISceneService.h"
#include "game/spawning/IEnergyService.h"
#include "game/spawning/MonoDrawerController.h"
#include "game/spawning/SoldierSpawnManager.h"
#include "game/spawning/SoldierSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A lower bound, not the exact count, so levels can be added without touching the tests.
constexpr int LeastLevels = 10;

// Each name must occur exactly once in the game scene: a count of 0 means it is missing, 2 means a
// lookup by name would be ambiguous. Renaming one of these objects in the assets means changing it
// here too.
const char* const UniqueNames[] = {
    // buttons
    "PlayButton",
    "RestartButton",
    "SettingsButton",
    "SettingsBackButton",
    "SoundToggle",
    "VibrationToggle",
    "MeleeButton",
    "RangeButton",
    "MutantButton",
    "UpgradeMelee",
    "UpgradeRange",
    "UpgradeMutant",
    "ContinueButton",
    "ExitContinueButton",
    "ExitButton",
    // panels
    "MainMenu",
    "GameplayMenu",
    "ResultPanel",
    "SettingsPanel",
    "ExitDialog",
    // labels
    "MenuLevelText",
    "GameLevelText",
    "EnergyText",
    "CoinText",
    "ResultText",
    "EarnedText",
    "ResultLevelText",
};

} // namespace

class CampaignData : public CampaignGame, public ::testing::Test {
protected:
    // Works only after Start has opened a scene that holds a GameInstaller. The reference belongs
    // to that scene, so fetch it again after another Start.
    const GameInstaller& Installer() { return *Active().FindComponent<GameInstaller>(true); }
};

TEST_F(CampaignData, TheGameLoadsAndKeepsTheRulesTheLoaderCannotSee) {
    Start();
    EXPECT_NO_THROW(CheckGameRules(Active()));
    EXPECT_GE(Active().Container().Resolve<ISceneService>().LevelsLenght(), LeastLevels);

    const GameInstaller& installer = Installer();
    const Core::Scripts::Entities::MonoEntity* zombies[] = {installer.meleeZombie.Get(), installer.rangeZombie.Get(),
                                                            installer.mutantZombie.Get()};
    // The null check has to be an ASSERT: it ends the test before the next line, and the loop
    // further down, would follow an empty pointer.
    for (const auto* zombie : zombies) {
        ASSERT_NE(zombie, nullptr);
        EXPECT_LE(zombie->Cost(), MaxZombieCost) << zombie->Object().Name();
    }

    // Zombies reach their upgrade buttons' highest level, soldiers their battlefields' level.
    int highestUpgrade = 0;
    // The largest maxLevel of all upgrade cards becomes the bar for every zombie. If the cards
    // ended at 3, 3 and 5, each zombie template would need at least five children, one for each
    // level it can reach.
    for (const MonoProgressButton* button : Active().FindComponents<MonoProgressButton>(true)) {
        highestUpgrade = std::max(highestUpgrade, button->maxLevel);
    }
    // Soldiers are not upgraded by the player; their bar is the highest soldierLevel set on a
    // battlefield's spawn manager.
    int highestSoldier = 0;
    for (const SoldierSpawnManager* manager : Active().FindComponents<SoldierSpawnManager>(true)) {
        highestSoldier = std::max(highestSoldier, manager->soldierLevel);
    }
    for (const auto* zombie : zombies) {
        EXPECT_GE(static_cast<int>(zombie->Object().ChildCount()), highestUpgrade) << zombie->Object().Name();
    }
    const Core::Scripts::Entities::MonoEntity* soldiers[] = {installer.meleeSoldier.Get(),
                                                             installer.rangeSoldier.Get()};
    for (const auto* soldier : soldiers) {
        ASSERT_NE(soldier, nullptr);
        EXPECT_GE(static_cast<int>(soldier->Object().ChildCount()), highestSoldier) << soldier->Object().Name();
    }

    // Named also walks inactive objects, so hidden panels and their buttons are counted as well.
    for (const char* name : UniqueNames) {
        EXPECT_EQ(Named(name).size(), 1u) << name;
    }
}

// Every level's camera stop brings the one finish onto that level's ground, beyond its soldiers.
TEST_F(CampaignData, TheFinishTravelsWithTheCameraOntoEveryLevel) {
    Start();
    const GameInstaller& installer = Installer();
    // Kept as a reference because the loop moves this camera and then reads where the finish has
    // gone.
    Engine::Transform& camera = installer.sceneControllerDto.Camera->GetTransform();
    for (const auto& entry : installer.sceneControllerDto.LevelObjectsAndOffset) {
        const Engine::SceneObject& level = *entry.Key();
        SCOPED_TRACE(level.Name());
        // Only z is replaced by the level's offset; x and y stay as they were. Each round
        // therefore gives the same stop whichever level came before it.
        const Engine::Vector3 stop = camera.Position();
        camera.SetPosition({stop.x, stop.y, entry.Value()});
        // Read after the camera has moved; taken earlier, it would still be the position for the
        // previous level.
        const Engine::Vector3 finish = installer.finish->GetTransform().Position();
        EXPECT_NEAR(finish.y, 0.0f, 0.01f) << "the finish must stand on the ground";

        const Engine::SceneObject* ground = level.FindByPath("Ground");
        ASSERT_NE(ground, nullptr);
        const auto* box = ground->GetComponent<Engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // The collider's centre is an offset from its object, so both are added to get the middle
        // of the ground along z. With the ground at 40, a centre of 0 and a size of 30, the finish
        // must lie strictly between 25 and 55.
        const float groundZ = ground->GetTransform().Position().z + box->center.z;
        EXPECT_LT(std::abs(finish.z - groundZ), box->size.z / 2.0f) << "the finish is off this level's ground";
        // The finish has to be farther along z than each spawner of the level, since zombies are
        // drawn on the low side of the soldiers and walk towards higher z.
        for (const SoldierSpawner* spawner : level.GetComponentsInChildren<SoldierSpawner>(true)) {
            EXPECT_GT(finish.z, spawner->GetTransform().Position().z) << "zombies would walk through the soldiers";
        }
    }
}

// The splash screen has five seconds to give way to the game without any input. One more frame
// then passes in the new scene before its menu is looked for.
TEST_F(CampaignData, TheSplashScreenOpensTheGame) {
    Start("Splash");
    EXPECT_EQ(Active().Name(), "Splash");
    EXPECT_TRUE(RunUntil([this] { return Active().Name() == "Game"; }, 5.0f));
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
}

// Loading must move on to Merge by itself. After the click there is no further wait, so the game
// scene has to be active by the time Click returns.
TEST_F(CampaignData, TheLoadingScreenOpensMergeWhoseButtonLeadsBackToTheGame) {
    Start("Loading");
    ASSERT_TRUE(RunUntil([this] { return Active().Name() == "Merge"; }, 5.0f));
    Frames(1);
    EXPECT_FALSE(Text("Canvas/MergeText").empty());
    Click("Canvas/BackButton");
    EXPECT_EQ(Active().Name(), "Game");
}

// A simple player: in the main menu it buys every upgrade it can afford; in a level it waits for
// the soldiers, then draws its whole energy as a line of zombies just in front of them, and again

// An upgrade card shows its steps below the top level and only the MAX label at it.
TEST_F(CampaignData, UpgradeCardsShowTheirStepsOrTheirMaximum) {
    // Three different levels are saved before Start so that the cards open in different states:
    // melee at 1 and range at 2 are below the top, mutant at 3 is at it.
    Save(platform.Saves(), SaveKeys::Upgrades(),
         UpgradeLevels{{EZombieType::Melee, 1}, {EZombieType::Range, 2}, {EZombieType::Mutant, 3}});
    Start();
    Frames(1);
    struct Card {
        const char* path;
        bool atTop;
    };
    // These expectations go with the levels saved above and with a top level of 3. If a card's top
    // level changes, both tables have to change together.
    const Card cards[] = {{"Canvas/MainMenu/UpgradeMelee", false},
                          {"Canvas/MainMenu/UpgradeRange", false},
                          {"Canvas/MainMenu/UpgradeMutant", true}};
    for (const Card& card : cards) {
        SCOPED_TRACE(card.path);
        const std::string path = card.path;
        EXPECT_EQ(Shown(path + "/Max"), card.atTop);
        for (const char* part : {"/LevelProgress/Step1", "/LevelProgress/Step3", "/LevelProgress/NextProgress"}) {
            EXPECT_EQ(Shown(path + part), !card.atTop) << part;
        }
    }
}
// whenever its zombies are all gone and energy is left.
class CampaignPlayer : public CampaignGame, public ::testing::Test {
protected:
    // MeleeOnly puts all energy into melee zombies; AllKinds splits it between the three kinds.
    enum class Mix { MeleeOnly, AllKinds };

    // The getters from here on ask the active scene or the save anew at each call, so no pointer
    // is kept across a change of scene.
    int Energy() { return Active().Container().Resolve<IEnergyService>().Energy(); }
    std::size_t Zombies() { return Active().FindComponents<MonoZombie>().size(); }
    std::vector<MonoSoldier*> Soldiers() { return Active().FindComponents<MonoSoldier>(); }
    // The drawer is enabled only once the player may place zombies, which the tests use as the
    // sign that the soldiers have arrived.
    bool Drawing() { return Object("Drawer").GetComponent<MonoDrawerController>()->Enabled(); }
    // Counts from 0: while level 3 is being played this returns 2.
    int SavedLevel() { return LoadSaved(platform.Saves(), SaveKeys::Level()); }
    // Turns the drawer's delay into frames at 60 a second, rounded up, with two to spare, so that
    // a held point lasts long enough to place its zombie. A delay of 0.25 gives 15 + 2 = 17
    // frames.
    int HoldFrames() {
        return static_cast<int>(std::ceil(Object("Drawer").GetComponent<MonoDrawerController>()->delay * 60.0f)) + 2;
    }

    // Goes over the three cards again and again until a whole pass buys nothing. A pass buys at
    // most one step per card, which spreads the coins instead of putting them all into melee. It
    // ends because a card stops being interactable when it can no longer be bought.
    void BuyEverythingAffordable() {
        const char* const buttons[] = {"Canvas/MainMenu/UpgradeMelee", "Canvas/MainMenu/UpgradeRange",
                                       "Canvas/MainMenu/UpgradeMutant"};
        for (bool bought = true; bought;) {
            bought = false;
            for (const char* path : buttons) {
                if (Object(path).GetComponent<Engine::Button>()->interactable) {
                    Click(path);
                    bought = true;
                }
            }
        }
    }

    // `count` ground points in rows across the field, 3.5 units before the nearest soldier.
    std::vector<Engine::Vector3> FrontLine(int count) {
        // Starts far beyond any soldier so that the first one found replaces it. Call this while
        // soldiers stand, or the points end up around z = 1e9.
        float front = 1e9f;
        for (const MonoSoldier* soldier : Soldiers()) {
            front = std::min(front, soldier->GetTransform().Position().z);
        }
        std::vector<Engine::Vector3> points;
        constexpr int PerRow = 7;
        for (int i = 0; i < count; ++i) {
            const int rowIndex = i / PerRow;
            const int column = i % PerRow;
            // Seven columns run from x = -3.6 to 3.6, and further rows lie 1.2 behind the one
            // before. With the nearest soldier at z = 10, point 0 is at (-3.6, 0, 6.5) and point 7
            // opens the second row at (-3.6, 0, 5.3).
            points.push_back(
                {-3.6f + 1.2f * static_cast<float>(column), 0.0f, front - 3.5f - 1.2f * static_cast<float>(rowIndex)});
        }
        return points;
    }

    // Selects a kind by its button and draws as many as the given energy pays for, rounding down:
    // 8 energy at a cost of 3 gives two zombies and leaves 2 unspent. If not even one is
    // affordable it returns before touching the screen. The button and the template passed in must
    // be of the same kind.
    void DrawWave(const char* typeButton, const MonoZombie* kind, int energyToSpend) {
        const int cost = kind->Cost();
        if (energyToSpend < cost) {
            return;
        }
        Click(std::string("Canvas/GameplayPanel/") + typeButton);
        Drag(FrontLine(energyToSpend / cost), HoldFrames());
    }

    void DrawEverything(Mix mix) {
        const GameInstaller& installer = *Active().FindComponent<GameInstaller>(true);
        const int energy = Energy();
        if (mix == Mix::AllKinds) {
            // Multiplying before dividing matters in whole numbers, as 2 / 5 alone would be 0.
            // From 20 energy, 8 go to mutants. Energy is read again for each later kind, so what
            // rounding left over flows on to range zombies and finally to melee.
            DrawWave("MutantButton", installer.mutantZombie.Get(), energy * 2 / 5);
            DrawWave("RangeButton", installer.rangeZombie.Get(), Energy() / 3);
        }
        DrawWave("MeleeButton", installer.meleeZombie.Get(), Energy());
    }

    // Plays the level on screen until its result shows; true for a win.
    bool PlayLevel(Mix mix) {
        // EXPECT is used here because the fatal ASSERT forms only compile in functions returning
        // void.
        EXPECT_TRUE(RunUntil([this] { return Drawing(); }, 10.0f)) << "the soldiers never finished arriving";
        // Six waves at most, each given a minute to end in a result or in the loss of all its
        // zombies, so a level that cannot end does not hang the test.
        for (int wave = 0; wave < 6 && !Shown("Canvas/ResultPanel"); ++wave) {
            DrawEverything(mix);
            RunUntil([this] { return Shown("Canvas/ResultPanel") || Zombies() == 0; }, 60.0f);
        }
        // A level without a result also returns false, like a loss, but the added failure keeps a
        // test that expects a loss from passing on it.
        if (!Shown("Canvas/ResultPanel")) {
            ADD_FAILURE() << "level " << SavedLevel() + 1 << " never ended";
            return false;
        }
        return Text("Canvas/ResultPanel/ResultText") == MonoResultPanel::WinText;
    }

    // The new player's first level: the tutorial's three steps, then the rest of the energy.
    bool PlayTutorialLevel() {
        // The tutorial reacts to the number and kind of zombies placed, so the drags must place
        // exactly two, then one range zombie after its button was clicked. PlayLevel then carries
        // on in the same level with whatever energy remains.
        EXPECT_TRUE(RunUntil([this] { return Drawing(); }, 10.0f));
        EXPECT_TRUE(Shown("Canvas/Tutorial/Step1"));
        Drag(FrontLine(2), HoldFrames());
        EXPECT_TRUE(Shown("Canvas/Tutorial/Step2")) << "two zombies end the first step";
        Click("Canvas/GameplayPanel/RangeButton");
        EXPECT_TRUE(Shown("Canvas/Tutorial/Step3"));
        Drag(FrontLine(1), HoldFrames());
        EXPECT_FALSE(Shown("Canvas/Tutorial/Step3")) << "a range zombie ends the tutorial";
        return PlayLevel(Mix::MeleeOnly);
    }

    void Continue() {
        Seconds(3.0f); // the result panel slides its parts in before Continue listens
        Click("Canvas/ResultPanel/ContinueButton");
        // Callers read the saved level or open the menu right after this, so the change to the
        // next level needs time to finish here.
        Seconds(1.2f);
    }
    // A failing ASSERT leaves only this method, not the test that called it.
    void OpenMenu() {
        Click("Canvas/GameplayMenu/RestartButton");
        ASSERT_TRUE(RunUntil([this] { return Shown("Canvas/MainMenu"); }, 2.0f));
    }
};

// Shows that a new player gets through the opening levels at upgrade level 1. Each round begins
// with the previous level just won and its surviving zombies still walking.
TEST_F(CampaignPlayer, TheFirstThreeLevelsAreWonWithoutUpgrades) {
    Start();
    Frames(1);
    Click("Canvas/MainMenu/PlayButton");
    ASSERT_TRUE(PlayTutorialLevel()) << "level 1 was lost";
    for (int level = 2; level <= 3; ++level) {
        // The one finish travels with the camera, so the winners of every level walk into it.
        EXPECT_GT(Zombies(), 0u);
        EXPECT_TRUE(RunUntil([this] { return Zombies() == 0; }, 20.0f)) << "zombies never reached the finish";
        Continue();
        // Having won level 1, the save must hold 1, which stands for level 2, before that level is
        // played.
        ASSERT_EQ(SavedLevel(), level - 1);
        ASSERT_TRUE(PlayLevel(Mix::AllKinds)) << "level " << level << " was lost";
    }
    const auto upgrades = LoadSaved(platform.Saves(), SaveKeys::Upgrades());
    for (const auto& [type, upgrade] : upgrades) {
        EXPECT_EQ(upgrade, 1) << "nothing was bought";
    }
}

// Between levels the player goes back to the main menu, spends its coins and starts the next level
// from there. One lost level stops the run, because later ones depend on the coins and upgrades
// gathered so far.
TEST_F(CampaignPlayer, ASimplePlayerWhoBuysUpgradesWinsEveryLevelInARow) {
    Start();
    Frames(1);
    const int levels = Active().Container().Resolve<ISceneService>().LevelsLenght();
    Click("Canvas/MainMenu/PlayButton");
    ASSERT_TRUE(PlayTutorialLevel());
    for (int level = 2; level <= levels; ++level) {
        Continue();
        OpenMenu();
        BuyEverythingAffordable();
        Click("Canvas/MainMenu/PlayButton");
        ASSERT_TRUE(PlayLevel(Mix::AllKinds)) << "level " << level << " was lost, with "
                                              << LoadSaved(platform.Saves(), SaveKeys::Money(0)) << " coins left";
    }
    Continue();
    EXPECT_EQ(SavedLevel(), 0) << "the last won level wraps round to the first";
}

// Starts the saved level `level` (from 1) with every zombie kind at `upgrade`, tutorial done.
class CampaignLevel : public CampaignPlayer {
protected:
    // All three values are saved before Start. The level is stored one lower, so level 7 is
    // written as 6, and the finished tutorial keeps its steps from getting in the way of the
    // drags.
    void PlayFromMenu(int level, int upgrade) {
        Save(platform.Saves(), SaveKeys::Level(), level - 1);
        Save(platform.Saves(), SaveKeys::Tutorial(), true);
        Save(platform.Saves(), SaveKeys::Upgrades(),
             UpgradeLevels{
                 {EZombieType::Melee, upgrade}, {EZombieType::Range, upgrade}, {EZombieType::Mutant, upgrade}});
        Start();
        Frames(1);
        Click("Canvas/MainMenu/PlayButton");
    }
};

// Otherwise the coins would buy nothing the campaign needs.
TEST_F(CampaignLevel, LevelsFromTheSeventhOnAreLostWithoutUpgrades) {
    // This first start only serves to learn how many levels there are. PlayFromMenu starts the
    // game afresh for each of them, with level and upgrades written again.
    Start();
    const int last = Active().Container().Resolve<ISceneService>().LevelsLenght();
    for (int level = 7; level <= last; ++level) {
        PlayFromMenu(level, 1);
        EXPECT_FALSE(PlayLevel(Mix::AllKinds)) << "level " << level << " was won at upgrade level 1";
    }
}

TEST_F(CampaignLevel, AZombieDrawnWithinReachOfASoldierStrikesIt) {
    PlayFromMenu(1, 1);
    ASSERT_TRUE(RunUntil([this] { return Drawing(); }, 10.0f));
    const std::vector<MonoSoldier*> soldiers = Soldiers();
    ASSERT_FALSE(soldiers.empty());
    const MonoSoldier& soldier = *soldiers.front();
    // Taken before the zombie is placed, so that the first blow shows as a drop below it.
    const int health = soldier.GetHealth();
    const Engine::Vector3 at = soldier.GetTransform().Position();
    // A single point one unit in front of the soldier, pressed for a single frame, places just one
    // zombie.
    Drag({{at.x, 0.0f, at.z - 1.0f}}, 1);
    ASSERT_EQ(Zombies(), 1u);
    const MonoZombie& zombie = *Active().FindComponents<MonoZombie>().front();
    // Guards the premise: if the zombie stood out of reach, a later hit could come from walking
    // closer, and the test would prove nothing about striking from where it stands.
    ASSERT_LE(Engine::Vector3::Distance(zombie.GetTransform().Position(), at), zombie.entityStats->BaseRange)
        << "the zombie must start within reach";
    EXPECT_TRUE(RunUntil([&] { return soldier.GetHealth() < health; }, 3.0f))
        << "the zombie never attacked from where it stood";
}
