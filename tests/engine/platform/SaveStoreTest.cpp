/*
 * Pins down how SaveStore behaves over a memory backend: typed reads with defaults, writes that go
 * straight through, deletion, key order, JSON output and refused input. Most tests change the
 * store through MemoryStore and then look at the backend beside it, whose StoreCount shows whether
 * a call wrote anything. Reads and refused calls must leave that count alone.
 */
#include "engine/platform/SaveStore.h"
#include "engine/platform/MemorySaveBackend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <stdexcept>

using Engine::MemorySaveBackend;
using Engine::SaveEntries;
using Engine::SaveIntMap;
using Engine::SaveStore;
using Engine::SaveValueType;

namespace {

// A store over a memory backend that the test can still look into.
struct MemoryStore {
    explicit MemoryStore(SaveEntries initial = {})
        : MemoryStore(std::make_unique<MemorySaveBackend>(std::move(initial))) {}

    // The order of these two members matters. The reference is bound from the pointer first, and
    // only then is the pointer moved into the store; the other way round it would dereference an
    // emptied pointer.
    const MemorySaveBackend& backend;
    SaveStore store;

private:
    explicit MemoryStore(std::unique_ptr<MemorySaveBackend> owned) : backend(*owned), store(std::move(owned)) {}
};

const SaveIntMap Levels{{"Melee", 1}, {"Range", 4}, {"Mutant", 2}};

} // namespace

TEST(SaveStore, AbsentKeysGiveTheDefaultWithoutWriting) {
    MemoryStore memory;
    EXPECT_TRUE(memory.store.GetBool("Sound", true));
    EXPECT_FALSE(memory.store.GetBool("Tutorial", false));
    EXPECT_EQ(memory.store.GetInt("Level", 7), 7);
    // Without a default, an absent map is nullopt, which keeps it apart from a stored empty map.
    EXPECT_EQ(memory.store.GetIntMap("Upgrades"), std::nullopt);
    EXPECT_EQ(memory.store.GetIntMap("Upgrades", Levels), Levels);
    EXPECT_FALSE(memory.store.HasKey("Level"));
    EXPECT_EQ(memory.backend.StoreCount(), 0u);
}

