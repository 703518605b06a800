/*
 * Checks the fight registry one rule at a time, using dummy fighters in place of walking
 * creatures. Fighter wires a dummy's death report to DeathCommit and registers it, so Kill runs
 * the chain from a hit through list removal and payment to the verdict and the event. The
 * listeners from SetUp write each event to the journal, and death entries add what the panel
 * showed at that moment, which reveals whether the result or the event came first. Creation events
 * land in the same journal, so tests that care only about later entries clear it after registering
 * their fighters.
 */
#include "CombatFixture.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The registry with plain fighters that die through the creatures' death path.
class FightManagerTest : public CombatFixture {
protected:
    // The listeners are attached after the battlefield is loaded but before a fighter is
    // registered, so the journal also holds the creation events.
    void SetUp() override {
        LoadBattlefield();
        fight->OnZombieCreated().Add([this] { journal.emplace_back("ZombieCreated"); });
        // PanelState runs inside the event, not at the end of the test, so the entry keeps the
        // state that a listener would see.
        fight->OnZombieDead().Add([this] { journal.push_back("ZombieDead " + PanelState()); });
        fight->OnSoldierDead().Add([this] { journal.push_back("SoldierDead " + PanelState()); });
    }

    // Registers a dummy that reports its own death to the registry. Each side other than Zombies
    // goes to the soldier list, so a barricade must not be made here. The callbacks are set before
    // registration, so listeners to the creation event already meet a fully wired fighter.
    DummyTarget& Fighter(ECreatureType side, Engine::Vector3 position, int cost = 0, int health = 1) {
        DummyTarget& dummy = Dummy(position, side == ECreatureType::Zombies ? "Zombie" : "Soldier");
        dummy.side = side;
        dummy.cost = cost;
        dummy.health = health;
        // This callback records the side apart from the journal, so a test can tell that a fighter
        // died through its own death path even when the registry raised no event.
        dummy.Initialize([this](ECreatureType type) { deathCallbacks.push_back(type); }, 1);
        dummy.report = [this](DummyTarget& dead) { fight->DeathCommit(dead.side, dead); };
        if (side == ECreatureType::Zombies) {
            fight->AddZombie(dummy);
        } else {
            fight->AddSoldier(dummy);
        }
        return dummy;
    }
    // The hit of 1000 is far above the largest health given to a fighter here, which is 50, so one
    // hit is enough.
    static void Kill(DummyTarget& target) { target.Attack(1000); }

    // The outcome on the panel and the coins it paid.
    std::string PanelState() {
        if (!PanelShown()) {
            return "no result";
        }
        return std::string(ResultText() == Won ? "won " : "lost ") + std::to_string(Coins());
    }
    std::size_t FlyingTexts() const { return scene->FindComponents<MonoEnergyText>().size(); }

    std::vector<std::string> journal;
    std::vector<ECreatureType> deathCallbacks;
};

TEST_F(FightManagerTest, LastSoldierWinsWithCoinsIncludingItsCostBeforeTheEvent) {
    DummyTarget& first = Fighter(ECreatureType::Soldiers, {0, 0, 10}, 10);
    DummyTarget& last = Fighter(ECreatureType::Soldiers, {2, 0, 10}, 15);
    Fighter(ECreatureType::Zombies, {0, 0, 0});
    journal.clear();
    // Starting at 7 makes the limit visible: the first refund gives 9, and the second would give
    // 11 but is held at 10.
    energy->SetEnergy(7);

    // One soldier is left after this death, so its cost of 10 is only added to the passive coins.
    // The next death empties the list and pays 10 + 15 = 25.
    Kill(first);
    EXPECT_EQ(fight->PassiveCoins(), 10);
    EXPECT_FALSE(PanelShown());
    Kill(last);

    EXPECT_TRUE(fight->SoldiersList().empty());
    EXPECT_EQ(fight->ZombieList().size(), 1u);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(ResultText(), Won);
    EXPECT_EQ(EarnedText(), Earned(25));
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(energy->Energy(), 10) << "two refunds of 2 from 7, held at the maximum";
    EXPECT_EQ(journal, (std::vector<std::string>{"SoldierDead no result", "SoldierDead won 25"}))
        << "the result is set before the event is raised";
    EXPECT_EQ(FlyingTexts(), 2u);
    // Both texts show the full refund of 2, although the second one raised the energy by only 1,
    // from 9 to 10.
    for (const MonoEnergyText* text : scene->FindComponents<MonoEnergyText>()) {
        EXPECT_EQ(text->label->text, "+2");
    }
    ASSERT_EQ(fx->requests.size(), 2u);
    // The second request belongs to the second death, so it must carry the position of the last
    // soldier and not that of the first.
    EXPECT_EQ(fx->requests[1].particleType, EParticles::Destroy);
    EXPECT_EQ(fx->requests[1].position, (Engine::Vector3{2, 0, 10}));
    EXPECT_FLOAT_EQ(fx->requests[1].disableTime, 5.0f);
}

