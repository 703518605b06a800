/*
 * Drives soldiers through fights on a loaded battlefield and checks how they pick targets,
 * shelter, earn coins and return from their pool. Tests place units with the fixture's helpers,
 * then either look at once, for what spawns and deaths do synchronously, or advance time with
 * Seconds and Frames, for what animators, agents and routines do later. Spawn order matters: a
 * soldier holds on to a living target, so the first zombie placed decides who aims at whom.
 */
#include "CombatFixture.h"

#include <string>
#include <vector>

namespace {

class MonoSoldierTest : public CombatFixture {
protected:
    void SetUp() override { LoadBattlefield(); }

    // A zombie that stands where it is put.
    MonoMeleeZombie& StandingZombie(Engine::Vector3 position) {
        MonoMeleeZombie& zombie = Zombie(position);
        // Clears only the agent's speed: the zombie can still be targeted, while the distances a
        // test relies on hold still.
        Agent(zombie).speed = 0.0f;
        return zombie;
    }
};

TEST_F(MonoSoldierTest, StandsIdleUntilTheFirstZombieThenTurnsToTheNearest) {
    MonoMeleeSoldier& left = Soldier({-4, 0, 10});
    MonoMeleeSoldier& right = Soldier({4, 0, 10});
    Seconds(1.0f);
    EXPECT_EQ(left.GetTarget(), nullptr);
    EXPECT_EQ(right.GetTarget(), nullptr);
    EXPECT_EQ(left.transform().Position(), (Engine::Vector3{-4, 0, 10}));

    // About 10.05 units from left and 13.45 from right. The checks follow without advancing time,
    // so the spawn itself has to hand out the target and set Run.
    MonoMeleeZombie& first = StandingZombie({-5, 0, 0});
    EXPECT_EQ(left.GetTarget(), &first);
    EXPECT_EQ(right.GetTarget(), &first) << "the only zombie";
    EXPECT_TRUE(Animator(left).GetBool(MonoEntity::Run));
}

TEST_F(MonoSoldierTest, SoldierWithALivingTargetIgnoresANewNearerZombie) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10});
    MonoMeleeZombie& far = StandingZombie({0, 0, 0});
    ASSERT_EQ(soldier.GetTarget(), &far);
    StandingZombie({0, 0, 8});
    EXPECT_EQ(soldier.GetTarget(), &far);
}

TEST_F(MonoSoldierTest, ZombieDeathSendsTargetlessSoldiersToTheNearestLivingOne) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10});
    MonoMeleeSoldier& busy = Soldier({6, 0, 10});
    MonoMeleeZombie& first = StandingZombie({0, 0, 4});
    MonoMeleeZombie& near = StandingZombie({6, 0, 6});
    MonoMeleeZombie& farther = StandingZombie({-3, 0, 2});
    ASSERT_EQ(soldier.GetTarget(), &first);
    ASSERT_EQ(busy.GetTarget(), &first);
    // Spawning near did not draw busy away from first, so the switch is made by hand. It leaves
    // busy with a living target when first dies.
    busy.PerformReagre(near);
    ASSERT_EQ(busy.GetTarget(), &near);

    // From soldier, near is about 7.21 units away and farther about 8.54. The same death must
    // leave busy alone.
    first.Attack(1000);
    EXPECT_EQ(soldier.GetTarget(), &near) << "nearest of the living";
    EXPECT_EQ(busy.GetTarget(), &near);
    (void)farther;
}

