/*
 * Covers the behaviour creatures share, from spawning with level-scaled stats through picking,
 * chasing and hitting a target to dying and going back to the pool. Most tests spawn a soldier,
 * offer it a hand-made target with PerformReagre and advance frames. An accepted offer becomes the
 * current target at once, and the attack target once steering is on and it stands within reach;
 * from there a loop plays one attack cycle per cooldown and the clip's event deals the blow. Those
 * stages need frames to pass between them, so the counts in the Frames and Seconds calls matter.
 */
#include "CombatFixture.h"

#include "engine/platform/LogLevel.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// What every creature does, shown on melee soldiers: they choose no target of their own until a
// zombie is registered, so the tests offer targets by hand.
class MonoEntityTest : public CombatFixture {
protected:
    void SetUp() override { LoadBattlefield(); }

    // A standing target with plenty of health that nobody registered.
    DummyTarget& Post(Engine::Vector3 position, const std::string& name = "Post") {
        DummyTarget& post = Dummy(position, name);
        post.health = 1000;
        post.Initialize({}, 1);
        return post;
    }
    int Hits(const DummyTarget& target) const { return static_cast<int>(target.hits.size()); }
};

// Expected values are the level 1 numbers times the level: at level 3, health is 20 * 3 = 60,
// damage 5 * 3 = 15 and speed 2 * 3 = 6.
struct LevelCase {
    int level;
    int health;
    int damage;
    float speed;
};

class LevelScaling : public MonoEntityTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(LevelScaling, HealthDamageAndSpeedGrowWithTheLevelRangeAndCooldownDoNot) {
    const LevelCase& c = GetParam();
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10}, c.level);
    EXPECT_FALSE(soldier.IsDead());
    EXPECT_EQ(soldier.GetHealth(), c.health);
    EXPECT_EQ(soldier.GetDamage(), c.damage);
    ASSERT_NE(soldier.GetAbility(), nullptr);
    EXPECT_EQ(soldier.GetAbility()->GetDamage(), c.damage);
    EXPECT_FLOAT_EQ(Agent(soldier).speed, c.speed);
    EXPECT_FLOAT_EQ(Agent(soldier).stoppingDistance, 1.2f);
    EXPECT_FALSE(Agent(soldier).IsStopped());
    EXPECT_FLOAT_EQ(soldier.GetCooldown(), 1.0f);
    EXPECT_EQ(soldier.Object().Layer(), fixture.app.Layers().NameToLayer("Unit"));
    for (int model = 1; model <= ModelLevels; ++model) {
        EXPECT_EQ(Model(soldier, model).ActiveSelf(), model == c.level) << "model of level " << model;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScaling,
                         testing::Values(LevelCase{1, 20, 5, 2.0f}, LevelCase{2, 40, 10, 4.0f},
                                         LevelCase{3, 60, 15, 6.0f}));

TEST_F(MonoEntityTest, ReusedInstanceShowsOnlyTheNewLevelsModel) {
    // Up one level, down two (a later battlefield may field weaker soldiers), up two.
    MonoMeleeSoldier* previous = nullptr;
    for (const int level : {2, 3, 1, 3}) {
        MonoMeleeSoldier& soldier = Soldier({0, 0, 10}, level);
        if (previous != nullptr) {
            // A fresh instance would have no model left over from an earlier level, so the test
            // proves something only if the pool reuses this one.
            ASSERT_EQ(&soldier, previous) << "the pool hands the same instance out again";
        }
        for (int model = 1; model <= ModelLevels; ++model) {
            EXPECT_EQ(Model(soldier, model).ActiveSelf(), model == level) << "level " << level << ", model " << model;
        }
        EXPECT_EQ(soldier.Level(), level);
        EXPECT_EQ(soldier.GetHealth(), 20 * level);
        // Far more than the highest health used here, 60, so the soldier dies and goes back to the
        // pool for the next round.
        soldier.Attack(1000);
        ASSERT_TRUE(soldier.IsDead());
        previous = &soldier;
    }
}

TEST_F(MonoEntityTest, LevelOutsideTheChildModelsIsRejectedBeforeAnythingChanges) {
    for (const int level : {0, -1, ModelLevels + 1}) {
        MonoMeleeSoldier& soldier = Pool<MonoMeleeSoldier>().Spawn();
        soldier.Object().SetActive(true);
        const std::string message = ErrorText<std::out_of_range>([&] { soldier.Initialize({}, level); });
        EXPECT_NE(message.find("level: " + std::to_string(level)), std::string::npos) << message;
        EXPECT_NE(message.find("child models per level"), std::string::npos) << message;
        EXPECT_TRUE(soldier.IsDead()) << "level " << level;
        for (int model = 1; model <= ModelLevels; ++model) {
            EXPECT_FALSE(Model(soldier, model).ActiveSelf());
        }
        // A rejected creature never goes through a death, so the test hands it back itself.
        soldier.Object().SetActive(false);
        Pool<MonoMeleeSoldier>().Despawn(soldier);
    }
}