// Six sets must give six backend writes, one each, with no batching. The integers are the two ends
// of the 32-bit range, so a narrowed or clamped value would show.
TEST(SaveStore, EachTypeRoundTripsAndEverySetWritesThrough) {
    MemoryStore memory;
    memory.store.SetBool("Tutorial", true);
    EXPECT_EQ(memory.backend.StoreCount(), 1u);
    memory.store.SetBool("Vibration", false);
    memory.store.SetInt("Money", std::numeric_limits<std::int32_t>::max());
    memory.store.SetInt("Debt", std::numeric_limits<std::int32_t>::min());
    memory.store.SetIntMap("Upgrades", Levels);
    memory.store.SetIntMap("Empty", {});
    EXPECT_EQ(memory.backend.StoreCount(), 6u);

    // A false stored is not the same as nothing stored.
    EXPECT_FALSE(memory.store.GetBool("Vibration", true));
    EXPECT_TRUE(memory.store.GetBool("Tutorial", false));
    EXPECT_EQ(memory.store.GetInt("Money", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(memory.store.GetInt("Debt", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(memory.store.GetIntMap("Upgrades"), Levels);
    EXPECT_EQ(memory.store.GetIntMap("Empty"), SaveIntMap{});

    // The backend holds what the store holds, so a store made later reads it all back.
    EXPECT_EQ(memory.backend.Stored(), memory.store.Entries());
    // Built from a copy of the stored entries, as a later run would load them.
    const SaveStore later(std::make_unique<MemorySaveBackend>(memory.backend.Stored()));
    EXPECT_EQ(later.Entries(), memory.store.Entries());
}

// A value is never converted to the type asked for. The defaults are picked to expose it: true
// read as an integer gives 42 and not 1, and the number 1 read as a bool gives false.
TEST(SaveStore, ReadingAsAnotherTypeGivesTheDefault) {
    MemoryStore memory({{"Flag", true}, {"Number", 1}, {"Map", SaveIntMap{{"Melee", 0}}}});
    EXPECT_EQ(memory.store.GetInt("Flag", 42), 42);
    EXPECT_EQ(memory.store.GetIntMap("Flag"), std::nullopt);
    EXPECT_FALSE(memory.store.GetBool("Number", false));
    EXPECT_EQ(memory.store.GetIntMap("Number", Levels), Levels);
    EXPECT_TRUE(memory.store.GetBool("Map", true));
    EXPECT_EQ(memory.store.GetInt("Map", -3), -3);
}

// A key has one value of one type, so the old integer is gone and reading it gives the default,
// while the key is still listed once.
TEST(SaveStore, SettingAnotherTypeReplacesTheValue) {
    MemoryStore memory;
    memory.store.SetInt("Level", 3);
    memory.store.SetBool("Level", true);
    EXPECT_EQ(memory.store.TypeOfKey("Level"), SaveValueType::Bool);
    EXPECT_EQ(memory.store.GetInt("Level", -1), -1);
    EXPECT_TRUE(memory.store.GetBool("Level", false));
    EXPECT_EQ(memory.store.Keys(), std::vector<std::string>{"Level"});
}

TEST(SaveStore, DeleteRemovesAndWritesOnlyWhenTheKeyExisted) {
    MemoryStore memory;
    memory.store.SetInt("Money", 5);
    memory.store.SetInt("Level", 1);
    EXPECT_FALSE(memory.store.DeleteKey("Missing"));
    // The two sets account for both writes; deleting a missing key adds none, and the real
    // deletion below brings the count to 3.
    EXPECT_EQ(memory.backend.StoreCount(), 2u);

    EXPECT_TRUE(memory.store.DeleteKey("Money"));
    EXPECT_EQ(memory.backend.StoreCount(), 3u);
    EXPECT_FALSE(memory.store.HasKey("Money"));
    EXPECT_EQ(memory.store.GetInt("Money", 9), 9);
    EXPECT_FALSE(memory.backend.Stored().contains("Money"));
    EXPECT_EQ(memory.store.TypeOfKey("Money"), std::nullopt);
}

TEST(SaveStore, KeysAreSortedAndToJsonShowsEveryValueInItsOwnJsonType) {
    MemoryStore memory;
    memory.store.SetInt("Progress Melee", 2);
    memory.store.SetBool("Sound", false);
    memory.store.SetIntMap("Upgrades", Levels);
    // Set last but expected first, so the order of insertion cannot pass for sorted order.
    memory.store.SetInt("Level", 0);

    EXPECT_EQ(memory.store.Keys(), (std::vector<std::string>{"Level", "Progress Melee", "Sound", "Upgrades"}));
    const nlohmann::json expected = {{"Level", 0},
                                     {"Progress Melee", 2},
                                     {"Sound", false},
                                     {"Upgrades", {{"Melee", 1}, {"Mutant", 2}, {"Range", 4}}}};
    const nlohmann::json actual = memory.store.ToJson();
    EXPECT_EQ(actual, expected) << actual.dump();
    EXPECT_TRUE(actual.at("Sound").is_boolean());
    // JSON numbers compare equal across integer and floating point, so 0.0 would have passed the
    // comparison above.
    EXPECT_TRUE(actual.at("Level").is_number_integer());
    // An empty store must still give an object, not null.
    EXPECT_TRUE(SaveStore(std::make_unique<MemorySaveBackend>()).ToJson().is_object());
}

TEST(SaveStore, RefusesKeysThatCannotBeStored) {
    MemoryStore memory;
    const std::string notUtf8 = "Bad\xff";
    EXPECT_THROW(memory.store.SetInt("", 1), std::invalid_argument);
    EXPECT_THROW(memory.store.SetBool(notUtf8, true), std::invalid_argument);
    // Keys inside a map are held to the same UTF-8 rule as the key of the entry itself.
    EXPECT_THROW(memory.store.SetIntMap("Upgrades", SaveIntMap{{notUtf8, 1}}), std::invalid_argument);
    // A refused set must throw before it changes anything, in the store or in the backend.
    EXPECT_TRUE(memory.store.Entries().empty());
    EXPECT_EQ(memory.backend.StoreCount(), 0u);

    // Unusual but valid keys are kept as they are.
    memory.store.SetInt("Прогресс \"1\"\n", 1);
    EXPECT_EQ(memory.store.GetInt("Прогресс \"1\"\n", 0), 1);
}

TEST(SaveStore, RefusesANullBackend) {
    EXPECT_THROW(SaveStore(std::unique_ptr<Engine::ISaveBackend>()), std::invalid_argument);
}
