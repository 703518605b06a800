/*
 * Checks that saves written to a folder come back unchanged in the next run, and that a bad file
 * or a failed write costs the player no more than it must. A run is played by opening a store on
 * the folder: it reads the file then, and writes it again as values are set. The tests put a file
 * in place or write one through a store, open another store, and look at the entries, the folder
 * and the log together. The log matters throughout, since a sound save must stay silent and a
 * damaged one must warn once.
 */
#include "engine/platform/FileSaveBackend.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SaveFileFormat.h"
#include "engine/platform/SaveStore.h"

#include "HostileSaves.h"
#include "TempDirectory.h"
#include "TestLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <vector>

using Engine::FileSaveBackend;
using Engine::LogLevel;
using Engine::SaveEntries;
using Engine::SaveIntMap;
using Engine::SaveStore;

namespace {

// Each test gets a new fixture, and with it its own folder and log. The stores a test opens share
// both, so the log gathers the lines of several runs.
class FileSave : public testing::Test {
protected:
    std::filesystem::path SavePath() const { return folder.Path() / FileSaveBackend::FileName; }
    // Numbers start at 1 and go up with each file set aside in the same folder.
    std::filesystem::path DamagedPath(int number) const {
        return folder.Path() / (std::string(FileSaveBackend::FileName) + ".damaged-" + std::to_string(number));
    }
    // One run of the game: a fresh store reading the folder.
    SaveStore OpenStore() { return SaveStore(std::make_unique<FileSaveBackend>(folder.Path(), test.log)); }

    TempDirectory folder;
    TestLog test;
};

// A file that this backend wrote, for cases that damage it.
std::string GoodFile() {
    return R"({"version": 1, "entries": {"Level": {"type": "int", "value": 2}, )"
           R"("Sound": {"type": "bool", "value": false}}})";
}

} // namespace

TEST_F(FileSave, EveryTypeSurvivesIntoTheNextRunExactly) {
    const SaveIntMap levels{{"Melee", 2}, {"Range", 1}, {"Mutant", std::numeric_limits<std::int32_t>::max()}};
    {
        // The block ends this store before the next one opens, so the values below can only come
        // from the file.
        SaveStore store = OpenStore();
        store.SetBool("Tutorial", true);
        store.SetBool("Sound", false);
        store.SetInt("Level", 1); // must not come back as the boolean true
        store.SetInt("Money", std::numeric_limits<std::int32_t>::min());
        store.SetIntMap("Upgrades", levels);
        // An empty map is still an entry: it must come back as an empty map and not as a missing
        // key.
        store.SetIntMap("None", {});
        store.SetInt("Progress Melee", 3);
        store.DeleteKey("Progress Melee");
    }
    const SaveStore next = OpenStore();
    const SaveEntries expected{{"Tutorial", true},         {"Sound", false},
                               {"Level", std::int32_t{1}}, {"Money", std::numeric_limits<std::int32_t>::min()},
                               {"Upgrades", levels},       {"None", SaveIntMap{}}};
    // Compares the whole set, so the deleted key must be gone and both ends of the 32-bit range
    // must be intact.
    EXPECT_EQ(next.Entries(), expected);
    EXPECT_TRUE(test.lines.Lines().empty());
}

TEST_F(FileSave, TheFileKeepsEachValuesType) {
    SaveStore store = OpenStore();
    store.SetBool("Tutorial", true);
    store.SetInt("Level", 1);
    store.SetIntMap("Upgrades", {{"Melee", 1}});
    // The store is still open here, so the file has to be complete after each set, not only once
    // the store closes.
    const nlohmann::json written = nlohmann::json::parse(ReadFile(SavePath()));
    const nlohmann::json expected = {{"version", 1},
                                     {"entries",
                                      {{"Tutorial", {{"type", "bool"}, {"value", true}}},
                                       {"Level", {{"type", "int"}, {"value", 1}}},
                                       {"Upgrades", {{"type", "intMap"}, {"value", {{"Melee", 1}}}}}}}};
    EXPECT_EQ(written, expected) << written.dump();
}

TEST_F(FileSave, AMissingFileIsAnEmptySaveAndLoadingWritesNothing) {
    const SaveStore store = OpenStore();
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_TRUE(test.lines.Lines().empty());
    // Reading alone must not leave an empty save behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(FileSave, AMissingFolderIsCreatedOnTheFirstWrite) {
    const std::filesystem::path nested = folder.Path() / "share" / "horde";
    // Uses the backend without a store, to see loading and storing apart: loading from a missing
    // folder returns nothing and creates nothing.
    FileSaveBackend backend(nested, test.log);
    EXPECT_TRUE(backend.LoadAll().empty());
    EXPECT_FALSE(std::filesystem::exists(nested));

    EXPECT_TRUE(backend.StoreAll({{"Level", std::int32_t{4}}}));
    EXPECT_EQ(backend.FilePath(), nested / "save.json");
    EXPECT_EQ(FileSaveBackend(nested, test.log).LoadAll(), (SaveEntries{{"Level", std::int32_t{4}}}));
    // Only the save itself is left behind, no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(nested), std::filesystem::directory_iterator()), 1);
}