TEST_F(MonoEntityTest, TemplateIsCheckedAgainstTheHighestLevelItCanBeGiven) {
    const MonoMeleeSoldier& instance = Pool<MonoMeleeSoldier>().Spawn();
    // The check takes a level and works on an instance that was never initialised. It raises
    // invalid_argument with the object's path, where Initialize raises out_of_range with the
    // level.
    EXPECT_NO_THROW(instance.RequireLevelModels(ModelLevels));
    const std::string message = ErrorText<std::invalid_argument>([&] { instance.RequireLevelModels(ModelLevels + 1); });
    EXPECT_NE(message.find("child models per level"), std::string::npos) << message;
    EXPECT_NE(message.find(instance.Object().Path()), std::string::npos) << message;
}

TEST_F(MonoEntityTest, MissingStatsOrAgentOrNegativeStatNamesTheField) {
    MonoMeleeSoldier& soldier = Pool<MonoMeleeSoldier>().Spawn();
    soldier.Object().SetActive(true);
    // The -1 is the base range, the only negative value, so the message must name that field.
    soldier.entityStats = CombatData::Stats(10, 5, 20, 2.0f, -1.0f, 1.0f);
    EXPECT_NE(ErrorText<std::invalid_argument>([&] { soldier.Initialize({}, 1); }).find("entityStats.BaseRange"),
              std::string::npos);
    soldier.entityStats = nullptr;
    EXPECT_NE(ErrorText<std::invalid_argument>([&] { soldier.Initialize({}, 1); }).find("entityStats is not set"),
              std::string::npos);
    // Valid stats go back in first, because the missing agent is what the last check has to reach.
    soldier.entityStats = soldierStats;
    soldier.navAgent.Reset();
    EXPECT_NE(ErrorText<std::invalid_argument>([&] { soldier.Initialize({}, 1); }).find("navAgent is not set"),
              std::string::npos);
}

TEST_F(MonoEntityTest, CreatureNeverInitialisedCountsAsDeadAndIgnoresDamage) {
    MonoMeleeSoldier& fresh = Pool<MonoMeleeSoldier>().Spawn();
    EXPECT_TRUE(fresh.IsDead());
    // Health starts at 0 and has to stay there; a hit that counted would leave -5.
    EXPECT_NO_THROW(fresh.Attack(5));
    EXPECT_EQ(fresh.GetHealth(), 0);
}

struct ReagreCase {
    const char* name;
    float currentDistance; // negative: no current target
    bool currentDead;
    float offeredDistance;
    bool switches;
};

class SwitchingRule : public MonoEntityTest, public testing::WithParamInterface<ReagreCase> {};

TEST_P(SwitchingRule, SwitchesUnlessTheCurrentLivingTargetIsStrictlyNearer) {
    const ReagreCase& c = GetParam();
    MonoMeleeSoldier& soldier = Soldier({0, 0, 0});
    Agent(soldier).speed = 0.0f; // distances stay as set
    DummyTarget* current = nullptr;
    if (c.currentDistance >= 0.0f) {
        current = &Post({c.currentDistance, 0, 0}, "Current");
        soldier.PerformReagre(*current);
        ASSERT_EQ(soldier.GetTarget(), current);
        current->dead = c.currentDead;
    }
    Frames(2); // steering on, and the current target reached when it is near
    // The current target stands on the x axis and the offered one on the z axis, so their
    // positions differ even at the same distance and the destination tells which was chosen.
    DummyTarget& offered = Post({0, 0, c.offeredDistance}, "Offered");
    const Engine::Vector3 destination = Agent(soldier).Destination();

    soldier.PerformReagre(offered);

    if (c.switches) {
        EXPECT_EQ(soldier.GetTarget(), &offered);
        // A switch turns steering off until the frame ends, and a refused offer leaves it on,
        // which makes this flag show whether a switch took place.
        EXPECT_FALSE(soldier.IsInitialized()) << "steering waits for the end of the frame";
        EXPECT_EQ(Agent(soldier).Destination(), offered.transform().Position());
        EXPECT_FALSE(Agent(soldier).IsStopped());
    } else {
        EXPECT_EQ(soldier.GetTarget(), current);
        EXPECT_TRUE(soldier.IsInitialized());
        EXPECT_EQ(Agent(soldier).Destination(), destination);
    }
}

