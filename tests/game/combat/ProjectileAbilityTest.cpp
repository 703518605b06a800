/*
 * Throws bullets, rocks and flames at soldiers and dummies and checks flight, landing, splash,
 * burning and the reuse of scene objects. An ability wraps another one that carries the damage;
 * ApplyDamage launches a flight and returns at once, and the hit arrives only when enough frames
 * have passed. Tests therefore launch, advance time until the projectile is hidden or a known
 * flight time is over, then read health, hits and visible objects. Handles to the projectile and
 * its impact are taken early, so they can be watched after the thrower has died.
 */
#include "CombatFixture.h"

#include "game/combat/AbilityBase.h"
#include "game/combat/BulletAbility.h"
#include "game/combat/FireAbility.h"
#include "game/combat/ParabolicAbility.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Core::Scripts::Ability::AbilityBase;
using Core::Scripts::Ability::BulletAbility;
using Core::Scripts::Ability::FireAbility;
using Core::Scripts::Ability::ParabolicAbility;
using Engine::SceneObject;
using Engine::Vector3;

// Flight times in the tests follow from this: 20 units take two seconds, 5 units half a second.
constexpr float Speed = 10.0f;
constexpr float ArcHeight = 3.0f;
// A quarter of the 20 health a level-1 soldier has, so a single hit shows in its health without
// killing it.
constexpr int Blow = 5;

class ProjectileAbilityTest : public CombatFixture {
protected:
    void SetUp() override { LoadBattlefield(); }

    SceneObject& Thrower(Vector3 position) {
        SceneObject& object = scene->CreateObject("Thrower");
        object.GetTransform().SetPosition(position);
        return object;
    }
    // The scene takes ownership of the template, so the returned reference stays usable after the
    // call.
    const SceneObject& Template(const std::string& name) {
        return scene->AdoptTemplate(std::make_unique<SceneObject>(name));
    }
    // The innermost layer, which holds the damage. The throwing abilities take ownership of it
    // through the unique_ptr.
    static std::unique_ptr<IAbility> Base(int damage = Blow) { return std::make_unique<AbilityBase>(damage); }
    std::unique_ptr<ParabolicAbility> Parabolic(SceneObject& thrower) {
        return std::make_unique<ParabolicAbility>(Base(), thrower.GetTransform(), Template("Rock"), Template("Crater"),
                                                  curve, Speed);
    }
    // Unlike the flame template, burning is passed as a mutable object, because the ability
    // switches it off and puts copies of it on whoever is hit.
    std::unique_ptr<FireAbility> Fire(SceneObject& thrower, SceneObject& burning, int damage = Blow) {
        return std::make_unique<FireAbility>(Base(damage), thrower.GetTransform(), Template("Flame"), burning, curve,
                                             Speed);
    }
    // Frames until `projectile` is hidden again; false after `seconds`.
    bool UntilLanded(const Engine::Handle<SceneObject>& projectile, float seconds = 5.0f) {
        // At 60 frames a second, the default of 5 seconds allows 300 frames. Call it after a
        // launch: a projectile that is already hidden counts as landed after the first frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Frames(1);
            if (!projectile->ActiveSelf()) {
                return true;
            }
        }
        return false;
    }
    static int Children(const SceneObject& holder, const std::string& name) {
        int count = 0;
        for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
            const SceneObject& child = holder.GetChild(i);
            // Skips children already marked destroyed, so a burned-out copy does not count even if
            // the holder still lists it.
            count += child.Name() == name && !child.IsDestroyed() ? 1 : 0;
        }
        return count;
    }

    // Height over the course of a flight: zero at both ends and ArcHeight halfway.
    Engine::AnimationCurve curve = Engine::AnimationCurve::Smooth({{0.0f, 0.0f}, {0.5f, ArcHeight}, {1.0f, 0.0f}});
};