TEST_F(MonoSoldierTest, LastZombieDeathSendsEverySoldierIdle) {
    MonoMeleeSoldier& a = Soldier({0, 0, 10});
    MonoMeleeSoldier& b = Soldier({4, 0, 10});
    MonoMeleeZombie& zombie = StandingZombie({0, 0, 0});
    Seconds(0.5f);
    ASSERT_TRUE(Agent(a).HasPath());
    ASSERT_TRUE(Animator(a).GetBool(MonoEntity::Run));

    zombie.Attack(1000);
    // Gives the animator a frame to react to the lowered Run flag. CurrentStateName already
    // reports Idle while the cross-fade is still running.
    Frames(1);
    for (MonoMeleeSoldier* soldier : {&a, &b}) {
        EXPECT_EQ(soldier->GetTarget(), nullptr);
        EXPECT_FALSE(Animator(*soldier).GetBool(MonoEntity::Run));
        EXPECT_EQ(Animator(*soldier).CurrentStateName(), "Idle");
        EXPECT_TRUE(Animator(*soldier).IsInTransition()) << "a half-second cross-fade";
        EXPECT_FALSE(Agent(*soldier).HasPath());
    }
    const Engine::Vector3 at = a.transform().Position();
    Seconds(1.0f);
    EXPECT_EQ(a.transform().Position(), at);
}

struct CoinCase {
    int level;
    int coins;
};

class CoinValue : public MonoSoldierTest, public testing::WithParamInterface<CoinCase> {};

TEST_P(CoinValue, GrowsByHalfPerLevelTruncated) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10}, GetParam().level);
    EXPECT_EQ(soldier.Cost(), GetParam().coins);
    EXPECT_EQ(MonoSoldier::CoinValue(10, GetParam().level), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Levels, CoinValue, testing::Values(CoinCase{1, 10}, CoinCase{2, 15}, CoinCase{3, 22}));

// Growth compounds by 1.5 per level: 10 * 1.5 * 1.5 * 1.5 = 33.75, truncated to 33, where adding
// half the base per level would give 25.
TEST(SoldierCoinValue, FourthLevelAndRangeEnds) {
    EXPECT_EQ(MonoSoldier::CoinValue(10, 4), 33);
    EXPECT_EQ(MonoSoldier::CoinValue(7, 2), 10) << "10.5 truncated";
    // 2000000000 * 2.25 is 4500000000, beyond int, so the result has to be clamped.
    EXPECT_EQ(MonoSoldier::CoinValue(2000000000, 3), 2147483647) << "held at the largest int";
}

TEST_F(MonoSoldierTest, DeathPaysItsLevelsCoinValue) {
    Soldier({0, 0, 10}, 3).Attack(1000);
    EXPECT_EQ(fight->PassiveCoins(), 22);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(EarnedText(), Earned(22));
    EXPECT_EQ(Coins(), 22);
}

TEST_F(MonoSoldierTest, RunMultiplierIsDrawnBetweenNinetyAndHundredTenPercent) {
    for (int i = 0; i < 6; ++i) {
        MonoMeleeSoldier& soldier = Soldier({static_cast<float>(i) * 2.0f, 0, 10});
        const float multiplier = Animator(soldier).GetFloat(MonoSoldier::RunMultiplier);
        EXPECT_GE(multiplier, 0.9f);
        EXPECT_LE(multiplier, 1.1f);
        // 1.0 lies inside the range, so the two checks above would also pass for a parameter that
        // was never written.
        EXPECT_NE(multiplier, 1.0f) << "the controller's default was replaced";
    }
}

// The first press at 0 s decides the moment of shelter: still outside at 1.45 s, inside at 1.55 s.
// The press at 1.0 s does not restart that wait, though its own routine would run until 2.5 s.
TEST_F(MonoSoldierTest, ShelterAfterOneAndAHalfSecondsOfPressing) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10}, 2);
    soldier.EnterBarricade();
    Seconds(1.0f);
    soldier.EnterBarricade(); // pressed on: a second routine starts
    Seconds(0.45f);
    EXPECT_FALSE(soldier.InBarricade());
    Seconds(0.1f);
    EXPECT_TRUE(soldier.InBarricade());
    EXPECT_FLOAT_EQ(Agent(soldier).speed, 0.0f);
    EXPECT_FLOAT_EQ(Agent(soldier).stoppingDistance, 2.4f);
    EXPECT_FALSE(Animator(soldier).GetBool(MonoEntity::Run));
    EXPECT_EQ(Animator(soldier).CurrentStateName(), "Idle");

    soldier.ResetBarricade();
    EXPECT_FALSE(soldier.InBarricade());
    EXPECT_FLOAT_EQ(Agent(soldier).speed, 2.0f) << "the base speed: half the level-2 speed it had";
    EXPECT_FLOAT_EQ(Agent(soldier).stoppingDistance, 1.2f);
    // Takes the clock to 3.05 s, past the 2.5 s at which the second press would have sheltered the
    // soldier again had its routine survived the reset.
    Seconds(1.5f);
    EXPECT_FALSE(soldier.InBarricade()) << "the second routine was stopped with the first";
}

