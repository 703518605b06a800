/*
 * Checks how a barricade loses health and falls, shakes when hit, draws zombies to itself and
 * shelters soldiers. Each test first calls LoadWithBarricade, which sets the barricade pointer and
 * starts counting the events that its fall raises. Hits are given directly through Attack or by a
 * zombie's bites. Contacts come either from a direct call of OnContactBegin or from bodies that
 * meet while the scene runs.
 */
#include "CombatFixture.h"

#include <string>
#include <vector>

namespace {

// Depth is the z axis. Zombies start at 0 and soldiers stand beyond the barricade, and the test
// positions are chosen around this value.
constexpr float BarricadeDepth = 5.0f;

class MonoBarricadeTest : public CombatFixture {
protected:
    // Called by each test and not from a SetUp, because health and blocking differ between them.
    // With blocks set to false, creatures can walk into the barricade or stand in contact with it.
    void LoadWithBarricade(float health, bool blocks = true) {
        LoadBattlefield(
            [this, health, blocks](Engine::Scene& s) { barricade = &AddBarricade(s, BarricadeDepth, health, blocks); });
        fight->OnSoldierDead().Add([this] { ++soldierDeadEvents; });
    }
    // Reads the scale of the child object, since that is the part a hit shakes.
    Engine::Vector3 VisualScale() const { return barricade->child->GetTransform().LocalScale(); }
    static Engine::Collider& ColliderOf(const MonoEntity& creature) {
        return *creature.Object().GetComponent<Engine::Collider>();
    }