TEST_F(ProjectileAbilityTest, BulletFliesToWhereTheTargetStoodAndHitsItWhereverItIs) {
    SceneObject& thrower = Thrower({0, 0, -10});
    MonoMeleeSoldier& target = Soldier({0, 0, 10});
    BulletAbility ability(Base(), thrower.GetTransform(), Template("Bullet"), Speed);
    ability.ApplyDamage(target);
    // Moved after the launch but before the first frame, which separates the two things the flight
    // remembers: the point it flies to and the target it hits.
    target.GetTransform().SetPosition({6, 0, 10});

    Seconds(1.9f);
    const SceneObject* bullet = scene->FindObject("Bullet");
    ASSERT_NE(bullet, nullptr);
    EXPECT_NEAR(bullet->GetTransform().Position().x, 0.0f, 1e-4f) << "aimed where the target stood";
    EXPECT_LT(bullet->GetTransform().Position().z, 10.0f) << "20 units at 10 a second, eased";
    EXPECT_EQ(target.GetHealth(), 20) << "not there yet";

    Seconds(0.2f);
    EXPECT_EQ(target.GetHealth(), 20 - Blow);
    EXPECT_EQ(scene->FindObject("Bullet"), nullptr) << "destroyed on arrival";
}

struct ArcCase {
    float throwerHeight;
    float targetHeight;
};

class ProjectileArc : public ProjectileAbilityTest, public testing::WithParamInterface<ArcCase> {};

// Whatever the heights, the throw passes the curve's middle height at the horizontal midpoint
// and lands on the ground under the target, in distance / speed.
TEST_P(ProjectileArc, PassesTheCurvesHeightAtTheMidpointAndLandsOnTheGround) {
    const ArcCase c = GetParam();
    SceneObject& thrower = Thrower({0, c.throwerHeight, 0});
    // The ground point is 10 units away horizontally (8 and 6), with its midpoint at x = 4, z = 3.
    // From ground level the flight takes 1 s; from a height of 5 it is about 11.18 units and 1.12
    // s.
    DummyTarget& target = Dummy({8, c.targetHeight, 6});
    // Enough health for the dummy to outlast the blow.
    target.health = 1000;
    auto ability = Parabolic(thrower);
    ability->ApplyDamage(target);
    const Engine::Handle<SceneObject> rock = ability->Projectile();
    ASSERT_TRUE(rock->ActiveSelf());

    const Vector3 ground{8, 0, 6};
    // Measured in three dimensions from the thrower to the ground under the target, so the
    // target's own height does not lengthen or shorten the flight.
    const float flight = Vector3::Distance({0, c.throwerHeight, 0}, ground) / Speed;
    std::vector<Vector3> samples{rock->GetTransform().Position()};
    int frames = 0;
    while (rock->ActiveSelf() && frames < 600) {
        Frames(1);
        ++frames;
        samples.push_back(rock->GetTransform().Position());
    }
    ASSERT_FALSE(rock->ActiveSelf()) << "hidden on arrival";
    // A flight ends on a whole frame, so the count can differ from the exact time; one and a half
    // frames of slack covers that.
    EXPECT_NEAR(frames / 60.0f, flight, 1.5f / 60.0f);
    EXPECT_NEAR(samples.back().x, ground.x, 1e-4f);
    EXPECT_FLOAT_EQ(samples.back().y, 0.0f);
    EXPECT_NEAR(samples.back().z, ground.z, 1e-4f);
    EXPECT_EQ(target.hits, std::vector<int>{Blow});

    bool crossed = false;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Finds the two frames on either side of the midpoint and interpolates between them, since
        // no frame needs to fall exactly on x = 4. With samples at 3.95 and 4.05, u is 0.5 and the
        // height is the mean of the two.
        if (samples[i - 1].x <= 4.0f && samples[i].x >= 4.0f) {
            const float u = (4.0f - samples[i - 1].x) / (samples[i].x - samples[i - 1].x);
            EXPECT_NEAR(samples[i - 1].y + u * (samples[i].y - samples[i - 1].y), ArcHeight, 0.05f);
            EXPECT_NEAR(samples[i - 1].z + u * (samples[i].z - samples[i - 1].z), 3.0f, 0.05f);
            crossed = true;
        }
    }
    EXPECT_TRUE(crossed);
}

