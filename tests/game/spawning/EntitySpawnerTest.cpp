/*
 * Checks what the spawner does with a spawn request: it looks at the selected type, the energy and
 * whether the point is free, and only then spends the cost and takes a zombie from that type's
 * pool. The outcome is read from the energy, the fight's lists and the pools' counts, which have
 * to agree. Costs and the layer mask are set before the first Spawner() call, since that is where
 * the spawner learns costs and refuses an empty mask. Upgrade levels are read at each spawn, so a
 * test may change them in between.
 */
#include "SpawningFixture.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

class EntitySpawnerTest : public SpawningFixture {
protected:
    // Melee 2, range 3, mutant 4.
    void LoadWithCosts() {
        // The scene is loaded before the costs are set, and both come before the first Spawner()
        // call. The three costs differ, so the energy spent tells which kind was spawned.
        Load();
        SetCost<MonoMeleeZombie>(2);
        SetCost<MonoRangeZombie>(3);
        SetCost<MonoMutantZombie>(4);
    }
    // Counts the registered zombies; a dead one has already left the list.
    std::size_t Zombies() const { return fight->ZombieList().size(); }
};

TEST_F(EntitySpawnerTest, LearnsEachKindsCostAndGivesTheInstancesBack) {
    LoadWithCosts();
    EntitySpawner& spawner = Spawner();
    EXPECT_EQ(spawner.Cost(EZombieType::Melee), 2);
    EXPECT_EQ(spawner.Cost(EZombieType::Range), 3);
    EXPECT_EQ(spawner.Cost(EZombieType::Mutant), 4);
    // The spawner reads a cost from an instance of the kind. That instance must be back in its
    // pool afterwards and must not have been registered as a zombie.
    EXPECT_EQ(Pool<MonoMeleeZombie>().CountActive(), 0u);
    EXPECT_EQ(Pool<MonoRangeZombie>().CountActive(), 0u);
    EXPECT_EQ(Pool<MonoMutantZombie>().CountActive(), 0u);
    EXPECT_EQ(Zombies(), 0u);
    EXPECT_EQ(spawner.ZombieType(), EZombieType::Melee);
}

// Energy before one melee spawn, whether a zombie appears, and the energy left.
struct BudgetCase {
    int energy;
    bool spawns;
    int energyAfter;
};

class EntitySpawnerBudgetTest : public EntitySpawnerTest, public testing::WithParamInterface<BudgetCase> {};

TEST_P(EntitySpawnerBudgetTest, SpendsTheCostOnlyWhenTheBudgetCoversIt) {
    const BudgetCase& c = GetParam();
    LoadWithCosts();
    energy->SetEnergy(c.energy);
    Spawner().Spawn({0.0f, 0.0f, 2.0f});
    // Having exactly the cost is enough: 2 - 2 leaves 0. With 1 nothing is spent, so the energy
    // never drops below zero.
    EXPECT_EQ(energy->Energy(), c.energyAfter);
    EXPECT_EQ(Zombies(), c.spawns ? 1u : 0u);
    EXPECT_EQ(Pool<MonoMeleeZombie>().CountActive(), c.spawns ? 1u : 0u);
}

// Melee costs 2.
INSTANTIATE_TEST_SUITE_P(Budgets, EntitySpawnerBudgetTest,
                         testing::Values(BudgetCase{2, true, 0}, BudgetCase{1, false, 1}, BudgetCase{0, false, 0},
                                         BudgetCase{10, true, 8}));

TEST_F(EntitySpawnerTest, PlacesTheZombieAliveAtThePointAndRaisesCreation) {
    LoadWithCosts();
    int created = 0;
    fight->OnZombieCreated().Add([&created] { ++created; });
    Spawner().Spawn({1.5f, 0.0f, 2.0f});
    ASSERT_EQ(Zombies(), 1u);
    // The list holds targets by their interface, so the cast both gives access to the zombie and
    // proves that it is of the melee kind.
    auto* zombie = dynamic_cast<MonoMeleeZombie*>(fight->ZombieList()[0].Get());
    ASSERT_NE(zombie, nullptr);
    EXPECT_TRUE(zombie->Object().ActiveSelf());
    EXPECT_FALSE(zombie->IsDead());
    const Engine::Vector3 at = zombie->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 1.5f);
    EXPECT_FLOAT_EQ(at.z, 2.0f);
    EXPECT_EQ(created, 1);
}