// The energy at the moment the last zombie dies, and whether that death loses the level.
struct LossCase {
    int energy;
    bool lost;
};

class LossThreshold : public FightManagerTest, public testing::WithParamInterface<LossCase> {};

TEST_P(LossThreshold, LastZombieLosesOnlyAtThreeEnergyOrLess) {
    // A living soldier keeps the other side's list filled, so the energy alone decides. Its cost
    // of 10 is never earned, which is why a loss reads "lost 0".
    Fighter(ECreatureType::Soldiers, {0, 0, 10}, 10);
    DummyTarget& zombie = Fighter(ECreatureType::Zombies, {0, 0, 0});
    energy->SetEnergy(GetParam().energy);
    Kill(zombie);
    EXPECT_TRUE(fight->ZombieList().empty());
    if (GetParam().lost) {
        ASSERT_TRUE(PanelShown());
        EXPECT_EQ(ResultText(), Lost);
        EXPECT_EQ(journal.back(), "ZombieDead lost 0") << "the result comes before the event";
    } else {
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(journal.back(), "ZombieDead no result");
    }
}

// The values 3 and 4 sit on the two sides of the limit, while 0 and 10 are an empty and a full
// store of energy.
INSTANTIATE_TEST_SUITE_P(Energy, LossThreshold,
                         testing::Values(LossCase{0, true}, LossCase{3, true}, LossCase{4, false},
                                         LossCase{10, false}));

TEST_F(FightManagerTest, LossPaysTheCoinsEarnedSoFar) {
    DummyTarget& soldier = Fighter(ECreatureType::Soldiers, {0, 0, 10}, 10);
    // This second soldier keeps the death of the first from emptying the list, which would win the
    // level before the zombie dies.
    Fighter(ECreatureType::Soldiers, {4, 0, 10}, 10);
    DummyTarget& zombie = Fighter(ECreatureType::Zombies, {0, 0, 0});
    Kill(soldier);
    // Set after the soldier's death, so its refund does not add to the value that the loss is
    // judged by.
    energy->SetEnergy(1);
    Kill(zombie);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(ResultText(), Lost);
    EXPECT_EQ(EarnedText(), Earned(10));
    EXPECT_EQ(Coins(), 10);
}

TEST_F(FightManagerTest, ZombiesDyingWhileOthersRemainDecideNothingEvenWithoutEnergy) {
    Fighter(ECreatureType::Soldiers, {0, 0, 10});
    DummyTarget& a = Fighter(ECreatureType::Zombies, {0, 0, 0});
    DummyTarget& b = Fighter(ECreatureType::Zombies, {1, 0, 0});
    DummyTarget& c = Fighter(ECreatureType::Zombies, {2, 0, 0});
    // With no energy the other condition for a loss is already met, so only the zombies still in
    // the list hold the verdict back until the last one dies.
    energy->SetEnergy(0);
    // The deaths come out of registration order, and the entry that remains must still be the one
    // that was not killed.
    Kill(b);
    Kill(a);
    EXPECT_FALSE(PanelShown());
    ASSERT_EQ(fight->ZombieList().size(), 1u);
    EXPECT_EQ(fight->ZombieList()[0].Get(), &c);
    Kill(c);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(ResultText(), Lost);
}