// Level ground, a raised thrower, a raised target, and both. In the last case the straight line
// from height 5 to the ground is at 2.5 halfway, yet the expected height is still 3: the curve's
// middle value is the height itself, not an addition to that line.
INSTANTIATE_TEST_SUITE_P(Heights, ProjectileArc,
                         testing::Values(ArcCase{0.0f, 0.0f}, ArcCase{2.0f, 0.0f}, ArcCase{0.0f, 1.5f},
                                         ArcCase{5.0f, 2.0f}));

struct SplashCase {
    float surfaceDistance; // from the ground point to the bystander's collider
    int health;
};

class ProjectileSplash : public ProjectileAbilityTest, public testing::WithParamInterface<SplashCase> {};

TEST_P(ProjectileSplash, HitsSoldiersWithinTwoUnitsAndTheTargetOnce) {
    const SplashCase c = GetParam();
    SceneObject& thrower = Thrower({0, 0, 0});
    MonoMeleeSoldier& target = Soldier({0, 0, 10});
    // Adds the 0.4 radius of the soldier's collider, because splash is measured to the surface. At
    // 1.9 the centre is 2.3 units away and the soldier is still hit; at 2.1 it is not.
    MonoMeleeSoldier& bystander = Soldier({c.surfaceDistance + 0.4f, 0, 10});
    auto ability = Parabolic(thrower);
    ability->ApplyDamage(target);
    ASSERT_TRUE(UntilLanded(ability->Projectile()));
    EXPECT_EQ(target.GetHealth(), 20 - Blow) << "the target is hit once, never splashed";
    EXPECT_EQ(bystander.GetHealth(), c.health);
}

INSTANTIATE_TEST_SUITE_P(Distances, ProjectileSplash,
                         testing::Values(SplashCase{1.9f, 20 - Blow}, SplashCase{2.1f, 20},
                                         SplashCase{0.5f, 20 - Blow}));

TEST_F(ProjectileAbilityTest, SplashHitsOncePerOwnColliderAndNeverTheDeadOrOtherKinds) {
    SceneObject& thrower = Thrower({0, 0, 0});
    DummyTarget& target = Dummy({0, 0, 10});
    target.health = 1000;
    // Gives the target a collider inside the splash area, so that the single hit expected below
    // shows the splash leaves it out.
    target.Object().AddComponent<Engine::SphereCollider>().radius = 0.4f;
    // Not a soldier: never splashed.
    DummyTarget& crate = Dummy({0.5f, 0, 10.5f}, "Crate");
    crate.health = 1000;
    crate.Object().AddComponent<Engine::SphereCollider>().radius = 0.4f;
    // Two colliders on its own object, one on a child that does not count.
    MonoMeleeSoldier& doubled = Soldier({1, 0, 10});
    doubled.Object().AddComponent<Engine::SphereCollider>().radius = 0.3f;
    scene->CreateObject("Arm", &doubled.Object()).AddComponent<Engine::SphereCollider>().radius = 0.3f;
    // Three colliders and a blow of 10: dead at the second, the third finds it dead.
    MonoMeleeSoldier& tripled = Soldier({-1, 0, 10});
    tripled.Object().AddComponent<Engine::SphereCollider>().radius = 0.3f;
    tripled.Object().AddComponent<Engine::SphereCollider>().radius = 0.2f;
    Engine::SceneObject& burning = scene->CreateObject("Burning");

    // A blow of 10 makes the collider count visible in a level-1 soldier: one hit leaves 10
    // health, two leave none.
    auto ability = Fire(thrower, burning, 10);
    ability->ApplyDamage(target);
    ASSERT_TRUE(UntilLanded(ability->Projectile()));
    EXPECT_EQ(target.hits, std::vector<int>{10});
    EXPECT_TRUE(crate.hits.empty());
    EXPECT_EQ(doubled.GetHealth(), 0) << "two blows of 10";
    EXPECT_TRUE(tripled.IsDead());
    // Both soldiers die, at 10 coins each. A second payment for the one reached three times would
    // give 30.
    EXPECT_EQ(fight->PassiveCoins(), 20) << "each soldier's death is paid once";
}

