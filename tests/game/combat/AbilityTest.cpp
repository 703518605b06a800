/*
 * Tests the chain of ability decorators: a blow given to the outermost layer has to pass through
 * each lower one and reach the target once, and damage is read from the innermost ability. The
 * target records its hits in a list, and a counting decorator defined here shows which layers a
 * blow went through.
 */
#include "CombatFixture.h"

#include "game/combat/AbilityBase.h"
#include "game/combat/AbilityUpgrade.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Core::Scripts::Ability::AbilityBase;
using Core::Scripts::Ability::AbilityUpgrade;

// A decorator that only counts the blows it hands down.
class CountingUpgrade final : public AbilityUpgrade {
public:
    explicit CountingUpgrade(std::unique_ptr<IAbility> ability) : AbilityUpgrade(std::move(ability)) {}
    // Counts first, then lets the base class pass the blow on; without that call the chain would
    // end here and the target would record nothing.
    void ApplyDamage(ITarget& target) override {
        ++blows;
        AbilityUpgrade::ApplyDamage(target);
    }
    int blows = 0;
};

class AbilityTest : public CombatFixture {
protected:
    void SetUp() override { LoadBattlefield(); }
};

TEST_F(AbilityTest, PlainAbilityHitsAtOnceWithItsDamage) {
    DummyTarget& target = Dummy({});
    // High enough to outlast the 14 points dealt here.
    target.health = 100;
    AbilityBase ability(7);
    EXPECT_EQ(ability.GetDamage(), 7);
    ability.ApplyDamage(target);
    ability.ApplyDamage(target);
    EXPECT_EQ(target.hits, (std::vector<int>{7, 7}));
}

TEST_F(AbilityTest, DecoratorsHandBlowsDownAndReportTheInnermostDamage) {
    DummyTarget& target = Dummy({});
    target.health = 100;
    auto inner = std::make_unique<CountingUpgrade>(std::make_unique<AbilityBase>(4));
    // Kept for reading the count later; the outer layer owns the object once inner has been moved
    // into it.
    CountingUpgrade* innerLayer = inner.get();
    CountingUpgrade outer(std::move(inner));
    EXPECT_EQ(outer.GetDamage(), 4);
    outer.ApplyDamage(target);
    EXPECT_EQ(outer.blows, 1);
    EXPECT_EQ(innerLayer->blows, 1);
    EXPECT_EQ(target.hits, std::vector<int>{4});
}

TEST(AbilityUpgrade, NeedsALowerLayer) { EXPECT_THROW(CountingUpgrade(nullptr), std::invalid_argument); }

} // namespace