TEST_F(MonoSoldierTest, EnterBarricadeOnceInsideStartsNothing) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10});
    soldier.EnterBarricade();
    Seconds(1.6f);
    ASSERT_TRUE(soldier.InBarricade());
    const std::size_t routines = scene->Routines().Count();
    soldier.EnterBarricade();
    EXPECT_EQ(scene->Routines().Count(), routines);
}

TEST_F(MonoSoldierTest, RetargetingWhilePressingNeverShelters) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10});
    soldier.EnterBarricade();
    Seconds(0.5f);
    StandingZombie({0, 0, 0}); // the soldier had no target: it re-targets
    ASSERT_NE(soldier.GetTarget(), nullptr);
    Seconds(1.5f);
    EXPECT_FALSE(soldier.InBarricade());
}

TEST_F(MonoSoldierTest, FirstAttackCycleLeavesTheBarricadeWithBaseStats) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10}, 2);
    soldier.EnterBarricade();
    Seconds(1.6f);
    ASSERT_TRUE(soldier.InBarricade());
    soldier.physicsBody->linearVelocity = {0.1f, 0, 0}; // pushed about
    StandingZombie({0, 0, 8});                          // within twice the reach
    // The zombie is 2 units away, outside the normal stopping distance of 1.2 but inside the
    // sheltered 2.4, so the soldier can strike without walking.
    Seconds(0.2f);
    EXPECT_NE(soldier.GetAttackTarget(), nullptr) << "attacks from where it stands";
    EXPECT_FALSE(soldier.InBarricade());
    EXPECT_FLOAT_EQ(Agent(soldier).speed, 2.0f);
    EXPECT_FLOAT_EQ(Agent(soldier).stoppingDistance, 1.2f);
    EXPECT_EQ(soldier.physicsBody->linearVelocity, Engine::Vector3::Zero());
    EXPECT_TRUE(Agent(soldier).IsStopped());
    EXPECT_FLOAT_EQ(soldier.transform().Position().z, 10.0f);
}

TEST_F(MonoSoldierTest, SubscribesOncePerPooledInstanceAndStillRetargetsOnEveryLife) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10});
    // Counted during the first life, once the soldier has subscribed, so a rise in a later life
    // means a repeated subscription.
    const std::size_t created = fight->OnZombieCreated().HandlerCount();
    const std::size_t dead = fight->OnZombieDead().HandlerCount();
    for (int life = 0; life < 3; ++life) {
        soldier.Attack(1000);
        ASSERT_EQ(&Soldier({0, 0, 10}), &soldier);
        EXPECT_EQ(fight->OnZombieCreated().HandlerCount(), created);
        EXPECT_EQ(fight->OnZombieDead().HandlerCount(), dead);
    }
    // Stable counts alone would not show that the handler still works; a spawn after three more
    // lives does.
    MonoMeleeZombie& zombie = StandingZombie({0, 0, 0});
    EXPECT_EQ(soldier.GetTarget(), &zombie);
}

TEST_F(MonoSoldierTest, RangeSoldierStrikesWithItsLevelsDamage) {
    MonoRangeSoldier& soldier = Spawn<MonoRangeSoldier>({0, 0, 10}, 2);
    ASSERT_NE(soldier.GetAbility(), nullptr);
    EXPECT_EQ(soldier.GetAbility()->GetDamage(), 10);
    EXPECT_EQ(soldier.Cost(), 15);
}

} // namespace