TEST_F(FightManagerTest, FallenBarricadeRaisesSoldierDeadAndPaysNothing) {
    DummyTarget& soldier = Fighter(ECreatureType::Soldiers, {0, 0, 10}, 10);
    Fighter(ECreatureType::Zombies, {0, 0, 0});
    DummyTarget& barricade = Dummy({0, 0, 5}, "Barricade");
    journal.clear();
    // At 4 a refund would show as 6, well below the maximum of 10, so an unchanged value means
    // that nothing was refunded.
    energy->SetEnergy(4);

    // The barricade was never registered, so its death is committed by hand. It shares the
    // soldiers' event but must leave both lists, the coins and the energy alone.
    fight->DeathCommit(ECreatureType::Barricade, barricade);

    EXPECT_EQ(journal, std::vector<std::string>{"SoldierDead no result"});
    ASSERT_EQ(fx->requests.size(), 1u);
    EXPECT_EQ(fx->requests[0].position, (Engine::Vector3{0, 0, 5}));
    EXPECT_EQ(fight->PassiveCoins(), 0);
    EXPECT_EQ(energy->Energy(), 4);
    EXPECT_EQ(FlyingTexts(), 0u);
    ASSERT_EQ(fight->SoldiersList().size(), 1u);
    EXPECT_EQ(fight->SoldiersList()[0].Get(), &soldier);
    EXPECT_EQ(fight->ZombieList().size(), 1u);
}

TEST_F(FightManagerTest, LossAfterAWinIsIgnoredByTheShownPanel) {
    DummyTarget& soldier = Fighter(ECreatureType::Soldiers, {0, 0, 10}, 10);
    DummyTarget& zombie = Fighter(ECreatureType::Zombies, {0, 0, 0});
    Kill(soldier);
    // Energy is emptied after the win's refund, so the zombie's death meets the condition for a
    // loss while the panel already shows the win.
    energy->SetEnergy(0);
    Kill(zombie);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(ResultText(), Won);
    EXPECT_EQ(EarnedText(), Earned(10));
    EXPECT_EQ(Coins(), 10);
}

TEST_F(FightManagerTest, DeathOfAFighterNotInItsListStillPaysAndDecides) {
    DummyTarget& stranger = Dummy({3, 0, 3}, "Stranger");
    stranger.cost = 7;
    // There is nothing to remove for this target, yet the rest of the commit still runs: the
    // effect, the cost of 7, and the check that finds the soldier list empty.
    fight->DeathCommit(ECreatureType::Soldiers, stranger);
    EXPECT_EQ(fx->requests.size(), 1u);
    EXPECT_EQ(fight->PassiveCoins(), 7);
    ASSERT_TRUE(PanelShown()) << "the empty soldier list counts as won";
    EXPECT_EQ(EarnedText(), Earned(7));
    EXPECT_EQ(Coins(), 7);
    EXPECT_EQ(journal.back(), "SoldierDead won 7");
}

TEST_F(FightManagerTest, RemovesOnlyTheFirstOccurrenceOfATargetRegisteredTwice) {
    DummyTarget& twice = Fighter(ECreatureType::Zombies, {0, 0, 0});
    fight->AddZombie(twice);
    ASSERT_EQ(fight->ZombieList().size(), 2u);
    energy->SetEnergy(0);
    // Adding does not filter duplicates, so one commit takes away one of two equal entries. The
    // other one keeps the list filled, and therefore the level is not lost even at energy 0.
    fight->DeathCommit(ECreatureType::Zombies, twice);
    EXPECT_EQ(fight->ZombieList().size(), 1u);
    EXPECT_FALSE(PanelShown());
}

TEST_F(FightManagerTest, GetEnemyIsNoneForAnEmptyOrAllDeadList) {
    EXPECT_EQ(fight->GetEnemy(ECreatureType::Zombies, {}), nullptr);
    EXPECT_EQ(fight->GetEnemy(ECreatureType::Soldiers, {}), nullptr);
    DummyTarget& a = Fighter(ECreatureType::Soldiers, {0, 0, 10});
    DummyTarget& b = Fighter(ECreatureType::Soldiers, {0, 0, 12});
    // Setting the flag directly skips the death report, so both entries stay in the list and
    // GetEnemy has to pass over them itself.
    a.dead = true;
    b.dead = true;
    EXPECT_EQ(fight->GetEnemy(ECreatureType::Soldiers, {}), nullptr) << "dead entries are skipped, not removed";
    EXPECT_EQ(fight->SoldiersList().size(), 2u);
}

