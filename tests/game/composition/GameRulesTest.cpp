/*
 * Loads the small game, plain or with one piece of its designer text changed, and runs
 * CheckGameRules on the started scene. The unchanged data must pass without an exception. Changed
 * data must still load and start, and then fail in CheckGameRules with a std::invalid_argument
 * whose message holds both the place and the problem.
 */
#include "game/composition/GameRules.h"

#include "game/composition/TwoLevelGame.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(GameRules, TheSmallGameKeepsThem) {
    TwoLevelGame game;
    game.Start();
    EXPECT_NO_THROW(CheckGameRules(game.Active()));
}

TEST(GameRules, DataThatBreaksThemIsOneErrorNamingTheObjectAndTheField) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* where;
        const char* problem;
    };
    // The text to replace must match the designer file to the letter, line breaks and indentation
    // included, and its first occurrence is the one replaced. The upgrade case raises maxLevel and
    // adds a fourth sprite together, so the sprites still suffice and the missing model is what
    // breaks the rule.
    const Case cases[] = {
        {"a zombie dearer than a lost level leaves", R"("Cost": 3,)", R"("Cost": 5,)", "MeleeZombie",
         "EntityStats.Cost 5 is above 4"},
        {"an upgrade level with no model",
         R"("maxLevel": 3,
                      "icon": "Canvas/MainMenu/UpgradeMelee/Icon",
                      "iconSprites": ["melee-1", "melee-2", "melee-3"],)",
         R"("maxLevel": 4,
                      "icon": "Canvas/MainMenu/UpgradeMelee/Icon",
                      "iconSprites": ["melee-1", "melee-2", "melee-3", "melee-4"],)",
         "Canvas/MainMenu/UpgradeMelee", "MonoProgressButton.maxLevel 4"},
        {"soldiers above their models", R"("soldierLevel": 2,)", R"("soldierLevel": 4,)", "Level2",
         "SoldierSpawnManager.soldierLevel 4"},
        {"a blow that comes after the cooldown starts the next swing",
         R"("events": [{"time": 0.25, "method": "PerformAttackTrigger"}])",
         R"("events": [{"time": 0.5, "method": "PerformAttackTrigger"}])", "AnimationClip \"Attack\"",
         "the blow comes 0.5"},
        {"an attack clip that never strikes", R"("events": [{"time": 0.25, "method": "PerformAttackTrigger"}])",
         R"("events": [{"time": 0.25, "method": "Wave"}])", "AnimationClip \"Attack\"", "never strikes"},
        {"the finish over a soldier's starting point", R"("position": [0, 0, 30],)", R"("position": [0, 0, 8.5],)",
         "Level1/Soldiers", "a soldier starts inside the finish's trigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Building and starting stay outside the try block, so an exception from either fails the
        // test instead of passing for a broken rule.
        TwoLevelGame game(EditedTwoLevelGameFile(c.from, c.to));
        game.Start();
        try {
            CheckGameRules(game.Active());
            ADD_FAILURE() << "the data was accepted";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.where), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}