TEST_F(EntitySpawnerTest, AnOccupiedPointSpendsNothingWhateverTheEnergy) {
    LoadWithCosts();
    Spawner().Spawn({0.0f, 0.0f, 2.0f});
    ASSERT_EQ(Zombies(), 1u);
    ASSERT_EQ(energy->Energy(), MaxEnergy - 2);
    // Within the radius of the zombie's collider.
    Spawner().Spawn({0.0f, 0.0f, 3.2f});
    // The point is 1.2 from the zombie's centre, more than the radius of 1. It counts as occupied
    // because the collider's surface reaches into the radius.
    EXPECT_EQ(Zombies(), 1u);
    EXPECT_EQ(energy->Energy(), MaxEnergy - 2);
    EXPECT_EQ(Pool<MonoMeleeZombie>().CountActive(), 1u);
    // Farther away than the radius: a second zombie and a second spend.
    Spawner().Spawn({0.0f, 0.0f, 5.0f});
    EXPECT_EQ(Zombies(), 2u);
    // The refused attempt cost nothing, so two spawns at 2 each make 4.
    EXPECT_EQ(energy->Energy(), MaxEnergy - 4);
}

class EntitySpawnerObstacleTest : public EntitySpawnerTest, public testing::WithParamInterface<int> {};

TEST_P(EntitySpawnerObstacleTest, OnlyCollidersOnTheMasksLayersOccupyAPoint) {
    const int obstacleLayer = GetParam();
    // The rock blocks the point only when its layer is one of the two in the mask; on another
    // layer the spawner ignores it.
    const bool spawns = obstacleLayer != UnitLayer && obstacleLayer != ExtraLayer;
    spawnerDto.LayerMask = Engine::LayerMask::Of(UnitLayer) | Engine::LayerMask::Of(ExtraLayer);
    Load([obstacleLayer](Engine::Scene& s) {
        Engine::SceneObject& rock = s.CreateObject("Rock");
        rock.GetTransform().SetPosition({4.0f, 0.0f, 4.0f});
        rock.AddComponent<Engine::SphereCollider>().radius = 0.5f;
        rock.SetLayer(obstacleLayer);
    });
    // 1 unit from the rock's centre, 0.5 from its surface: within the radius of 1.
    Spawner().Spawn({4.0f, 0.0f, 5.0f});
    EXPECT_EQ(Zombies(), spawns ? 1u : 0u);
    // Costs are not set in this test, so a melee zombie has its preset cost of 3 and not the 2 of
    // LoadWithCosts.
    EXPECT_EQ(energy->Energy(), spawns ? MaxEnergy - 3 : MaxEnergy);
}

INSTANTIATE_TEST_SUITE_P(Layers, EntitySpawnerObstacleTest, testing::Values(1, 5, 0, 4));

struct TypeCase {
    EZombieType type;
    int cost;
};

