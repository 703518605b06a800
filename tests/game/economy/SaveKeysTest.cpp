/*
 * Checks the typed economy save keys: their stored names, the defaults an empty store gives, and
 * the values a later run reads back. Two parameterized suites send integer and boolean keys
 * through Save and LoadSaved over an in-memory store, and a later run is played by a second store
 * built from the first one's entries. The upgrade map has tests of its own, because it is keyed by
 * EZombieType in the game and by type name in the store. A renamed key fails here, as values saved
 * under the old name would no longer be found.
 */
#include "game/economy/SaveKeys.h"

#include "engine/platform/MemorySaveBackend.h"
#include "engine/platform/SaveStore.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Nonzero, so the Money row shows that the default comes from the argument; the other integer rows
// default to 0.
constexpr std::int32_t StartMoney = 150;

Engine::SaveStore EmptyStore() { return Engine::SaveStore(std::make_unique<Engine::MemorySaveBackend>()); }

// A later run of the game: a new store over what the earlier one wrote.
Engine::SaveStore NextRun(const Engine::SaveStore& earlier) {
    return Engine::SaveStore(std::make_unique<Engine::MemorySaveBackend>(earlier.Entries()));
}

struct IntKeyCase {
    // Becomes the end of the test name, where gtest accepts no spaces, so "Progress Melee" needs a
    // separate label.
    const char* label;
    SaveKey<std::int32_t> key;
    const char* name;
    std::int32_t defaultValue;
};

class IntegerKeys : public testing::TestWithParam<IntKeyCase> {};

TEST_P(IntegerKeys, EmptyStoreGivesTheDefaultAndASaveComesBackInALaterRun) {
    const IntKeyCase& row = GetParam();
    EXPECT_EQ(row.key.name, row.name);
    Engine::SaveStore store = EmptyStore();
    EXPECT_EQ(LoadSaved(store, row.key), row.defaultValue);
    EXPECT_TRUE(store.Keys().empty()) << "a load never writes";

    // 3 differs from both defaults in the table, 0 and 150, so reading 3 back cannot be a default
    // in disguise.
    Save(store, row.key, 3);
    EXPECT_EQ(LoadSaved(store, row.key), 3);
    EXPECT_EQ(LoadSaved(NextRun(store), row.key), 3);
    // Compares the whole key list, so a save that also wrote a second entry would fail.
    EXPECT_EQ(store.Keys(), std::vector<std::string>{row.name});
}

INSTANTIATE_TEST_SUITE_P(
    SaveKeys, IntegerKeys,
    testing::Values(IntKeyCase{"Level", SaveKeys::Level(), "Level", 0},
                    IntKeyCase{"Money", SaveKeys::Money(StartMoney), "Money", StartMoney},
                    IntKeyCase{"ProgressMelee", SaveKeys::Progress(EZombieType::Melee), "Progress Melee", 0},
                    IntKeyCase{"ProgressRange", SaveKeys::Progress(EZombieType::Range), "Progress Range", 0},
                    IntKeyCase{"ProgressMutant", SaveKeys::Progress(EZombieType::Mutant), "Progress Mutant", 0}),
    [](const testing::TestParamInfo<IntKeyCase>& param) { return std::string(param.param.label); });

struct BoolKeyCase {
    SaveKey<bool> key;
    const char* name;
    bool defaultValue;
};

class BooleanKeys : public testing::TestWithParam<BoolKeyCase> {};

TEST_P(BooleanKeys, EmptyStoreGivesTheDefaultAndTheOppositeCanBeSaved) {
    const BoolKeyCase& row = GetParam();
    EXPECT_EQ(row.key.name, row.name);
    Engine::SaveStore store = EmptyStore();
    EXPECT_EQ(LoadSaved(store, row.key), row.defaultValue);
    EXPECT_TRUE(store.Keys().empty()) << "a load never writes";

    // Saving the default would look the same as saving nothing. Sound defaults to true, so false
    // has to survive into the next run.
    Save(store, row.key, !row.defaultValue);
    EXPECT_EQ(LoadSaved(NextRun(store), row.key), !row.defaultValue);
}

INSTANTIATE_TEST_SUITE_P(SaveKeys, BooleanKeys,
                         testing::Values(BoolKeyCase{SaveKeys::Tutorial(), "Tutorial", false},
                                         BoolKeyCase{SaveKeys::Sound(), "Sound", true},
                                         BoolKeyCase{SaveKeys::Vibration(), "Vibration", true}),
                         [](const testing::TestParamInfo<BoolKeyCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(SaveKeys, EveryTypeStartsAtLevelOne) {
    EXPECT_EQ(SaveKeys::Upgrades().name, "Upgrades");
    const UpgradeLevels expected{{EZombieType::Melee, 1}, {EZombieType::Range, 1}, {EZombieType::Mutant, 1}};
    const Engine::SaveStore store = EmptyStore();
    EXPECT_EQ(LoadSaved(store, SaveKeys::Upgrades()), expected);
    EXPECT_TRUE(store.Keys().empty());
}

TEST(SaveKeys, UpgradesAreStoredWholeByTypeNameAndComeBackWithTheSameThreeTypes) {
    Engine::SaveStore store = EmptyStore();
    const UpgradeLevels levels{{EZombieType::Melee, 4}, {EZombieType::Range, 2}, {EZombieType::Mutant, 1}};
    Save(store, SaveKeys::Upgrades(), levels);

    // Reads the raw map beneath the typed key. With an empty fallback, a map stored under another
    // name would fail the comparison.
    const Engine::SaveIntMap stored = store.GetIntMap("Upgrades", {});
    EXPECT_EQ(stored, (Engine::SaveIntMap{{"Melee", 4}, {"Range", 2}, {"Mutant", 1}}));
    EXPECT_EQ(LoadSaved(NextRun(store), SaveKeys::Upgrades()), levels);
}

TEST(SaveKeys, StoredUpgradesMissingATypeKeepItsDefaultAndIgnoreUnknownNames) {
    Engine::SaveStore store = EmptyStore();
    // Range is read as 3, while Melee and Mutant are absent and keep 1. The entry "1" is not taken
    // as an enumerator number, so its 9 reaches no type.
    store.SetIntMap("Upgrades", {{"Range", 3}, {"1", 9}, {"Soldier", 5}});
    const UpgradeLevels expected{{EZombieType::Melee, 1}, {EZombieType::Range, 3}, {EZombieType::Mutant, 1}};
    EXPECT_EQ(LoadSaved(store, SaveKeys::Upgrades()), expected);
}

TEST(SaveKeys, NoKeyUsesAnEnumeratorNumber) {
    // The argument of Money is just its default and has no part in the name.
    std::vector<std::string> names{SaveKeys::Level().name,    SaveKeys::Tutorial().name, SaveKeys::Money(0).name,
                                   SaveKeys::Upgrades().name, SaveKeys::Sound().name,    SaveKeys::Vibration().name};
    for (const auto& entry : EnumNames(EZombieType{})) {
        names.push_back(SaveKeys::Progress(entry.value).name);
    }
    for (const std::string& name : names) {
        for (const char c : name) {
            // isdigit is undefined for negative values other than EOF, and plain char may be
            // signed, hence the cast.
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(c))) << name;
        }
    }
}

TEST(SaveKeys, ProgressOfAValueOutsideTheTypesIsAnOutOfRangeError) {
    EXPECT_THROW((void)SaveKeys::Progress(static_cast<EZombieType>(3)), std::out_of_range);
}

} // namespace