// Two zombies in registration order and the point from which the nearest is sought.
struct NearestCase {
    const char* name;
    Engine::Vector3 first;
    Engine::Vector3 second;
    Engine::Vector3 from;
    int expected; // 0: first registered, 1: second
};

class NearestEnemy : public FightManagerTest, public testing::WithParamInterface<NearestCase> {};

TEST_P(NearestEnemy, NearestLivingInThreeDimensionsWithTheEarlierOnATie) {
    const NearestCase& c = GetParam();
    DummyTarget& first = Fighter(ECreatureType::Zombies, c.first);
    DummyTarget& second = Fighter(ECreatureType::Zombies, c.second);
    Fighter(ECreatureType::Soldiers, {50, 0, 50}); // the other side is not asked
    ITarget* expected = c.expected == 0 ? static_cast<ITarget*>(&first) : &second;
    EXPECT_EQ(fight->GetEnemy(ECreatureType::Zombies, c.from), expected);
}

// Height is part of the distance. In HeightCounts the first zombie has 2² + 3² = 13 against 3.5² =
// 12.25, so the second wins, though on flat ground the first would. In HeightBreaksTheTie it is 10
// against 9.
INSTANTIATE_TEST_SUITE_P(Distances, NearestEnemy,
                         testing::Values(NearestCase{"SecondNearer", {0, 0, 5}, {0, 0, 2}, {0, 0, 0}, 1},
                                         NearestCase{"FirstNearer", {1, 0, 0}, {0, 0, 3}, {0, 0, 0}, 0},
                                         NearestCase{"TieKeepsRegistrationOrder", {3, 0, 0}, {-3, 0, 0}, {0, 0, 0}, 0},
                                         NearestCase{"TieAcrossAxes", {0, 0, 4}, {4, 0, 0}, {0, 0, 0}, 0},
                                         NearestCase{"HeightCounts", {2, 3, 0}, {0, 0, 3.5f}, {0, 0, 0}, 1},
                                         NearestCase{"HeightBreaksTheTie", {3, 1, 0}, {0, 0, 3}, {0, 0, 0}, 1}),
                         [](const testing::TestParamInfo<NearestCase>& param) {
                             // GoogleTest builds the test name from this text and accepts only
                             // letters, digits and underscores, so case names must be unique and
                             // free of spaces.
                             return std::string(param.param.name);
                         });

TEST_F(FightManagerTest, GetEnemySkipsTheDeadNearestForTheLivingNext) {
    DummyTarget& near = Fighter(ECreatureType::Soldiers, {0, 0, 1});
    DummyTarget& far = Fighter(ECreatureType::Soldiers, {0, 0, 9});
    near.dead = true;
    EXPECT_EQ(fight->GetEnemy(ECreatureType::Soldiers, {}), &far);
}

TEST_F(FightManagerTest, SideOutsideTheFightersIsAnOutOfRangeErrorNamingTheParameter) {
    DummyTarget& target = Dummy({}, "Target");
    // Returns the text of an out_of_range error. Without an error the result contains none of the
    // searched names, so a missing throw fails the check, and an exception of another type leaves
    // the helper and fails the test.
    auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const std::out_of_range& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // Barricade is accepted by DeathCommit but not here, because no list of barricades exists to
    // search.
    EXPECT_NE(message([&] { fight->GetEnemy(ECreatureType::Barricade, {}); }).find("enemyType"), std::string::npos);
    EXPECT_NE(message([&] { fight->GetEnemy(static_cast<ECreatureType>(7), {}); }).find("enemyType: 7"),
              std::string::npos);
    EXPECT_NE(message([&] { fight->DeathCommit(static_cast<ECreatureType>(-1), target); }).find("creatureType: -1"),
              std::string::npos);
    EXPECT_EQ(fx->requests.size(), 1u) << "the effect of a bad commit is requested before the error";
    EXPECT_TRUE(journal.empty());
}

