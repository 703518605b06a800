/*
 * Tests the browser's save backend, mostly through a SaveStore on top of it, against a fake local
 * storage whose mode can be switched between working, full, refusing and absent. A test usually
 * seeds the storage, opens a store to load from it, changes values, and then looks at three
 * things: the store's entries, the raw items left in storage, and the warnings logged. A second
 * store or backend on the same storage plays the part of the next run. The load comes first for a
 * reason: what it met decides whether later writes are allowed.
 */
#include "engine/web/LocalStorageSaveBackend.h"

#include "engine/platform/FileSaveBackend.h"
#include "engine/platform/HostileSaves.h"
#include "engine/platform/SaveFileFormat.h"
#include "engine/platform/SaveStore.h"
#include "engine/platform/TempDirectory.h"
#include "engine/platform/TestLog.h"

#include "BrowserStubs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::LocalStorageSaveBackend;
using Engine::LogLevel;
using Engine::SaveEntries;
using Engine::SaveIntMap;
using Engine::SaveStore;
using WebTest::FakeLocalStorage;
using WebTest::StorageMode;

namespace {

constexpr const char* Key = LocalStorageSaveBackend::DefaultKey;

// Storage and log belong to the fixture and outlive the stores opened in a test, so each OpenStore
// call sees what the earlier ones left behind and all their warnings add up in one log.
class LocalStorageSave : public testing::Test {
protected:
    // One run of the game: a fresh store reading local storage.
    SaveStore OpenStore() { return SaveStore(std::make_unique<LocalStorageSaveBackend>(test.log)); }