TEST_F(ProjectileAbilityTest, ParabolicImpactShowsAtTheGroundPointUntilTheNextThrow) {
    SceneObject& thrower = Thrower({0, 2, 0});
    DummyTarget& target = Dummy({3, 1, 4});
    target.health = 1000;
    auto ability = Parabolic(thrower);
    // Projectile and impact exist, hidden, as soon as the ability is built; throws then show and
    // hide the same two objects.
    const Engine::Handle<SceneObject> crater = ability->Consequence();
    ASSERT_TRUE(crater.Alive());
    EXPECT_FALSE(crater->ActiveSelf());
    EXPECT_FALSE(ability->Projectile()->ActiveSelf());

    ability->ApplyDamage(target);
    ASSERT_TRUE(UntilLanded(ability->Projectile()));
    EXPECT_TRUE(crater->ActiveSelf());
    EXPECT_EQ(crater->GetTransform().Position(), (Vector3{3, 0, 4}));

    // Checked before any frame runs, so ApplyDamage itself must hide the old impact; waiting for
    // the landing would leave it visible during the flight.
    ability->ApplyDamage(target);
    EXPECT_FALSE(crater->ActiveSelf()) << "hidden at the next throw";
    ASSERT_TRUE(UntilLanded(ability->Projectile()));
    EXPECT_TRUE(crater->ActiveSelf());
    EXPECT_EQ(target.hits, (std::vector<int>{Blow, Blow}));
}

TEST_F(ProjectileAbilityTest, FireBurnsTheTargetTwoSecondsAndSplashedSoldiersOne) {
    SceneObject& thrower = Thrower({0, 0, 0});
    MonoMeleeSoldier& target = Soldier({0, 0, 10});
    MonoMeleeSoldier& bystander = Soldier({1, 0, 10});
    SceneObject& burning = scene->CreateObject("Burning");
    auto ability = Fire(thrower, burning);
    ability->ApplyDamage(target);
    EXPECT_FALSE(burning.ActiveSelf()) << "the template's own object is switched off";
    ASSERT_TRUE(UntilLanded(ability->Projectile()));
    EXPECT_EQ(bystander.GetHealth(), 20 - Blow);
    // Copies keep the template's name, which is how they are found among the children of the
    // soldiers.
    ASSERT_EQ(Children(target.Object(), "Burning"), 1);
    ASSERT_EQ(Children(bystander.Object(), "Burning"), 1);
    const SceneObject* flame = nullptr;
    for (std::size_t i = 0; i < target.Object().ChildCount(); ++i) {
        if (target.Object().GetChild(i).Name() == "Burning") {
            flame = &target.Object().GetChild(i);
        }
    }
    ASSERT_NE(flame, nullptr);
    // The copy has to be switched on by itself, because the object it was copied from is inactive.
    EXPECT_TRUE(flame->ActiveSelf());
    EXPECT_EQ(flame->GetTransform().LocalPosition(), (Vector3{0, 0, 0}));

    // Time since landing goes through 0.9, 1.1, 1.9 and 2.1 s, just before and after the end of
    // the bystander's one second and of the target's two.
    Seconds(0.9f);
    EXPECT_EQ(Children(bystander.Object(), "Burning"), 1);
    Seconds(0.2f);
    EXPECT_EQ(Children(bystander.Object(), "Burning"), 0);
    EXPECT_EQ(Children(target.Object(), "Burning"), 1);
    Seconds(0.8f);
    EXPECT_EQ(Children(target.Object(), "Burning"), 1);
    Seconds(0.2f);
    EXPECT_EQ(Children(target.Object(), "Burning"), 0);
}