TEST_F(FightManagerTest, AddZombieRaisesOnceAndAddSoldierNever) {
    Fighter(ECreatureType::Soldiers, {0, 0, 10});
    EXPECT_TRUE(journal.empty());
    Fighter(ECreatureType::Zombies, {0, 0, 0});
    Fighter(ECreatureType::Zombies, {1, 0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"ZombieCreated", "ZombieCreated"}));
}

TEST_F(FightManagerTest, NewZombieCanBeFoundFromInsideOnZombieCreated) {
    ITarget* seen = nullptr;
    // The query runs while the event is being raised, so it finds the zombie only if the list
    // entry is made before the event.
    fight->OnZombieCreated().Add([&] { seen = fight->GetEnemy(ECreatureType::Zombies, {}); });
    DummyTarget& zombie = Fighter(ECreatureType::Zombies, {0, 0, 0});
    EXPECT_EQ(seen, &zombie);
}

TEST_F(FightManagerTest, ClearFightersKillsEveryoneSilentlyAndForgetsThem) {
    DummyTarget& soldier = Fighter(ECreatureType::Soldiers, {0, 0, 10}, 10, 50);
    DummyTarget& paid = Fighter(ECreatureType::Soldiers, {2, 0, 10}, 10);
    DummyTarget& zombie = Fighter(ECreatureType::Zombies, {0, 0, 0}, 0, 5);
    DummyTarget& alreadyDead = Fighter(ECreatureType::Zombies, {1, 0, 0});
    alreadyDead.dead = true;
    // This death puts 10 coins in the sum, so the reset to 0 can be seen. The other soldier stays
    // alive, which keeps the level undecided.
    Kill(paid);
    ASSERT_EQ(fight->PassiveCoins(), 10);
    // The records are emptied here, so whatever they hold afterwards comes from ClearFighters
    // alone.
    journal.clear();
    fx->requests.clear();
    deathCallbacks.clear();
    // At energy 0 an emptied zombie list would normally lose the level, so a hidden panel shows
    // that no verdict was made.
    energy->SetEnergy(0);

    fight->ClearFighters();

    // Each living fighter takes exactly one hit of the largest int, which no health value can
    // outlast.
    EXPECT_EQ(soldier.hits, std::vector<int>{std::numeric_limits<int>::max()});
    EXPECT_EQ(zombie.hits, std::vector<int>{std::numeric_limits<int>::max()});
    EXPECT_TRUE(soldier.dead);
    EXPECT_TRUE(zombie.dead);
    // Two entries for three registered fighters: the zombie that was already dead does not die a
    // second time.
    EXPECT_EQ(deathCallbacks, (std::vector<ECreatureType>{ECreatureType::Soldiers, ECreatureType::Zombies}))
        << "soldiers first, through their ordinary death path";
    EXPECT_TRUE(fight->ZombieList().empty());
    EXPECT_TRUE(fight->SoldiersList().empty());
    EXPECT_EQ(fight->PassiveCoins(), 0);
    EXPECT_TRUE(journal.empty()) << "no re-targeting event";
    EXPECT_TRUE(fx->requests.empty()) << "no destruction effect";
    EXPECT_EQ(energy->Energy(), 0) << "no refund";
    EXPECT_FALSE(PanelShown()) << "neither the last soldier nor the last zombie decides the level";

    // Deaths after the clearing count again.
    DummyTarget& next = Fighter(ECreatureType::Soldiers, {0, 0, 10}, 4);
    // The sum is 4 and not 14, so the 10 coins from before the clearing are gone.
    Kill(next);
    EXPECT_EQ(fight->PassiveCoins(), 4);
    EXPECT_EQ(fx->requests.size(), 1u);
}

TEST_F(FightManagerTest, ClearFightersWithEmptyListsOnlyResetsTheCoins) {
    DummyTarget& soldier = Fighter(ECreatureType::Soldiers, {0, 0, 10}, 6);
    Fighter(ECreatureType::Soldiers, {1, 0, 10}, 6);
    Kill(soldier);
    // The first call kills the remaining soldier and empties the list, so the second call below
    // meets no fighters at all.
    fight->ClearFighters();
    journal.clear();
    fx->requests.clear();
    fight->ClearFighters();
    EXPECT_EQ(fight->PassiveCoins(), 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(fx->requests.empty());
}

} // namespace