TEST_F(FileSave, DamagedFilesAreSetAsideWithOneWarningAndTheGameStartsFromDefaults) {
    const std::string good = GoodFile();
    struct Case {
        const char* name;
        std::string contents;
        const char* reason; // part of the warning
    };
    const char* notJson = "is not JSON";
    const char* shape = "has the wrong shape";
    // Text that can't be parsed gives the first reason, and valid JSON with unexpected contents
    // gives the second. The numbers 2147483648 and -2147483649 lie one step outside a 32-bit int
    // and must be refused, not wrapped round. The garbage bytes are given with their length
    // because they contain a zero, where a plain C string would end.
    std::vector<Case> cases = {
        {"garbage bytes", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe", 11), notJson},
        {"empty file", "", notJson},
        {"truncated file", good.substr(0, good.size() / 2), notJson},
        {"JSON array", R"([{"Level": 2}])", shape},
        {"bare values without types", R"({"Level": 2, "Sound": false})", shape},
        {"no version", R"({"entries": {}})", shape},
        {"newer version", R"({"version": 2, "entries": {}})", shape},
        {"entries not an object", R"({"version": 1, "entries": [1]})", shape},
        {"entry not an object", R"({"version": 1, "entries": {"Level": 2}})", shape},
        {"unknown type", R"({"version": 1, "entries": {"Level": {"type": "float", "value": 2}}})", shape},
        {"int holding a string", R"({"version": 1, "entries": {"Level": {"type": "int", "value": "2"}}})", shape},
        {"int holding a fraction", R"({"version": 1, "entries": {"Level": {"type": "int", "value": 2.5}}})", shape},
        {"int beyond 32 bits", R"({"version": 1, "entries": {"Money": {"type": "int", "value": 2147483648}}})", shape},
        {"int below 32 bits", R"({"version": 1, "entries": {"Money": {"type": "int", "value": -2147483649}}})", shape},
        {"bool holding a number", R"({"version": 1, "entries": {"Sound": {"type": "bool", "value": 1}}})", shape},
        {"map holding a boolean",
         R"({"version": 1, "entries": {"Upgrades": {"type": "intMap", "value": {"Melee": true}}}})", shape},
        {"map that is a list", R"({"version": 1, "entries": {"Upgrades": {"type": "intMap", "value": [1, 1, 1]}}})",
         shape},
        {"entry without value", R"({"version": 1, "entries": {"Level": {"type": "int"}}})", shape},
    };
    for (const HostileSaves::Case& hostile : HostileSaves::All()) {
        cases.push_back({hostile.name, hostile.text, hostile.reason});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder and log for each case keep the set-aside number at 1 and the warning count at
        // one, whatever ran before.
        TempDirectory caseFolder;
        TestLog caseLog;
        const std::filesystem::path file = caseFolder.Path() / "save.json";
        WriteFile(file, c.contents);

        SaveStore store(std::make_unique<FileSaveBackend>(caseFolder.Path(), caseLog.log));
        // One bad entry discards the whole file, so no half-read save gets through.
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_EQ(store.GetInt("Level", 0), 0);

        ASSERT_EQ(caseLog.lines.Lines().size(), 1u);
        const auto& line = caseLog.lines.Lines().front();
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;
        // The warning may quote parts of a damaged file, so it must stay on one line and within a
        // fixed length however long or odd those contents are.
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_LE(line.text.size(), HostileSaves::LongestWarning) << line.text.substr(0, 2000);

        // The damaged bytes are kept for a look later, and a fresh save replaces them.
        const std::filesystem::path aside = caseFolder.Path() / "save.json.damaged-1";
        EXPECT_NE(line.text.find(aside.string()), std::string::npos) << line.text;
        EXPECT_EQ(ReadFile(aside), c.contents);
        // The file is moved, not copied, which leaves the name free for the next save.
        EXPECT_FALSE(std::filesystem::exists(file));
        store.SetInt("Level", 5);
        EXPECT_EQ(FileSaveBackend(caseFolder.Path(), caseLog.log).LoadAll(), (SaveEntries{{"Level", std::int32_t{5}}}));
        // Still the one warning: neither the new save nor reading it back adds a line.
        EXPECT_EQ(caseLog.lines.Lines().size(), 1u);
    }
}

TEST_F(FileSave, TheWarningNamesTheBadEntry) {
    // The boolean stands where the type says int, so the file parses and the fault lies in this
    // single entry, whose key has a space in it.
    WriteFile(SavePath(), R"({"version": 1, "entries": {"Progress Range": {"type": "int", "value": true}}})");
    (void)OpenStore();
    ASSERT_EQ(test.lines.Lines().size(), 1u);
    EXPECT_NE(test.lines.Lines()[0].text.find("\"Progress Range\""), std::string::npos) << test.lines.Lines()[0].text;
}

TEST_F(FileSave, EarlierSetAsideFilesAreNeverOverwritten) {
    WriteFile(SavePath(), "first damage");
    (void)OpenStore();
    // The first open moved the file away, so this write creates a new one, and the next open has
    // to pick the number 2.
    WriteFile(SavePath(), "second damage");
    (void)OpenStore();
    EXPECT_EQ(ReadFile(DamagedPath(1)), "first damage");
    EXPECT_EQ(ReadFile(DamagedPath(2)), "second damage");
    EXPECT_EQ(test.lines.CountAt(LogLevel::Warning), 2u);
}

TEST_F(FileSave, AFolderInPlaceOfTheFileIsSetAsideToo) {
    // A directory can't be read as a save, but it would block writing one, so it is moved out of
    // the way under the same naming.
    std::filesystem::create_directory(SavePath());
    const SaveStore store = OpenStore();
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(test.lines.CountAt(LogLevel::Warning), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(DamagedPath(1)));
}

TEST_F(FileSave, AFailedWriteIsLoggedAndKeepsTheValueForThisRun) {
    // A plain file where the save folder should be: nothing can be created below it.
    const std::filesystem::path blocked = folder.Path() / "blocked";
    WriteFile(blocked, "not a folder");
    SaveStore store(std::make_unique<FileSaveBackend>(blocked / "horde", test.log));
    store.SetInt("Money", 12);
    // The store keeps the new value in memory even though the write failed, so play goes on with
    // it until the run ends.
    EXPECT_EQ(store.GetInt("Money", 0), 12);
    ASSERT_EQ(test.lines.CountAt(LogLevel::Error), 1u);
    EXPECT_NE(test.lines.Lines()[0].text.find((blocked / "horde").string()), std::string::npos)
        << test.lines.Lines()[0].text;
    // The file that is in the way must not be deleted to make room for the folder.
    EXPECT_EQ(ReadFile(blocked), "not a folder");
}

TEST_F(FileSave, ANewSaveReplacesTheOldOneWhole) {
    SaveStore store = OpenStore();
    store.SetIntMap("Upgrades", {{"Melee", 1}, {"Range", 1}, {"Mutant", 1}});
    // The second map lacks Range and Mutant; if the store merged maps instead of replacing them,
    // both would still be there.
    store.SetIntMap("Upgrades", {{"Melee", 2}});
    EXPECT_EQ(OpenStore().GetIntMap("Upgrades"), (SaveIntMap{{"Melee", 2}}));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.json.tmp"));
}

// A player who keeps the save elsewhere links it in; the link is followed, never replaced.
TEST_F(FileSave, ASaveFileThatIsALinkIsFollowedAndStaysALink) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's mount of the host's files does not show symbolic links as they are; the page saves "
                    "to local storage";
#endif
    TempDirectory elsewhere;
    struct Case {
        const char* name;
        // A relative target is resolved from the folder that holds the link, so kept-here.json
        // ends up beside the save.
        std::filesystem::path target; // the link's text
        std::filesystem::path file;   // where that leads
    };
    const Case cases[] = {
        {"absolute link", elsewhere.Path() / "kept.json", elsewhere.Path() / "kept.json"},
        {"relative link", "kept-here.json", folder.Path() / "kept-here.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link of the previous case and not the file it leads to; in the first round
        // there is nothing to remove, which is no error.
        std::filesystem::remove(SavePath());
        WriteFile(c.file, GoodFile());
        std::filesystem::create_symlink(c.target, SavePath());
        {
            SaveStore store = OpenStore();
            EXPECT_EQ(store.GetInt("Level", 0), 2);
            store.SetInt("Level", 7);
        }
        // symlink_status looks at the link itself, where a plain status would follow it. A save
        // that renamed its new file over this path would leave an ordinary file here.
        EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(SavePath())));
        EXPECT_EQ(std::filesystem::read_symlink(SavePath()), c.target);
        EXPECT_EQ(OpenStore().GetInt("Level", 0), 7);
        // Reads the target by its own path, without the link, to show where the new value went.
        const SaveEntries linked = Engine::SaveFileFormat::Read(ReadFile(c.file));
        EXPECT_EQ(linked.at("Level"), Engine::SaveValue{std::int32_t{7}}) << "the linked file itself holds the save";
        // The temporary file belongs to the link's target, so that is the place to look for a
        // leftover.
        EXPECT_FALSE(std::filesystem::exists(Engine::AtomicFile::TemporaryPathFor(c.file)));
    }
    EXPECT_TRUE(test.lines.Lines().empty());
}