// A tie goes to the offer: 5 against 5 switches, 3 against 6 keeps the current target. A dead
// current target loses even when nearer, and in the last case the current one at 1.0 is inside the
// 1.2 reach, so an attack is already under way.
INSTANTIATE_TEST_SUITE_P(Distances, SwitchingRule,
                         testing::Values(ReagreCase{"NoCurrentTarget", -1.0f, false, 6.0f, true},
                                         ReagreCase{"FartherWhileCurrentLives", 3.0f, false, 6.0f, false},
                                         ReagreCase{"SameDistanceSwitches", 5.0f, false, 5.0f, true},
                                         ReagreCase{"Nearer", 6.0f, false, 3.0f, true},
                                         ReagreCase{"FartherButCurrentDead", 3.0f, true, 6.0f, true},
                                         ReagreCase{"FartherWhileAttackingTheCurrent", 1.0f, false, 6.0f, false}),
                         [](const testing::TestParamInfo<ReagreCase>& param) { return std::string(param.param.name); });

TEST_F(MonoEntityTest, SameTargetOfferedAgainChangesNothing) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 0});
    DummyTarget& post = Post({0, 0, 1});
    soldier.PerformReagre(post);
    Frames(3);
    ASSERT_EQ(soldier.GetAttackTarget(), &post) << "reached and attacking";
    // Distance alone would count this as a tie and switch, so the creature has to recognise the
    // target it already has. A switch would set the agent moving again and cut the attack loop.
    soldier.PerformReagre(post);
    EXPECT_TRUE(soldier.IsInitialized());
    EXPECT_TRUE(Agent(soldier).IsStopped()) << "the attack loop was not stopped";
    EXPECT_EQ(soldier.GetAttackTarget(), &post);
}

TEST_F(MonoEntityTest, RunIsSetOnlyForATargetBeyondReach) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 0});
    DummyTarget& near = Post({0, 0, 1.0f}, "Near");
    soldier.PerformReagre(near);
    EXPECT_EQ(soldier.GetTarget(), &near);
    EXPECT_FALSE(Animator(soldier).GetBool(MonoEntity::Run));
    // Without this the far target at 5 would be refused, as the living near one at 1 is closer.
    near.dead = true;
    DummyTarget& far = Post({0, 0, -5.0f}, "Far");
    soldier.PerformReagre(far);
    EXPECT_EQ(soldier.GetTarget(), &far);
    EXPECT_TRUE(Animator(soldier).GetBool(MonoEntity::Run));
}

// Initialise or switch inside a frame's fixed step, before the creature's own steering in that
// frame: that frame must not reach the target even though it stands within reach; the next one does.
TEST_F(MonoEntityTest, InitialisationFrameNeverReachesATargetAlreadyInReach) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 1.0f});
    Agent(soldier).speed = 0.0f;
    MonoMeleeZombie* zombie = nullptr;
    // The loop below runs frames until the hook has fired, so it ends right after the frame in
    // which the zombie appeared, whichever that is.
    hook->once = [&] { zombie = &Zombie({0, 0, 0}); };
    while (zombie == nullptr) {
        Frames(1);
    }
    ASSERT_EQ(zombie->GetTarget(), &soldier);
    EXPECT_EQ(zombie->GetAttackTarget(), nullptr);
    EXPECT_FALSE(Agent(*zombie).IsStopped());
    EXPECT_TRUE(zombie->IsInitialized()) << "steering is on from the end of that frame";
    Frames(1);
    EXPECT_EQ(zombie->GetAttackTarget(), &soldier);
    EXPECT_TRUE(Agent(*zombie).IsStopped());
}

TEST_F(MonoEntityTest, SwitchFrameNeverReachesTheNewTargetAlreadyInReach) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 0});
    DummyTarget& far = Post({0, 0, 8.0f}, "Far");
    DummyTarget& near = Post({1.0f, 0, 0}, "Near");
    soldier.PerformReagre(far);
    // Steering is already on for the far target by now, so the switch has to turn it off again. At
    // speed 2 the soldier has walked about 0.17 at most, which leaves the near target about 1.01
    // away, within the 1.2 reach.
    Frames(5);
    bool switched = false;
    hook->once = [&] {
        soldier.PerformReagre(near);
        switched = true;
    };
    while (!switched) {
        Frames(1);
    }
    EXPECT_EQ(soldier.GetTarget(), &near);
    EXPECT_EQ(soldier.GetAttackTarget(), nullptr);
    Frames(1);
    EXPECT_EQ(soldier.GetAttackTarget(), &near);
}