TEST_F(ProjectileAbilityTest, TargetDeadInFlightIgnoresTheHitButTheLandingStillSplashesAndBurns) {
    SceneObject& thrower = Thrower({0, 0, 0});
    MonoMeleeSoldier& target = Soldier({0, 0, 10});
    MonoMeleeSoldier& bystander = Soldier({1, 0, 10});
    SceneObject& burning = scene->CreateObject("Burning");
    auto ability = Fire(thrower, burning);
    ability->ApplyDamage(target);
    // Ten frames are about 0.17 s of a one-second flight, so the target dies well before the
    // landing.
    Frames(10);
    target.Attack(1000);
    ASSERT_TRUE(target.IsDead());
    ASSERT_TRUE(UntilLanded(ability->Projectile()));
    EXPECT_EQ(bystander.GetHealth(), 20 - Blow);
    EXPECT_EQ(Children(target.Object(), "Burning"), 1) << "on the dead target's inactive object";
    // The 10 coins come from the target's death by Attack; the bystander survives with 15 health
    // and adds nothing.
    EXPECT_EQ(fight->PassiveCoins(), 10) << "the dead target is not paid twice";
}

// A flight lands with its hit even when the ability that launched it is gone (the thrower's
// next life replaces it).
TEST_F(ProjectileAbilityTest, FlightsLandAfterTheirAbilityIsGone) {
    SceneObject& thrower = Thrower({0, 0, 0});
    SceneObject& burning = scene->CreateObject("Burning");
    std::vector<std::unique_ptr<IAbility>> abilities;
    abilities.push_back(std::make_unique<BulletAbility>(Base(), thrower.GetTransform(), Template("Bullet"), Speed));
    abilities.push_back(Parabolic(thrower));
    abilities.push_back(Fire(thrower, burning));
    std::vector<DummyTarget*> targets;
    // Distances are 5, about 6.4 and about 9.43 units, so the slowest flight needs 0.94 s and has
    // landed within the 1.5 s waited below.
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        DummyTarget& target = Dummy({static_cast<float>(i) * 4.0f, 0, 5});
        target.health = 1000;
        abilities[i]->ApplyDamage(target);
        targets.push_back(&target);
    }
    // Destroys the abilities before a single frame has run, so a flight must carry its own target,
    // damage and destination instead of reading them from the ability.
    abilities.clear();
    Seconds(1.5f);
    for (const DummyTarget* target : targets) {
        EXPECT_EQ(target->hits, std::vector<int>{Blow}) << target->Object().GetTransform().Position().x;
    }
}

TEST_F(ProjectileAbilityTest, RangeZombieDiedAfterThrowingStillLandsItsHit) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 3});
    Agent(soldier).speed = 0.0f;
    MonoRangeZombie& zombie = Spawn<MonoRangeZombie>({0, 0, 0});
    ASSERT_EQ(zombie.GetTarget(), &soldier);
    const auto* ability = dynamic_cast<const ParabolicAbility*>(zombie.Throwing());
    ASSERT_NE(ability, nullptr);
    // The handle is taken while the zombie lives, so the flight can still be followed after its
    // death.
    const Engine::Handle<SceneObject> rock = ability->Projectile();
    for (int frame = 0; frame < 300 && !rock->ActiveSelf(); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(rock->ActiveSelf()) << "the zombie threw";
    // Full health shows that the rock is on its way and has not landed, which makes the zombie's
    // death fall inside the flight.
    ASSERT_EQ(soldier.GetHealth(), 20);
    zombie.Attack(1000);
    ASSERT_TRUE(zombie.IsDead());
    ASSERT_TRUE(UntilLanded(rock));
    EXPECT_EQ(soldier.GetHealth(), 20 - 10);
}

