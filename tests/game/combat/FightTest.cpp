/*
 * Plays whole fights with moving creatures and checks the verdict, the payments and what is left
 * afterwards. SetUp places a barricade and counts the registry's events, and RunUntil steps the
 * scene until a condition holds, so the tests do not rely on an exact fight length. Whether the
 * barricade falls on the way is left open, and the expected counts allow for both outcomes. In the
 * fights played to a verdict, the energy set beforehand settles whether the end of the zombies is
 * a loss.
 */
#include "CombatFixture.h"

#include <string>
#include <vector>

namespace {

// Whole fights on the fixture battlefield, run frame by frame until the level is decided.
class FightTest : public CombatFixture {
protected:
    void SetUp() override {
        // The barricade stands at depth 6 with 15 health, between the zombies' starting places and
        // the soldiers at depth 9.
        LoadBattlefield([this](Engine::Scene& s) { barricade = &AddBarricade(s, 6.0f, 15.0f); });
        fight->OnZombieCreated().Add([this] { ++created; });
        fight->OnZombieDead().Add([this] { ++zombiesDied; });
        // A fallen barricade raises this event too, so the count can be one higher than the number
        // of dead soldiers.
        fight->OnSoldierDead().Add([this] { ++soldiersDied; });
    }

    // Runs until `done` holds, at most `seconds` of game time; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // Game time is counted at 60 frames a second, so 30 seconds allow 1800 frames. The
        // condition is tested before each frame and once more after the last, so a condition met
        // in the final frame still counts.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    MonoBarricade* barricade = nullptr;
    int created = 0;
    int zombiesDied = 0;
    int soldiersDied = 0;
};

TEST_F(FightTest, HordeOverrunsTheDefendersThenWalksIntoTheFinish) {
    // Two refunds of 2 lift this to 5, above the limit of 3, so the later end of the zombies
    // cannot count as a loss.
    energy->SetEnergy(1);
    MonoMeleeSoldier& melee = Soldier({-1.5f, 0, 9}, 3);
    MonoRangeSoldier& range = Spawn<MonoRangeSoldier>({1.5f, 0, 9}, 3);
    Frames(30);
    EXPECT_EQ(melee.GetTarget(), nullptr) << "idle until the first zombie";
    // The pointers are kept here because the registry drops a zombie when it dies, while the test
    // still examines all four at the end.
    std::vector<MonoZombie*> horde = {&Zombie({-3, 0, 0}), &Spawn<MonoMutantZombie>({0, 0, 0}, 2),
                                      &Spawn<MonoRangeZombie>({3, 0, 0}), &Zombie({0, 0, -2})};
    EXPECT_EQ(created, 4);

    ASSERT_TRUE(RunUntil([&] { return fight->SoldiersList().empty(); }, 60.0f)) << "the soldiers fell";
    EXPECT_TRUE(melee.IsDead());
    EXPECT_TRUE(range.IsDead());
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(ResultText(), Won);
    EXPECT_EQ(EarnedText(), Earned(44)) << "twice the coin value of level 3";
    EXPECT_EQ(Coins(), 44);
    EXPECT_EQ(fight->PassiveCoins(), 44);
    EXPECT_EQ(energy->Energy(), 5) << "two refunds of 2";
    EXPECT_GE(soldiersDied, 2);
    EXPECT_EQ(soldiersDied, barricade->IsDead() ? 3 : 2);

    const int survivors = static_cast<int>(fight->ZombieList().size());
    ASSERT_GT(survivors, 0);
    EXPECT_EQ(zombiesDied, 4 - survivors);
    for (const auto& entry : fight->ZombieList()) {
        EXPECT_EQ(entry->IsDead(), false);
    }
    EXPECT_TRUE(FinishTriggerOn()) << "the survivors chose the finish";

    ASSERT_TRUE(RunUntil([&] { return fight->ZombieList().empty(); }, 30.0f)) << "the finish took them all";
    EXPECT_EQ(zombiesDied, 4);
    for (const MonoZombie* zombie : horde) {
        EXPECT_TRUE(zombie->IsDead());
        EXPECT_FALSE(zombie->Object().ActiveSelf());
    }
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(ResultText(), Won) << "energy 5 is no loss, and the win stands";
    EXPECT_EQ(Coins(), 44) << "paid once";
    // No creature may stay active in its pool, whether it died in the fight or at the finish.
    EXPECT_EQ(Pool<MonoMeleeZombie>().CountActive(), 0u);
    EXPECT_EQ(Pool<MonoMeleeSoldier>().CountActive(), 0u);
    // Two soldiers and four zombies make 6 effects, or 7 when the barricade fell as well.
    EXPECT_EQ(static_cast<int>(fx->requests.size()), 2 + 4 + (barricade->IsDead() ? 1 : 0))
        << "a destruction effect per committed death";
}

TEST_F(FightTest, DefendersHoldAndTheLastZombieLosesTheLevel) {
    MonoMeleeSoldier& a = Soldier({-1.5f, 0, 9}, 3);
    MonoMeleeSoldier& b = Soldier({1.5f, 0, 9}, 3);
    MonoMeleeZombie& zombie = Zombie({0, 0, 0});
    // The highest energy that still loses. Both soldiers survive, so no refund lifts it above the
    // limit before the zombie dies.
    energy->SetEnergy(3);

    ASSERT_TRUE(RunUntil([&] { return PanelShown(); }, 60.0f));
    EXPECT_TRUE(zombie.IsDead());
    EXPECT_EQ(ResultText(), Lost);
    EXPECT_EQ(EarnedText(), Earned(0));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(zombiesDied, 1);
    EXPECT_EQ(soldiersDied, barricade->IsDead() ? 1 : 0);
    EXPECT_EQ(fight->SoldiersList().size(), 2u);
    // RunUntil stops as soon as the panel shows, so one more frame is run before the soldiers are
    // expected to be idle.
    Frames(1);
    for (MonoMeleeSoldier* soldier : {&a, &b}) {
        EXPECT_FALSE(soldier->IsDead());
        EXPECT_EQ(soldier->GetTarget(), nullptr) << "idle again";
    }
    EXPECT_EQ(energy->Energy(), 3);
}

TEST_F(FightTest, ClearingTheLevelMidFightLeavesNothingBehind) {
    Soldier({-1.5f, 0, 9});
    Soldier({1.5f, 0, 9});
    Zombie({-2, 0, 0});
    Zombie({2, 0, 0});
    Seconds(3.0f);
    // Three seconds of fighting may already have caused deaths, so the counts are noted here and
    // the clearing must not add to them.
    const std::size_t effects = fx->requests.size();
    const int zombieEvents = zombiesDied;
    const int soldierEvents = soldiersDied;

    fight->ClearFighters();

    EXPECT_TRUE(fight->ZombieList().empty());
    EXPECT_TRUE(fight->SoldiersList().empty());
    EXPECT_EQ(fight->PassiveCoins(), 0);
    EXPECT_EQ(fx->requests.size(), effects);
    EXPECT_EQ(zombiesDied, zombieEvents);
    EXPECT_EQ(soldiersDied, soldierEvents);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Pool<MonoMeleeZombie>().CountActive(), 0u);
    EXPECT_EQ(Pool<MonoMeleeSoldier>().CountActive(), 0u);
    Seconds(1.0f);
    EXPECT_EQ(scene->Routines().Count(), 0u) << "no creature routine runs on";

    // The next level starts from empty lists with the same instances.
    MonoMeleeSoldier& soldier = Soldier({0, 0, 9});
    MonoMeleeZombie& zombie = Zombie({0, 0, 0});
    // The soldier was placed while no zombie existed, so it must have picked its target when the
    // zombie arrived, with nothing kept from the cleared level.
    EXPECT_EQ(soldier.GetTarget(), &zombie);
    EXPECT_EQ(zombie.GetTarget(), &soldier);
}

} // namespace