TEST_F(MonoEntityTest, WalksToAMovingTargetAndFacesItWhenAttacking) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 0});
    DummyTarget& post = Post({0, 0, 6.0f});
    soldier.PerformReagre(post);
    Seconds(0.5f);
    // Moved while the soldier is under way, so the destination has to be refreshed as it walks.
    // About 5.2 remain to within reach, 2.6 s at speed 2, and the 5 s below leave room.
    post.GetTransform().SetPosition({4.0f, 0, 6.0f});
    Seconds(5.0f);
    ASSERT_EQ(soldier.GetAttackTarget(), &post);
    const Engine::Vector3 at = soldier.transform().Position();
    EXPECT_LE(Engine::Vector3::Distance(at, post.transform().Position()), 1.2f + 1e-3f);
    EXPECT_GT(at.x, 1.0f) << "followed the target sideways";
    const Engine::Vector3 facing = soldier.transform().Forward();
    const Engine::Vector3 toTarget = (post.transform().Position() - at).Normalized();
    // A dot product above 0.999 allows under 3 degrees between the facing and the target.
    EXPECT_GT(Engine::Vector3::Dot(facing, toTarget), 0.999f);
}

TEST_F(MonoEntityTest, BlowsLandAtTheAnimationsHitFrameOncePerCycle) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 0});
    DummyTarget& post = Post({0, 0, 1.0f});
    soldier.PerformReagre(post);
    Frames(2);
    ASSERT_EQ(soldier.GetAttackTarget(), &post);
    EXPECT_EQ(Hits(post), 0) << "the loop itself deals nothing";
    Seconds(0.2f);
    EXPECT_EQ(Hits(post), 0) << "before the hit frame at 0.25 s of the clip";
    Seconds(0.1f);
    EXPECT_EQ(post.hits, std::vector<int>{5});
    // The hits fall near 0.25, 1.25 and 2.25 s after the attack starts, and about 2.3 s have
    // passed once this returns, which makes three.
    Seconds(2.0f);
    EXPECT_EQ(Hits(post), 3) << "a cycle per second of cooldown";
    EXPECT_EQ(sound->attacks.size(), 3u);
    EXPECT_EQ(sound->attacks.front(), soldierClip);
}

TEST_F(MonoEntityTest, NoAnimationEventNoDamage) {
    auto silent = std::make_shared<Engine::AnimatorController>(*CombatData::CreatureController(false));
    for (Engine::AnimatorState& state : silent->states) {
        // Copying the controller still leaves its states pointing at the shared clips, so each
        // clip is copied before its events are cleared; otherwise other users of the clip would
        // lose their events too.
        auto clip = std::make_shared<Engine::AnimationClip>(*state.clip);
        clip->events.clear();
        state.clip = clip;
    }
    MonoMeleeSoldier& soldier = Soldier({0, 0, 0});
    Animator(soldier).SetController(silent);
    DummyTarget& post = Post({0, 0, 1.0f});
    soldier.PerformReagre(post);
    Seconds(3.0f);
    EXPECT_EQ(soldier.GetAttackTarget(), &post);
    EXPECT_EQ(Hits(post), 0);
}

TEST_F(MonoEntityTest, BlowTimedAfterTheTargetSwitchedOrDiedIsVoid) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 0});
    DummyTarget& first = Post({0, 0, 1.0f}, "First");
    DummyTarget& second = Post({0, 0, -9.0f}, "Second");
    soldier.PerformReagre(first);
    Frames(2);
    ASSERT_EQ(soldier.GetAttackTarget(), &first);

    first.dead = true;
    // Called by hand in place of the clip's event, to time the blow exactly.
    soldier.PerformAttackToTarget();
    EXPECT_EQ(Hits(first), 0) << "dead target";

    soldier.PerformReagre(second);
    // Alive again, so the blow can be refused just because the first target is no longer the
    // current one, not because it is dead.
    first.dead = false;
    soldier.PerformAttackToTarget();
    EXPECT_EQ(Hits(first), 0) << "the cycle's target is no longer the current one";
    EXPECT_EQ(Hits(second), 0) << "the cycle was not started against it";
}