TEST_F(ProjectileAbilityTest, NothingOfADeadThrowerStaysAndItsNextLivesMakeNoNewObjects) {
    MonoMeleeSoldier& soldier = Soldier({0, 0, 3});
    Agent(soldier).speed = 0.0f;
    soldier.GetTransform().SetPosition({0, 0, 3});
    MonoRangeZombie& zombie = Spawn<MonoRangeZombie>({0, 0, 0});
    const auto* ability = dynamic_cast<const ParabolicAbility*>(zombie.Throwing());
    ASSERT_NE(ability, nullptr);
    const Engine::Handle<SceneObject> rock = ability->Projectile();
    const Engine::Handle<SceneObject> impact = ability->Consequence();
    // Waits up to 5 seconds for the zombie to throw on its own. A visible rock means a new throw
    // only if the previous one has landed, hence the UntilLanded between the two calls.
    const auto untilThrown = [&] {
        for (int frame = 0; frame < 300 && !rock->ActiveSelf(); ++frame) {
            Frames(1);
        }
        return rock->ActiveSelf();
    };
    ASSERT_TRUE(untilThrown());
    ASSERT_TRUE(UntilLanded(rock));
    ASSERT_TRUE(impact->ActiveSelf()) << "the first throw landed and shows its impact";

    // Dies with a second throw in flight: the impact goes now and does not come back on landing.
    ASSERT_TRUE(untilThrown());
    zombie.Attack(1000);
    EXPECT_FALSE(impact->ActiveSelf());
    ASSERT_TRUE(UntilLanded(rock));
    EXPECT_FALSE(impact->ActiveSelf()) << "a landing after the thrower's death shows nothing";

    // The baseline is taken after the first life's last flight has ended. Objects left behind or
    // made anew in the five lives below would raise it.
    const std::size_t objects = scene->ObjectCount();
    for (int life = 0; life < 5; ++life) {
        MonoRangeZombie& again = Spawn<MonoRangeZombie>({0, 0, 0});
        ASSERT_EQ(&again, &zombie) << "the pool hands the same instance back";
        Seconds(0.2f);
        again.Attack(1000);
        Frames(1);
    }
    EXPECT_EQ(scene->ObjectCount(), objects) << "a pooled range zombie makes its throw objects once";
}

// The far flight lasts 2 s and the near one, started at 0.5 s, another 0.5 s. The near throw
// therefore lands first, at 1.0 s, and hides the shared rock while the far flight is still running
// unseen.
TEST_F(ProjectileAbilityTest, SecondThrowInFlightReusesTheProjectileAndBothLand) {
    SceneObject& thrower = Thrower({0, 0, 0});
    DummyTarget& far = Dummy({0, 0, 20});
    DummyTarget& near = Dummy({0, 0, 5});
    far.health = near.health = 1000;
    auto ability = Parabolic(thrower);
    const Engine::Handle<SceneObject> rock = ability->Projectile();
    ability->ApplyDamage(far);
    Seconds(0.5f);
    ability->ApplyDamage(near);
    EXPECT_EQ(rock->GetTransform().Position(), (Vector3{0, 0, 0})) << "back at the thrower";
    ASSERT_TRUE(UntilLanded(rock));
    EXPECT_EQ(near.hits, std::vector<int>{Blow});
    EXPECT_TRUE(far.hits.empty());
    // Reaches about 2.1 s, just past the far landing. The hit still goes to the far target, and
    // the impact ends up at its ground point because that landing came last.
    Seconds(1.1f);
    EXPECT_EQ(far.hits, std::vector<int>{Blow});
    EXPECT_FALSE(rock->ActiveSelf());
    EXPECT_EQ(ability->Consequence()->GetTransform().Position(), (Vector3{0, 0, 20}));
}

// Expected throw for a zombie level: whether it is fire, and the template name its projectile must
// carry.
struct BuilderCase {
    int level;
    bool fire;
    std::string projectile;
};

class RangeZombieAbility : public ProjectileAbilityTest, public testing::WithParamInterface<BuilderCase> {};

