/*
 * Builds the whole small game from its designer text and checks it from two sides. With the file
 * as it stands, the services in the scene's container, the shown objects and a pooled zombie must
 * agree with the data. With one piece of text replaced, loading itself must fail with a DataError
 * that names the file, the object and the field.
 */
#include "game/composition/TwoLevelGame.h"

#include "engine/data/DataError.h"
#include "engine/scene/ObjectPool.h"
#include "game/combat/MonoMeleeZombie.h"
#include "game/economy/StoreController.h"
#include "game/level/ISceneService.h"
#include "game/spawning/IEnergyService.h"
#include "game/spawning/ZombieSelector.h"

#include <gtest/gtest.h>

#include <string>

TEST(GameSceneFile, TheCompositionRootBuildsTheGameFromDesignerData) {
    TwoLevelGame game;
    game.Start();
    Engine::ServiceContainer& c = game.Active().Container();
    EXPECT_EQ(c.Resolve<ISceneService>().LevelsLenght(), 2);
    EXPECT_EQ(c.Resolve<IEnergyService>().Energy(), 20);
    EXPECT_EQ(c.Resolve<StoreController>().Money(), 0);
    EXPECT_TRUE(c.Has<ZombieSelector>()) << "the UI installer adds the selector";
    EXPECT_TRUE(game.Shown("Level1"));
    EXPECT_TRUE(game.Shown("Canvas/Tutorial")) << "a new player starts with the tutorial";
    auto& pool = c.Resolve<Engine::ObjectPool<MonoMeleeZombie>>();
    MonoMeleeZombie& zombie = pool.Spawn();
    zombie.Object().SetActive(true);
    EXPECT_NO_THROW(zombie.Initialize([](ECreatureType) {}, 2));
    // Levels count from 1 and children from 0, so level 2 turns on the child at index 1.
    EXPECT_TRUE(zombie.Object().GetChild(1).ActiveSelf()) << "the level-2 model shows";
    game.Frames(30);
}

TEST(GameSceneFile, BadDesignerDataIsOneClearErrorNamingTheObjectAndField) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* object;
        const char* problem;
    };
    const Case cases[] = {
        {"missing installer field", R"("finish": "Finish",)", "", "Installers", "finish"},
        {"button method nothing answers", R"("method": "Play")", R"("method": "Start")", "Canvas/MainMenu/PlayButton",
         "answers \"Start\""},
        {"tutorial short of a step", R"("Canvas/Tutorial/Step2",)", "", "Canvas/Tutorial", "steps"},
        {"draw input on no layer", R"("layerMask": ["Ground"])", R"("layerMask": [])", "Drawer", "layerMask"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The constructor adds the text and registers the scenes, so the fault must show
            // before Start is called. The file name expected below is the label given to AddText,
            // not the path the text was read from.
            TwoLevelGame game(EditedTwoLevelGameFile(c.from, c.to));
            ADD_FAILURE() << "the file was accepted";
        } catch (const Engine::DataError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("tests/TwoLevelGame.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.object), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}