TEST_F(MonoEntityTest, TargetDyingDuringTheWaitIsForgottenAtTheNextCycleAndTheCreatureStands) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 0});
    DummyTarget& post = Post({0, 0, 1.0f});
    soldier.PerformReagre(post);
    Frames(2);
    ASSERT_EQ(soldier.GetAttackTarget(), &post);
    post.dead = true;
    // The loop looks at its target again when the 1 s cooldown ends, so the death goes unnoticed
    // at 0.5 s and is seen by 1.1 s.
    Seconds(0.5f);
    EXPECT_EQ(soldier.GetTarget(), &post) << "still waiting out the cooldown";
    Seconds(0.6f);
    EXPECT_EQ(soldier.GetTarget(), nullptr);
    EXPECT_EQ(soldier.GetAttackTarget(), nullptr);
    const Engine::Vector3 at = soldier.transform().Position();
    Seconds(1.0f);
    EXPECT_EQ(soldier.transform().Position(), at);
    EXPECT_TRUE(Agent(soldier).IsStopped());
}

struct DamageCase {
    int damage;
    int health;
    bool dies;
};

class HealthRunsOut : public MonoEntityTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(HealthRunsOut, ZeroOrLessKills) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10});
    soldier.Attack(GetParam().damage);
    EXPECT_EQ(soldier.GetHealth(), GetParam().health);
    EXPECT_EQ(soldier.IsDead(), GetParam().dies);
    EXPECT_EQ(soldier.Object().ActiveSelf(), !GetParam().dies);
    EXPECT_EQ(fight->SoldiersList().empty(), GetParam().dies);
}

// Health is not clamped at zero: 20 - 21 leaves -1. The largest int leaves -2147483627, which
// still fits, so the subtraction does not overflow.
INSTANTIATE_TEST_SUITE_P(Damage, HealthRunsOut,
                         testing::Values(DamageCase{19, 1, false}, DamageCase{20, 0, true}, DamageCase{21, -1, true},
                                         DamageCase{std::numeric_limits<int>::max(),
                                                    20 - std::numeric_limits<int>::max(), true}));

TEST_F(MonoEntityTest, DeathReturnsToThePoolBeforeTheRegistrySeesIt) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 10});
    Soldier({3, 0, 10});
    bool inactiveAtCommit = false;
    std::size_t freeAtCommit = 0;
    // The callback runs during Attack below and records the state at that moment; checking after
    // the call could not tell which came first.
    fight->OnSoldierDead().Add([&] {
        inactiveAtCommit = !soldier.Object().ActiveSelf();
        freeAtCommit = Pool<MonoMeleeSoldier>().CountInactive();
    });
    soldier.Attack(100);
    EXPECT_TRUE(inactiveAtCommit);
    EXPECT_EQ(freeAtCommit, 1u);
    EXPECT_EQ(fight->SoldiersList().size(), 1u);
    EXPECT_EQ(fight->PassiveCoins(), 10);
}

TEST_F(MonoEntityTest, DeathStopsTheAttackLoopAndRebindsTheAnimation) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 0});
    Soldier({3, 0, 10}); // the level goes on
    DummyTarget& post = Post({0, 0, 1.0f});
    soldier.PerformReagre(post);
    Seconds(0.5f);
    ASSERT_EQ(Hits(post), 1);
    ASSERT_EQ(Animator(soldier).CurrentStateName(), "Attack");
    soldier.Attack(1000);
    EXPECT_EQ(Animator(soldier).CurrentStateName(), "Idle");
    EXPECT_FALSE(Animator(soldier).GetBool(MonoEntity::Run));
    // Counts the whole scene, so the second soldier, which was offered no target, must not be
    // running a routine either.
    EXPECT_EQ(scene->Routines().Count(), 0u) << "no routine of the dead soldier is left";
    // Long enough for two more blows if the loop had survived.
    Seconds(2.0f);
    EXPECT_EQ(Hits(post), 1);

    // 20 - 1000 = -980, and a hit that still counted would give -985.
    soldier.Attack(5);
    EXPECT_EQ(soldier.GetHealth(), -980) << "a dead creature ignores damage";
}

TEST_F(MonoEntityTest, TestSwitchWritesTheTargetEveryFrame) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 0});
    soldier.test = true;
    Frames(1);
    DummyTarget& post = Post({0, 0, 5.0f}, "Marker");
    soldier.PerformReagre(post);
    Frames(2);
    std::vector<std::string> lines;
    for (const auto& line : fixture.platform.LogLines().Lines()) {
        if (line.text.find(" target: ") != std::string::npos) {
            lines.push_back(line.text);
        }
    }
    // One line for each of the three frames: one before the offer and two after it.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("target: none"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("target: \"Marker\""), std::string::npos) << lines[2];
}

} // namespace