    MonoBarricade* barricade = nullptr;
    int soldierDeadEvents = 0;
};

// The hits are applied in order, and health is what remains after the last one, which may be
// negative.
struct HitsCase {
    const char* name;
    std::vector<int> hits;
    float health;
    bool stands;
};

class BarricadeHealth : public MonoBarricadeTest, public testing::WithParamInterface<HitsCase> {};

TEST_P(BarricadeHealth, FallsOnlyBelowZero) {
    LoadWithBarricade(10.0f);
    Frames(1);
    for (const int hit : GetParam().hits) {
        barricade->Attack(hit);
    }
    EXPECT_FLOAT_EQ(barricade->health, GetParam().health);
    EXPECT_EQ(barricade->IsDead(), !GetParam().stands);
    EXPECT_EQ(barricade->Object().ActiveSelf(), GetParam().stands);
    EXPECT_EQ(soldierDeadEvents, GetParam().stands ? 0 : 1);
    EXPECT_EQ(fx->requests.size(), GetParam().stands ? 0u : 1u);
}

// From 10 health, one hit of 10 leaves 0 and the barricade stands. A further hit of 1 brings it to
// -1 and it falls, just as a single hit of 11 does.
INSTANTIATE_TEST_SUITE_P(Hits, BarricadeHealth,
                         testing::Values(HitsCase{"ExactlyZeroStands", {10}, 0.0f, true},
                                         HitsCase{"ThenOneMoreFells", {10, 1}, -1.0f, false},
                                         HitsCase{"OverkillFells", {11}, -1.0f, false},
                                         HitsCase{"SmallHitsStand", {3, 3, 3}, 1.0f, true}),
                         [](const testing::TestParamInfo<HitsCase>& param) { return std::string(param.param.name); });

TEST_F(MonoBarricadeTest, FallenBarricadeIgnoresFurtherHitsAndPaysNothing) {
    LoadWithBarricade(1.0f);
    // A registered soldier lets the test see that the fall leaves the soldier list as it was.
    Soldier({0, 0, 10});
    barricade->Attack(5);
    ASSERT_TRUE(barricade->IsDead());
    ASSERT_EQ(fx->requests.size(), 1u);
    EXPECT_EQ(fx->requests[0].particleType, EParticles::Destroy);
    EXPECT_EQ(fx->requests[0].position, (Engine::Vector3{0, 0, BarricadeDepth}));
    barricade->Attack(5);
    // The first hit took the health from 1 to -4. A second one that counted would have left -9.
    EXPECT_FLOAT_EQ(barricade->health, -4.0f);
    EXPECT_EQ(soldierDeadEvents, 1);
    EXPECT_EQ(fx->requests.size(), 1u);
    EXPECT_EQ(fight->PassiveCoins(), 0);
    EXPECT_EQ(energy->Energy(), MaxEnergy);
    EXPECT_EQ(fight->SoldiersList().size(), 1u);
    EXPECT_FALSE(PanelShown());
}

TEST_F(MonoBarricadeTest, EveryHitShakesTheVisualPartAndLeavesItAtItsScale) {
    LoadWithBarricade(100.0f);
    Frames(1);
    const Engine::Vector3 rest = VisualScale();
    barricade->Attack(1);
    // Three frames after the hit the shake is still under way, and a quarter of a second later it
    // must have ended exactly at the old scale.
    Frames(3);
    EXPECT_NE(VisualScale(), rest) << "shaking";
    Seconds(0.25f);
    EXPECT_EQ(VisualScale(), rest);

    // Faster than a shake lasts.
    bool moved = false;
    for (int i = 0; i < 4; ++i) {
        // A new hit arrives every 0.05 seconds, before the last shake is over. If a shake took the
        // half-shaken scale as its resting one, the final comparison with the first scale would
        // fail.
        barricade->Attack(1);
        Seconds(0.05f);
        // One differing sample is enough, as a shake may pass through the resting scale just when
        // it is looked at.
        moved = moved || VisualScale() != rest;
    }
    EXPECT_TRUE(moved);
    Seconds(0.3f);
    EXPECT_EQ(VisualScale(), rest);
}

// The zombie stands at depth 0, so soldierDepth is also its distance to the target, to be compared
// with 5 for the barricade.
struct BumpCase {
    const char* name;
    float soldierDepth;
    bool targetDead;
    bool turns;
};

class ZombieBumps : public MonoBarricadeTest, public testing::WithParamInterface<BumpCase> {};

TEST_P(ZombieBumps, TurnsOnTheBarricadeUnlessItsLivingTargetIsNearer) {
    LoadWithBarricade(50.0f);
    MonoMeleeZombie& zombie = Zombie({0, 0, 0});
    // Without speed the zombie stays where it is, and the distances remain those of the case.
    Agent(zombie).speed = 0.0f;
    DummyTarget& target = Dummy({0, 0, GetParam().soldierDepth}, "Target");
    target.Initialize({}, 1);
    zombie.PerformReagre(target);
    ASSERT_EQ(zombie.GetTarget(), &target);
    // Marked dead only after the zombie has taken it as its target, which gives the case of a
    // target that dies before the bump.
    target.dead = GetParam().targetDead;

    // The contact is reported by hand, so the outcome does not depend on the bodies really
    // touching.
    barricade->OnContactBegin(ColliderOf(zombie));

    // The cast is needed because the two branches are pointers to different classes, which share
    // only the ITarget interface here.
    EXPECT_EQ(zombie.GetTarget(), GetParam().turns ? static_cast<ITarget*>(barricade) : &target);
}

// A target at 3 is nearer than the barricade at 5 and is kept unless it is dead. At exactly 5 it
// is not nearer, so the zombie turns.
INSTANTIATE_TEST_SUITE_P(Targets, ZombieBumps,
                         testing::Values(BumpCase{"NearerTargetKept", 3.0f, false, false},
                                         BumpCase{"FartherTargetLeft", 8.0f, false, true},
                                         BumpCase{"DeadTargetLeft", 3.0f, true, true},
                                         BumpCase{"AsNearTurns", BarricadeDepth, false, true}),
                         [](const testing::TestParamInfo<BumpCase>& param) { return std::string(param.param.name); });

TEST_F(MonoBarricadeTest, ZombieWalkingIntoItFellsItThenTakesTheNearestSoldierAtOnce) {
    LoadWithBarricade(25.0f, false); // no obstacle: the zombie walks straight into it
    MonoMeleeSoldier& soldier = Soldier({0, 0, 14});
    // The soldier is held at depth 14, so the zombie has to come through the barricade to reach
    // it.
    Agent(soldier).speed = 0.0f;
    MonoMeleeZombie& zombie = Zombie({0, 0, 0});
    ASSERT_EQ(zombie.GetTarget(), &soldier);
    Seconds(2.0f);
    ASSERT_EQ(zombie.GetTarget(), barricade) << "bumped into it on the way";
    EXPECT_LT(barricade->health, 25.0f);

    Seconds(3.0f);
    // Two bites leave 25 - 20 = 5, and the third brings it to -5, below zero, so the barricade
    // falls.
    ASSERT_TRUE(barricade->IsDead()) << "three bites of 10";
    EXPECT_FALSE(barricade->Object().ActiveSelf());
    EXPECT_EQ(soldierDeadEvents, 1);
    EXPECT_EQ(zombie.GetTarget(), &soldier);
}

struct ShelterCase {
    const char* name;
    Engine::Vector3 offset; // from the barricade's centre
    bool shelters;
};

class SoldierPresses : public MonoBarricadeTest, public testing::WithParamInterface<ShelterCase> {};

TEST_P(SoldierPresses, OnlyMoreThanOneUnitBeyondItInDepthAfterOneAndAHalfSeconds) {
    LoadWithBarricade(50.0f, false);
    MonoMeleeSoldier& soldier = Soldier(Engine::Vector3{0, 0, BarricadeDepth} + GetParam().offset);
    Seconds(1.4f);
    EXPECT_FALSE(soldier.InBarricade());
    // The two looks at 1.4 and 1.6 seconds enclose the moment at 1.5 seconds when shelter is
    // taken.
    Seconds(0.2f);
    EXPECT_EQ(soldier.InBarricade(), GetParam().shelters);
    if (GetParam().shelters) {
        EXPECT_FLOAT_EQ(Agent(soldier).speed, 0.0f);
        // A sheltered soldier stands still, and its stopping distance is twice the 1.2 that the
        // next test finds after the shelter is left.
        EXPECT_FLOAT_EQ(Agent(soldier).stoppingDistance, 2.4f);
    }
}

// Only depth beyond the barricade counts, and it must be more than 1. An offset of -1.01 is just
// as far but on the zombies' side, and 3.3 to the side does not make up for a depth of 0.8.
INSTANTIATE_TEST_SUITE_P(Places, SoldierPresses,
                         testing::Values(ShelterCase{"ExactlyOneBeyond", {0, 0, 1.0f}, false},
                                         ShelterCase{"JustMoreThanOneBeyond", {0, 0, 1.01f}, true},
                                         ShelterCase{"FromTheNearSide", {0, 0, -1.01f}, false},
                                         ShelterCase{"BesideIt", {3.3f, 0, 0.8f}, false}),
                         [](const testing::TestParamInfo<ShelterCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(MonoBarricadeTest, ContactEndingLeavesTheShelterWithBaseStats) {
    LoadWithBarricade(50.0f, false);
    MonoMeleeSoldier& soldier = Soldier({0, 0, BarricadeDepth + 1.2f}, 3);
    Seconds(1.6f);
    ASSERT_TRUE(soldier.InBarricade());
    // Moving from 1.2 to 4 units beyond the barricade breaks the contact, and the frames that
    // follow let the scene notice it.
    soldier.GetTransform().SetPosition({0, 0, BarricadeDepth + 4.0f});
    Frames(2);
    EXPECT_FALSE(soldier.InBarricade());
    EXPECT_FLOAT_EQ(Agent(soldier).speed, 2.0f);
    EXPECT_FLOAT_EQ(Agent(soldier).stoppingDistance, 1.2f);
}

TEST_F(MonoBarricadeTest, ContactsOfBodiesWithoutCreaturesAreIgnored) {
    LoadWithBarricade(50.0f, false);
    Engine::SceneObject& crate = scene->CreateObject("Crate");
    // The crate stands where a soldier would be given shelter, with a body and a collider but no
    // creature, so a contact handler that expected one would fail here.
    crate.GetTransform().SetPosition({0, 0, BarricadeDepth + 1.5f});
    crate.AddComponent<Engine::PhysicsBody>();
    crate.AddComponent<Engine::SphereCollider>();
    EXPECT_NO_THROW(Seconds(0.5f));
    EXPECT_FALSE(barricade->IsDead());
}

} // namespace
