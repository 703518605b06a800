/*
 * Checks the goal object at the end of the field: zombies that enter its trigger die, soldiers
 * pass unharmed, and attacks on it write a log line and change nothing. The trigger is switched on
 * by a zombie arriving with no soldiers on the field, so the order of spawns decides whether it is
 * active in a test.
 */
#include "CombatFixture.h"

#include <stdexcept>
#include <string>

namespace {

class MonoFinishTest : public CombatFixture {
protected:
    void SetUp() override {
        LoadBattlefield();
        fight->OnZombieDead().Add([this] { ++zombieDeadEvents; });
    }
    std::size_t InvincibilityLines() const {
        std::size_t count = 0;
        for (const auto& line : fixture.platform.LogLines().Lines()) {
            count += line.text == "Invincibility" ? 1 : 0;
        }
        return count;
    }
    int zombieDeadEvents = 0;
};

class FinishKills : public MonoFinishTest, public testing::WithParamInterface<int> {};

TEST_P(FinishKills, ZombieOfAnyLevelDiesOnEnteringTheTrigger) {
    MonoMeleeZombie& zombie = Zombie({2, 0, FinishDepth - 4.0f}, GetParam());
    // Set before the zombie dies, because its death as the last zombie decides the result with the
    // energy held then.
    energy->SetEnergy(2);
    ASSERT_TRUE(FinishTriggerOn());
    Seconds(3.0f);
    EXPECT_TRUE(zombie.IsDead());
    EXPECT_FALSE(zombie.Object().ActiveSelf());
    EXPECT_EQ(zombieDeadEvents, 1);
    ASSERT_TRUE(PanelShown()) << "the last zombie died with 2 energy";
    EXPECT_EQ(ResultText(), Lost);
    EXPECT_EQ(InvincibilityLines(), 0u) << "the zombie never reached it to attack";
}

INSTANTIATE_TEST_SUITE_P(Levels, FinishKills, testing::Values(1, 3));

TEST_F(MonoFinishTest, SoldierEnteringTheTriggerIsUnaffected) {
    Zombie({0, 0, 0}); // switches the trigger on
    ASSERT_TRUE(FinishTriggerOn());
    // Starts well to the side and is then moved in, so that it enters a trigger already switched
    // on.
    MonoMeleeSoldier& soldier = Soldier({30, 0, FinishDepth + 4.0f});
    Agent(soldier).speed = 0.0f;
    soldier.GetTransform().SetPosition({5, 0, FinishDepth});
    Seconds(0.5f);
    EXPECT_FALSE(soldier.IsDead());
    EXPECT_EQ(soldier.GetHealth(), 20);
}

TEST_F(MonoFinishTest, AttacksChangeNothingAndWriteInvincibility) {
    Zombie({0, 0, 0});
    finish->Attack(5);
    // The largest int, to show that the amount of damage does not matter.
    finish->Attack(2147483647);
    EXPECT_EQ(InvincibilityLines(), 2u);
    EXPECT_FALSE(finish->IsDead());
    EXPECT_EQ(finish->Cost(), 0);
    EXPECT_EQ(fx->requests.size(), 0u);
    EXPECT_EQ(fight->ZombieList().size(), 1u);
}

TEST_F(MonoFinishTest, HasNoLifeToStartOrEnd) {
    EXPECT_NE(ErrorText<std::logic_error>([&] { finish->Initialize({}, 1); }).find("not implemented"),
              std::string::npos);
    EXPECT_NE(ErrorText<std::logic_error>([&] { finish->PerformDieInvoke(); }).find("not implemented"),
              std::string::npos);
}

TEST_F(MonoFinishTest, TriggerStaysOffWhileSoldiersAreThere) {
    // The soldier comes first; with the spawns swapped the zombie would find no soldiers and
    // switch the trigger on.
    Soldier({0, 0, 10});
    Zombie({0, 0, 0});
    EXPECT_FALSE(FinishTriggerOn());
}

} // namespace