class EntitySpawnerTypeTest : public EntitySpawnerTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(EntitySpawnerTypeTest, TheSelectedTypeChoosesCostPoolAndUpgradeLevel) {
    const TypeCase& c = GetParam();
    LoadWithCosts();
    // The levels are indexed by the type's numeric value. They differ from each other, so taking
    // another type's level would show the wrong model.
    upgrades.levels = {1, 2, 3};
    Spawner().ChangeZombieType(c.type);
    Spawner().Spawn({0.0f, 0.0f, 2.0f});
    EXPECT_EQ(energy->Energy(), MaxEnergy - c.cost);
    EXPECT_EQ(Pool<MonoMeleeZombie>().CountActive(), c.type == EZombieType::Melee ? 1u : 0u);
    EXPECT_EQ(Pool<MonoRangeZombie>().CountActive(), c.type == EZombieType::Range ? 1u : 0u);
    EXPECT_EQ(Pool<MonoMutantZombie>().CountActive(), c.type == EZombieType::Mutant ? 1u : 0u);
    ASSERT_EQ(Zombies(), 1u);
    auto* zombie = dynamic_cast<MonoEntity*>(fight->ZombieList()[0].Get());
    const int level = upgrades.levels[static_cast<std::size_t>(c.type)];
    EXPECT_TRUE(Model(*zombie, level).ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Types, EntitySpawnerTypeTest,
                         testing::Values(TypeCase{EZombieType::Melee, 2}, TypeCase{EZombieType::Range, 3},
                                         TypeCase{EZombieType::Mutant, 4}));

TEST_F(EntitySpawnerTest, AValueOutsideTheTypesSpawnsNothing) {
    LoadWithCosts();
    // The selection itself takes the value without an error. Spawn then does nothing, while Cost
    // throws std::out_of_range for the same value.
    Spawner().ChangeZombieType(static_cast<EZombieType>(7));
    Spawner().Spawn({0.0f, 0.0f, 2.0f});
    EXPECT_EQ(Zombies(), 0u);
    EXPECT_EQ(energy->Energy(), MaxEnergy);
    EXPECT_NE(ErrorText<std::out_of_range>([this] { Spawner().Cost(static_cast<EZombieType>(7)); }).find("zombieType"),
              std::string::npos);
}

TEST_F(EntitySpawnerTest, AZombieKeepsTheLevelItWasSpawnedAt) {
    LoadWithCosts();
    upgrades.levels = {2, 1, 1};
    Spawner().Spawn({0.0f, 0.0f, 2.0f});
    // The level is read when a zombie is spawned, so this change affects only the second one. Its
    // point is 4 units from the first zombie, clear of the radius.
    upgrades.levels = {3, 1, 1};
    Spawner().Spawn({0.0f, 0.0f, 6.0f});
    ASSERT_EQ(Zombies(), 2u);
    auto* first = dynamic_cast<MonoEntity*>(fight->ZombieList()[0].Get());
    auto* second = dynamic_cast<MonoEntity*>(fight->ZombieList()[1].Get());
    EXPECT_TRUE(Model(*first, 2).ActiveSelf());
    EXPECT_FALSE(Model(*first, 3).ActiveSelf());
    EXPECT_TRUE(Model(*second, 3).ActiveSelf());
}

// A raw mask and the layer expected from it. The value 40 is 8 + 32, so bits 3 and 5 are set and 5
// is the higher. The value 1 gives layer 0, which is a valid layer and differs from an empty mask.
struct MaskCase {
    std::uint32_t bits;
    int layer;
};

class EntitySpawnerMaskTest : public EntitySpawnerTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(EntitySpawnerMaskTest, PutsCreaturesOnTheHighestLayerOfTheMask) {
    const MaskCase& c = GetParam();
    spawnerDto.LayerMask = Engine::LayerMask{c.bits};
    Load();
    EXPECT_EQ(Spawner().SpawnLayer(), c.layer);
    Spawner().Spawn({0.0f, 0.0f, 2.0f});
    ASSERT_EQ(Zombies(), 1u);
    auto* zombie = dynamic_cast<MonoEntity*>(fight->ZombieList()[0].Get());
    EXPECT_EQ(zombie->Object().Layer(), c.layer);
}

// Layers 3 and 5 (40) give 5, whatever layer Initialize chose.
INSTANTIATE_TEST_SUITE_P(Masks, EntitySpawnerMaskTest,
                         testing::Values(MaskCase{2u, 1}, MaskCase{1u, 0}, MaskCase{40u, 5}, MaskCase{0x80000000u, 31},
                                         MaskCase{0xFFFFFFFFu, 31}));

TEST_F(EntitySpawnerTest, AMaskWithoutALayerIsRefused) {
    spawnerDto.LayerMask = Engine::LayerMask{};
    // Loading accepts the empty mask; the error comes from the Spawner() call that builds the
    // spawner, and from Validate on the record itself.
    Load();
    EXPECT_NE(ErrorText<std::invalid_argument>([this] { Spawner(); }).find("LayerMask"), std::string::npos);
    EXPECT_NE(ErrorText<std::invalid_argument>([this] { spawnerDto.Validate(); }).find("LayerMask"),
              std::string::npos);
    // Layer 0 still sets one bit in the mask, so the record is valid.
    spawnerDto.LayerMask = Engine::LayerMask::Of(0);
    EXPECT_EQ(ErrorText<std::invalid_argument>([this] { spawnerDto.Validate(); }), "no error");
}

TEST_F(EntitySpawnerTest, ADeadZombieIsBackInItsPoolBeforeTheRegistryHearsOfIt) {
    LoadWithCosts();
    Spawner().Spawn({0.0f, 0.0f, 2.0f});
    ASSERT_EQ(Zombies(), 1u);
    auto* zombie = dynamic_cast<MonoMeleeZombie*>(fight->ZombieList()[0].Get());
    Engine::ObjectPool<MonoMeleeZombie>& pool = Pool<MonoMeleeZombie>();
    bool heard = false;
    // The starting values are the failing ones, so the checks below pass only if the handler
    // really saw the zombie inactive and back in the pool.
    bool activeWhenHeard = true;
    std::size_t freeWhenHeard = 0;
    fight->OnZombieDead().Add([&] {
        heard = true;
        activeWhenHeard = zombie->Object().ActiveSelf();
        freeWhenHeard = pool.CountInactive();
    });
    const std::size_t freeBefore = pool.CountInactive();
    // The kill runs its whole course inside this call: return to the pool, then the event, with no
    // frame in between. A handler may therefore spawn at once and find the instance free.
    zombie->Attack(FightManager::InstantKill);
    ASSERT_TRUE(heard);
    EXPECT_FALSE(activeWhenHeard);
    EXPECT_EQ(freeWhenHeard, freeBefore + 1);
    EXPECT_EQ(Zombies(), 0u);
    // The instance is reused by the next spawn.
    Spawner().Spawn({0.0f, 0.0f, 2.0f});
    ASSERT_EQ(Zombies(), 1u);
    // The list stores ITarget pointers, so the zombie is converted to that type before the
    // addresses are compared.
    EXPECT_EQ(fight->ZombieList()[0].Get(), static_cast<ITarget*>(zombie));
    // The same instance died above, so spawning has to bring it back to life.
    EXPECT_FALSE(zombie->IsDead());
}

TEST_F(EntitySpawnerTest, ASoldierIsRegisteredAsASoldierWithoutRaisingCreation) {
    LoadWithCosts();
    int created = 0;
    fight->OnZombieCreated().Add([&created] { ++created; });
    Engine::ObjectPool<MonoRangeSoldier>& pool = Pool<MonoRangeSoldier>();
    MonoRangeSoldier& soldier = pool.Spawn();
    // Skips Spawn with its cost and point checks: the caller has taken the instance from the pool
    // itself. The pool is passed along so that death can return the soldier to it, and the last
    // argument is the upgrade level.
    Spawner().PerformInitializeInstance(soldier, {2.0f, 0.0f, 10.0f}, pool, ECreatureType::Soldiers, 2);
    ASSERT_EQ(fight->SoldiersList().size(), 1u);
    EXPECT_EQ(fight->SoldiersList()[0].Get(), static_cast<ITarget*>(&soldier));
    EXPECT_EQ(Zombies(), 0u);
    EXPECT_EQ(created, 0);
    // Energy is spent in Spawn and not in the initialization, so a soldier costs nothing.
    EXPECT_EQ(energy->Energy(), MaxEnergy);
    EXPECT_TRUE(Model(soldier, 2).ActiveSelf());
    EXPECT_EQ(soldier.Object().Layer(), UnitLayer);
    // Its death hands it back to the pool it came from.
    const std::size_t freeBefore = pool.CountInactive();
    soldier.Attack(FightManager::InstantKill);
    EXPECT_FALSE(soldier.Object().ActiveSelf());
    EXPECT_EQ(pool.CountInactive(), freeBefore + 1);
}

} // namespace
