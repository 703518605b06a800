/*
 * Checks how zombies choose between soldiers and the finish, what they cost and strike for, and
 * how pooled instances behave over several lives. Soldiers are usually placed first, because a
 * zombie settles on its target while it is being initialised and falls back to the finish when it
 * finds no living soldier. Later changes come from the event raised by a soldier's death, which
 * tests trigger with an oversized Attack and inspect without advancing time.
 */
#include "CombatFixture.h"

#include <set>
#include <stdexcept>
#include <string>

namespace {

class MonoZombieTest : public CombatFixture {
protected:
    void SetUp() override { LoadBattlefield(); }

    MonoMeleeSoldier& StandingSoldier(Engine::Vector3 position) {
        MonoMeleeSoldier& soldier = Soldier(position);
        // Standing still keeps the soldier at the distance from which the expected nearest target
        // was worked out.
        Agent(soldier).speed = 0.0f;
        return soldier;
    }
};

TEST_F(MonoZombieTest, HeadsForTheNearestLivingSoldierAtOnce) {
    StandingSoldier({-6, 0, 10});
    MonoMeleeSoldier& near = StandingSoldier({1, 0, 10});
    // The soldiers are about 10.05 and 11.66 units away. The checks run before time advances, so
    // target, destination and Run must be set by the spawn.
    MonoMeleeZombie& zombie = Zombie({0, 0, 0});
    EXPECT_EQ(zombie.GetTarget(), &near);
    EXPECT_EQ(Agent(zombie).Destination(), near.transform().Position());
    EXPECT_TRUE(Animator(zombie).GetBool(MonoEntity::Run));
    EXPECT_FALSE(FinishTriggerOn());
    EXPECT_EQ(sound->spawns, 1);
    EXPECT_EQ(Model(zombie, 1).GetTransform().LocalScale(), Engine::Vector3::Zero()) << "pops in from nothing";
}

TEST_F(MonoZombieTest, WithoutSoldiersGoesForTheFinishAndSwitchesItsTriggerOn) {
    MonoMeleeZombie& zombie = Zombie({0, 0, 0});
    EXPECT_EQ(zombie.GetTarget(), finish);
    EXPECT_EQ(zombie.Finish(), finish);
    EXPECT_TRUE(FinishTriggerOn());
    Seconds(6.0f);
    EXPECT_TRUE(zombie.IsDead()) << "walked into the trigger";
    EXPECT_FALSE(zombie.Object().ActiveSelf());
    EXPECT_TRUE(fight->ZombieList().empty());
}

TEST_F(MonoZombieTest, OnTheWayToTheFinishLaterSoldierDeathsDoNotDrawItBack) {
    MonoMeleeZombie& zombie = Zombie({0, 0, 0});
    // Choosing the finish is final for this life: soldiers that appear afterwards, and the death
    // of one of them, must not change it.
    ASSERT_EQ(zombie.GetTarget(), finish);
    MonoMeleeSoldier& late = StandingSoldier({0, 0, 3});
    Soldier({5, 0, 3});
    late.Attack(1000); // raises OnSoldierDead with a living soldier left
    EXPECT_EQ(zombie.GetTarget(), finish);
}

TEST_F(MonoZombieTest, TwoAttackersOfOneSoldierBothTakeTheNearestLivingOneWhenItDies) {
    MonoMeleeSoldier& victim = StandingSoldier({0, 0, 4});
    MonoMeleeSoldier& next = StandingSoldier({2, 0, 6});
    MonoMeleeSoldier& other = StandingSoldier({-8, 0, 2});
    // After the victim's death, next is about 4.03 units from a and 3.16 from b, while other is
    // more than 8 from both. The third zombie stands 2 units from other and never aimed at the
    // victim.
    MonoMeleeZombie& a = Zombie({0, 0, 2.5f});
    MonoMeleeZombie& b = Zombie({1, 0, 3});
    MonoMeleeZombie& elsewhere = Zombie({-8, 0, 0});
    ASSERT_EQ(a.GetTarget(), &victim);
    ASSERT_EQ(b.GetTarget(), &victim);
    ASSERT_EQ(elsewhere.GetTarget(), &other);

    victim.Attack(1000);
    EXPECT_EQ(a.GetTarget(), &next);
    EXPECT_EQ(b.GetTarget(), &next);
    EXPECT_EQ(elsewhere.GetTarget(), &other) << "a zombie with a living target is left alone";
}

TEST_F(MonoZombieTest, RunMultiplierDiffersFromZombieToZombieWithinTwentyPercent) {
    std::set<float> drawn;
    for (int i = 0; i < 6; ++i) {
        MonoMeleeZombie& zombie = Zombie({static_cast<float>(i) * 2.0f, 0, 0});
        const float multiplier = Animator(zombie).GetFloat(MonoZombie::RunMultiplier);
        EXPECT_GE(multiplier, 0.8f);
        EXPECT_LE(multiplier, 1.2f);
        drawn.insert(multiplier);
    }
    // Two different values are enough to show that the multiplier is drawn per zombie and not
    // shared.
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(MonoZombieTest, CostIsTheStatsCostAtEveryLevel) {
    // Cost must be readable before Initialize has run, so it cannot depend on a level or on
    // anything set up for a life.
    EXPECT_EQ(Pool<MonoMeleeZombie>().Spawn().Cost(), 3) << "read from a pooled instance before any life";
    for (const int level : {1, 2, 3}) {
        MonoMeleeZombie& zombie = Zombie({static_cast<float>(level) * 2.0f, 0, 0}, level);
        EXPECT_EQ(zombie.Cost(), 3);
        EXPECT_EQ(zombie.GetDamage(), 10 * level);
    }
}

TEST_F(MonoZombieTest, EveryKindStrikesWithItsLevelsDamage) {
    const MonoEntity* kinds[] = {&Spawn<MonoMeleeZombie>({0, 0, 0}, 2), &Spawn<MonoRangeZombie>({2, 0, 0}, 2),
                                 &Spawn<MonoMutantZombie>({4, 0, 0}, 3)};
    EXPECT_EQ(kinds[0]->GetAbility()->GetDamage(), 20);
    EXPECT_EQ(kinds[1]->GetAbility()->GetDamage(), 20);
    EXPECT_EQ(kinds[2]->GetAbility()->GetDamage(), 30);
}

TEST_F(MonoZombieTest, SubscribesOncePerPooledInstanceAndStillRetargetsOnEveryLife) {
    MonoMeleeSoldier& keeper = StandingSoldier({6, 0, 10});
    MonoMeleeZombie& zombie = Zombie({0, 0, 0});
    const std::size_t handlers = fight->OnSoldierDead().HandlerCount();
    for (int life = 0; life < 3; ++life) {
        zombie.Attack(1000);
        ASSERT_EQ(&Zombie({0, 0, 0}), &zombie);
        EXPECT_EQ(fight->OnSoldierDead().HandlerCount(), handlers);
    }
    MonoMeleeSoldier& victim = StandingSoldier({0, 0, 1});
    // Aims at the victim explicitly, so that its death leaves the zombie without a living target
    // and keeper becomes the one to fall back on.
    zombie.PerformReagre(victim);
    ASSERT_EQ(zombie.GetTarget(), &victim);
    victim.Attack(1000);
    EXPECT_EQ(zombie.GetTarget(), &keeper);
}

TEST_F(MonoZombieTest, DeadZombieInItsPoolIgnoresRetargeting) {
    StandingSoldier({3, 0, 10});
    MonoMeleeSoldier& victim = StandingSoldier({0, 0, 5});
    MonoMeleeZombie& zombie = Zombie({0, 0, 0});
    ASSERT_EQ(zombie.GetTarget(), &victim);
    // The zombie has to die first. It is then in its pool when the victim's death is announced,
    // and a living soldier remains that a retarget would pick.
    zombie.Attack(1000);
    victim.Attack(1000);
    EXPECT_EQ(zombie.GetTarget(), &victim) << "kept what it had when it died";
    EXPECT_FALSE(Agent(zombie).IsActiveAndEnabled());
}

class MonoZombieWithoutFinish : public CombatFixture {};

TEST_F(MonoZombieWithoutFinish, InitialisationNamesTheMissingFinish) {
    // Loads the battlefield without a finish, which is why this fixture has no SetUp of its own.
    // The zombie is then initialised by hand so that the exception is raised inside ErrorText.
    LoadBattlefield({}, false);
    MonoMeleeZombie& zombie = Pool<MonoMeleeZombie>().Spawn();
    zombie.Object().SetActive(true);
    const std::string message = ErrorText<std::logic_error>([&] { zombie.Initialize({}, 1); });
    EXPECT_NE(message.find("MonoFinish"), std::string::npos) << message;
}

} // namespace