    FakeLocalStorage storage;
    TestLog test;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The log holds exactly one line, a warning, saying each of `parts`.
void ExpectOneWarningSaying(const TestLog& test, std::initializer_list<std::string> parts) {
    // Asserted because front() on an empty list is undefined. The assertion only leaves this
    // helper, not the calling test, so a caller that goes on to read the first line has to check
    // for itself that there is one.
    ASSERT_EQ(test.lines.Lines().size(), 1u);
    const auto& line = test.lines.Lines().front();
    EXPECT_EQ(line.level, LogLevel::Warning);
    for (const std::string& part : parts) {
        EXPECT_TRUE(Contains(line.text, part)) << part << " missing from: " << line.text;
    }
}

// A valid save with Level 2 and Sound false. Tests compare the stored text with it to prove that a
// save was left alone, and its entries with the values loaded.
std::string GoodText() {
    return R"({"version": 1, "entries": {"Level": {"type": "int", "value": 2}, )"
           R"("Sound": {"type": "bool", "value": false}}})";
}

} // namespace

TEST_F(LocalStorageSave, EveryTypeSurvivesIntoTheNextRunAsTheDesktopsText) {
    // The largest and smallest 32-bit values are used here and for Money, so that any narrowing or
    // detour through a less exact type would show.
    const SaveIntMap levels{{"Melee", 2}, {"Range", 1}, {"Mutant", std::numeric_limits<std::int32_t>::max()}};
    {
        SaveStore store = OpenStore();
        store.SetBool("Tutorial", true);
        store.SetBool("Sound", false);
        store.SetInt("Level", 1); // must not come back as the boolean true
        store.SetInt("Money", std::numeric_limits<std::int32_t>::min());
        store.SetIntMap("Upgrades", levels);
        // An empty map must come back as an entry of its own, not vanish as if the key had not
        // been set.
        store.SetIntMap("None", {});
        store.SetInt("升级 \"quoted\"\n", 7); // several bytes per character, escapes
        store.SetInt("Progress Melee", 3);
        // A deleted key must be absent from the next run as well, which is why "Progress Melee" is
        // missing from the expected entries.
        store.DeleteKey("Progress Melee");
    }
    const SaveEntries expected{{"Tutorial", true},
                               {"Sound", false},
                               {"Level", std::int32_t{1}},
                               {"Money", std::numeric_limits<std::int32_t>::min()},
                               {"Upgrades", levels},
                               {"None", SaveIntMap{}},
                               {"升级 \"quoted\"\n", std::int32_t{7}}};
    EXPECT_EQ(OpenStore().Entries(), expected);
    EXPECT_TRUE(test.lines.Lines().empty());

    // The desktop writes the same entries byte for byte, so a save moves between the two.
    TempDirectory folder;
    ASSERT_TRUE(Engine::FileSaveBackend(folder.Path(), test.log).StoreAll(expected));
    const std::map<std::string, std::string> items = storage.Items();
    // One item in total: all entries share a single text under the default key rather than taking
    // one storage key each.
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(items.contains(Key));
    EXPECT_EQ(items.at(Key), ReadFile(folder.Path() / Engine::FileSaveBackend::FileName));
    EXPECT_EQ(Engine::SaveFileFormat::Decode(nlohmann::json::parse(items.at(Key))), expected);
}

TEST_F(LocalStorageSave, AMissingKeyIsAnEmptySaveAndLoadingWritesNothing) {
    // Local storage is shared by all pages of an origin, so foreign keys must survive a load
    // untouched.
    storage.Put("some.other.page", "left alone");
    const SaveStore store = OpenStore();
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_TRUE(test.lines.Lines().empty());
    EXPECT_EQ(storage.WriteAttempts(), 0);
    EXPECT_EQ(storage.Items(), (std::map<std::string, std::string>{{"some.other.page", "left alone"}}));
}

TEST_F(LocalStorageSave, EachBackendKeepsToItsOwnKey) {
    LocalStorageSaveBackend first(test.log, "first.save");
    LocalStorageSaveBackend second(test.log, "second.save");
    EXPECT_EQ(first.Key(), "first.save");
    ASSERT_TRUE(first.StoreAll({{"Level", std::int32_t{3}}}));
    ASSERT_TRUE(second.StoreAll({{"Level", std::int32_t{9}}}));
    EXPECT_EQ(first.LoadAll(), (SaveEntries{{"Level", std::int32_t{3}}}));
    EXPECT_EQ(second.LoadAll(), (SaveEntries{{"Level", std::int32_t{9}}}));
    // Neither backend may fall back to the default key when it was given one of its own.
    EXPECT_FALSE(storage.Items().contains(Key));
}

TEST_F(LocalStorageSave, AnEmptyKeyIsRefused) {
    try {
        LocalStorageSaveBackend backend(test.log, "");
        // Reached only if the constructor did not throw. The message is checked too, so that an
        // invalid_argument about something else doesn't pass.
        FAIL() << "an empty key was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_TRUE(Contains(error.what(), "key")) << error.what();
    }
}

TEST_F(LocalStorageSave, DamagedTextIsSetAsideWithOneWarningAndTheGameStartsFromDefaults) {
    const std::string good = GoodText();
    struct Case {
        const char* name;
        std::string text;
        const char* reason; // part of the warning
    };
    const char* notJson = "is not JSON";
    const char* shape = "has the wrong shape";
    // The first three texts fail to parse, the next three parse but break the save format. The
    // last number, 2147483648, is one more than a signed 32-bit int can hold.
    std::vector<Case> cases = {
        {"empty text", "", notJson}, // an empty value is damage, not a missing save
        {"truncated text", good.substr(0, good.size() / 2), notJson},
        {"text that is no JSON", "[object Object]", notJson},
        {"bare values without types", R"({"Level": 2, "Sound": false})", shape},
        {"newer version", R"({"version": 2, "entries": {}})", shape},
        {"int beyond 32 bits", R"({"version": 1, "entries": {"Money": {"type": "int", "value": 2147483648}}})", shape},
    };
    for (const HostileSaves::Case& hostile : HostileSaves::All()) {
        // The shared list of hostile saves also serves other backends; only the entries marked for
        // the browser are run here.
        if (hostile.inBrowser) {
            cases.push_back({hostile.name, hostile.text, hostile.reason});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh storage and log for each case, so every damaged text is set aside under number 1
        // and the count of one warning is not spoiled by the case before.
        FakeLocalStorage caseStorage;
        TestLog caseLog;
        caseStorage.Put(Key, c.text);

        SaveStore store(std::make_unique<LocalStorageSaveBackend>(caseLog.log));
        EXPECT_TRUE(store.Entries().empty());

        ExpectOneWarningSaying(caseLog, {"\"horde.save\"", c.reason, "\"horde.save.damaged-1\""});
        ASSERT_FALSE(caseLog.lines.Lines().empty());
        // The warning may quote damaged text, which can hold line breaks or be very long; it still
        // has to stay on one line and within the length limit.
        EXPECT_FALSE(Contains(caseLog.lines.Lines().front().text, "\n")) << caseLog.lines.Lines().front().text;
        EXPECT_LE(caseLog.lines.Lines().front().text.size(), HostileSaves::LongestWarning);

        // The damaged text is kept for a look later, and a fresh save takes its place.
        EXPECT_EQ(caseStorage.Items(), (std::map<std::string, std::string>{{"horde.save.damaged-1", c.text}}));
        store.SetInt("Level", 5);
        // A second backend on the same storage reads the new save. The log still holding one line
        // shows that neither the write nor this load complained.
        EXPECT_EQ(LocalStorageSaveBackend(caseLog.log).LoadAll(), (SaveEntries{{"Level", std::int32_t{5}}}));
        EXPECT_EQ(caseLog.lines.Lines().size(), 1u);
    }
}

// The number is taken from what is already stored: the first load moves its text to damaged-1, the
// second finds that name taken and uses damaged-2. Both texts stay available.
TEST_F(LocalStorageSave, EarlierSetAsideTextsAreNeverOverwritten) {
    storage.Put(Key, "first damage");
    (void)OpenStore();
    storage.Put(Key, "second damage");
    (void)OpenStore();
    const std::map<std::string, std::string> expected{{"horde.save.damaged-1", "first damage"},
                                                      {"horde.save.damaged-2", "second damage"}};
    EXPECT_EQ(storage.Items(), expected);
    EXPECT_EQ(test.lines.CountAt(LogLevel::Warning), 2u);
}

TEST_F(LocalStorageSave, DamagedTextThatCannotBeSetAsideIsSaidSoAndStays) {
    storage.Put(Key, "damage");
    // Full storage still allows reading, so the load finds the damage, but the copy under a new
    // key fails. The original must not be removed then, or the only copy would be lost.
    storage.SetMode(StorageMode::Full);
    const SaveStore store = OpenStore();
    EXPECT_TRUE(store.Entries().empty());
    ExpectOneWarningSaying(test, {"could not be set aside", "QuotaExceededError"});
    EXPECT_EQ(storage.Items(), (std::map<std::string, std::string>{{Key, "damage"}}));
}

TEST_F(LocalStorageSave, FullStorageWarnsOnceAndTheGamePlaysOnFromMemory) {
    storage.Put(Key, GoodText());
    // The store takes ownership of the backend, so a raw pointer is kept to call StoreAll directly
    // and see its result. It is valid only as long as the store lives.
    LocalStorageSaveBackend* backend = nullptr;
    SaveStore store = [&] {
        auto owned = std::make_unique<LocalStorageSaveBackend>(test.log);
        backend = owned.get();
        return SaveStore(std::move(owned));
    }();
    storage.SetMode(StorageMode::Full);

    store.SetInt("Level", 3);
    store.SetInt("Money", 40);
    store.SetBool("Sound", true);
    // Makes the fourth write attempt: each of the three Set calls above already tried one. Failing
    // is reported by the return value every time, while the log gets its warning only once.
    EXPECT_FALSE(backend->StoreAll(store.Entries()));
    EXPECT_EQ(store.GetInt("Level", 0), 3);
    EXPECT_EQ(store.GetInt("Money", 0), 40);
    EXPECT_TRUE(store.GetBool("Sound", false));
    EXPECT_EQ(storage.WriteAttempts(), 4); // it keeps trying: room may come back

    ExpectOneWarningSaying(test, {"full", "QuotaExceededError"});
    EXPECT_EQ(storage.Items().at(Key), GoodText()); // the last good save is untouched

    // Once there is room again, the next store keeps everything played meanwhile.
    storage.SetMode(StorageMode::Working);
    // Only Level changes here, yet Money and Sound arrive in storage too, because a write carries
    // all entries held in memory and not just the changed one.
    store.SetInt("Level", 4);
    EXPECT_EQ(LocalStorageSaveBackend(test.log).LoadAll(),
              (SaveEntries{{"Level", std::int32_t{4}}, {"Money", std::int32_t{40}}, {"Sound", true}}));
    storage.SetMode(StorageMode::Full);
    store.SetInt("Level", 5);
    // A second spell of full storage stays silent: a successful write in between does not bring
    // the warning back.
    EXPECT_EQ(test.lines.Lines().size(), 1u);
}

TEST_F(LocalStorageSave, UnavailableStorageAtLoadWarnsOnceAndTheGamePlaysFromMemory) {
    struct Case {
        const char* name;
        StorageMode mode;
        const char* said; // part of the warning
    };
    const Case cases[] = {
        {"no local storage", StorageMode::Absent, "no local storage"},
        {"private mode", StorageMode::Refusing, "SecurityError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLocalStorage caseStorage(c.mode);
        TestLog caseLog;
        auto owned = std::make_unique<LocalStorageSaveBackend>(caseLog.log);
        // Taken before the move below, which empties the pointer but leaves the backend itself
        // where it is.
        LocalStorageSaveBackend& backend = *owned;
        SaveStore store(std::move(owned));
        EXPECT_TRUE(store.Entries().empty());

        store.SetInt("Level", 2);
        store.SetIntMap("Upgrades", {{"Melee", 1}});
        // Storage that can't be reached at load makes each later store fail, but the values set
        // meanwhile must still be readable from the store.
        EXPECT_FALSE(backend.StoreAll(store.Entries()));
        EXPECT_EQ(store.GetInt("Level", 0), 2);
        EXPECT_EQ(store.GetIntMap("Upgrades"), (SaveIntMap{{"Melee", 1}}));

        ExpectOneWarningSaying(caseLog, {"\"horde.save\"", c.said, "memory"});
    }
}

TEST_F(LocalStorageSave, StorageThatRefusedTheLoadIsNeverWrittenOver) {
    storage.Put(Key, GoodText());
    storage.SetMode(StorageMode::Refusing);
    auto owned = std::make_unique<LocalStorageSaveBackend>(test.log);
    LocalStorageSaveBackend& backend = *owned;
    SaveStore store(std::move(owned));

    // Access comes back, but this run only knows defaults: writing them would wipe the save.
    storage.SetMode(StorageMode::Working);
    store.SetInt("Money", 0);
    EXPECT_FALSE(backend.StoreAll(store.Entries()));
    // Zero attempts, not just failed ones: the backend turns the write down itself, although the
    // storage would accept it by now.
    EXPECT_EQ(storage.WriteAttempts(), 0);
    EXPECT_EQ(storage.Items().at(Key), GoodText());
    EXPECT_EQ(test.lines.Lines().size(), 1u);

    // A load that reads the save again makes writing safe again.
    const SaveEntries saved{{"Level", std::int32_t{2}}, {"Sound", false}};
    // Called on the same backend, not a new one, since the block on writing is state that the
    // backend keeps from its last load.
    EXPECT_EQ(backend.LoadAll(), saved);
    EXPECT_TRUE(backend.StoreAll(saved));
}

// Uses no fixture, because each case needs its own storage and navigator in place before the store
// is made.
TEST(LocalStorageSavePersistence, AsksOnceToKeepTheStorageAndNeverFailsOverTheAnswer) {
    struct Case {
        const char* name;
        WebTest::NavigatorShape navigator;
        int requests;
    };
    using WebTest::PersistMode;
    const Case cases[] = {
        {"persist offered", {true, WebTest::VibrateMode::Absent, PersistMode::Records}, 1},
        {"persist throws", {true, WebTest::VibrateMode::Absent, PersistMode::Throws}, 1},
        {"no storage manager", {true, WebTest::VibrateMode::Absent, PersistMode::Absent}, 0},
        {"no navigator", {false, WebTest::VibrateMode::Absent, PersistMode::Absent}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLocalStorage storage;
        WebTest::FakeNavigator navigator(c.navigator);
        TestLog test;
        SaveStore store(std::make_unique<LocalStorageSaveBackend>(test.log));
        store.SetInt("Level", 2);
        // Both a load and a write have happened by now, so a request made on each of them would
        // count 2 here.
        EXPECT_EQ(navigator.PersistRequests(), c.requests);
        // A refusal must not surface as an unhandled rejection.
        EXPECT_EQ(navigator.PersistRefusalsHandled(), c.navigator.persist == PersistMode::Records ? 1 : 0);
        EXPECT_TRUE(storage.Items().contains(Key));
        EXPECT_TRUE(test.lines.Lines().empty());
    }
}