TEST_P(RangeZombieAbility, LevelChoosesTheThrowAndItsTemplates) {
    const BuilderCase c = GetParam();
    MonoRangeZombie& zombie = Spawn<MonoRangeZombie>({0, 0, 0}, c.level);
    const IAbility* ability = zombie.Throwing();
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->GetDamage(), 10 * c.level);
    // Fire and parabolic throws are separate types, so the cast decides which accessors can be
    // checked; the impact's name is compared for the parabolic ones.
    if (c.fire) {
        const auto* fire = dynamic_cast<const FireAbility*>(ability);
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(fire->Projectile()->Name(), c.projectile);
    } else {
        const auto* parabolic = dynamic_cast<const ParabolicAbility*>(ability);
        ASSERT_NE(parabolic, nullptr);
        EXPECT_EQ(parabolic->Projectile()->Name(), c.projectile);
        EXPECT_EQ(parabolic->Consequence()->Name(), "Consequence" + std::to_string(c.level));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RangeZombieAbility,
                         testing::Values(BuilderCase{1, false, "Projectile1"}, BuilderCase{2, true, "Projectile2"},
                                         BuilderCase{3, false, "Projectile3"}));

TEST_F(ProjectileAbilityTest, RangeSoldierFiresBullets) {
    MonoRangeSoldier& soldier = Spawn<MonoRangeSoldier>({0, 0, 10}, 2);
    // The bullet layer is the outermost one, yet GetDamage has to return the damage of the layer
    // it wraps.
    ASSERT_NE(dynamic_cast<const BulletAbility*>(soldier.GetAbility()), nullptr);
    EXPECT_EQ(soldier.GetAbility()->GetDamage(), 10);
}

TEST_F(ProjectileAbilityTest, MissingTemplatesAreNamed) {
    MonoRangeZombie& zombie = Pool<MonoRangeZombie>().Spawn();
    zombie.Object().SetActive(true);
    // Cleared before Initialize, which is where the ability is built and the template needed.
    // Level 2 is used because the field belongs to that level.
    zombie.lvl2Consequence = {};
    EXPECT_NE(
        ErrorText<std::invalid_argument>([&] { zombie.Initialize([](ECreatureType) {}, 2); }).find("lvl2Consequence"),
        std::string::npos);
    MonoRangeSoldier& soldier = Pool<MonoRangeSoldier>().Spawn();
    soldier.Object().SetActive(true);
    soldier.bullet = {};
    EXPECT_NE(ErrorText<std::invalid_argument>([&] { soldier.Initialize([](ECreatureType) {}, 1); }).find("bullet"),
              std::string::npos);
}

TEST_F(ProjectileAbilityTest, RefusesBadSpeedsOutsideThrowersAndMissingLayers) {
    SceneObject& thrower = Thrower({0, 0, 0});
    // NaN needs its own case: a test for speed <= 0 is false for it, so such a check alone would
    // let it through.
    for (float speed : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_NE(ErrorText<std::invalid_argument>([&] {
                      ParabolicAbility(Base(), thrower.GetTransform(), Template("Rock"), Template("Crater"), curve,
                                       speed);
                  }).find("bulletSpeed"),
                  std::string::npos)
            << speed;
        EXPECT_THROW(BulletAbility(Base(), thrower.GetTransform(), Template("Bullet"), speed), std::invalid_argument);
    }
    // Built on the stack and never added to a scene, so its transform must be refused as a
    // thrower, with the parameter named in the message.
    SceneObject loose("Loose");
    EXPECT_NE(ErrorText<std::invalid_argument>([&] {
                  BulletAbility(Base(), loose.GetTransform(), Template("Bullet"), Speed);
              }).find("playerTransform"),
              std::string::npos);
    SceneObject& burning = scene->CreateObject("Burning");
    // A null inner ability must be refused at construction, before a throw could ask it for its
    // damage.
    EXPECT_THROW(FireAbility(nullptr, thrower.GetTransform(), Template("Flame"), burning, curve, Speed),
                 std::invalid_argument);
}

} // namespace
