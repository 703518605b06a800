#include "engine/web/LocalStorage.h"

#include "BrowserStubs.h"

#include <gtest/gtest.h>

#include <map>

using Engine::LocalStorage;
using Status = Engine::LocalStorage::Status;
using WebTest::FakeLocalStorage;
using WebTest::StorageMode;

TEST(LocalStorage, KeysAndValuesAreExactlyTheTextViewed) {
    FakeLocalStorage storage;
    // Views into longer text: nothing past their end may leak into the key or the value.
    const std::string_view line = "horde.save=升级 \"Melee\"\t2;rest";
    const std::string_view key = line.substr(0, 10);
    const std::string_view value = line.substr(11, line.find(';') - 11);
    ASSERT_EQ(LocalStorage::Write(key, value).status, Status::Done);
    EXPECT_EQ(storage.Items(), (std::map<std::string, std::string>{{"horde.save", "升级 \"Melee\"\t2"}}));

    const LocalStorage::Answer read = LocalStorage::Read(line.substr(0, 10));
    EXPECT_EQ(read.status, Status::Done);
    EXPECT_EQ(read.text, value);

    ASSERT_TRUE(LocalStorage::Write("empty", "").status == Status::Done);
    const LocalStorage::Answer empty = LocalStorage::Read("empty");
    EXPECT_EQ(empty.status, Status::Done); // an empty value is there, not missing
    EXPECT_EQ(empty.text, "");
}

TEST(LocalStorage, EveryCallAnswersWithAStatusInEveryState) {
    struct Case {
        const char* name;
        StorageMode mode;
        Status read; // of a key that holds a value
        Status write;
        Status remove;
        const char* said; // part of the text of a failed write, if it fails
    };
    const Case cases[] = {
        {"working", StorageMode::Working, Status::Done, Status::Done, Status::Done, ""},
        {"full", StorageMode::Full, Status::Done, Status::Full, Status::Done, "QuotaExceededError"},
        {"private mode", StorageMode::Refusing, Status::Unavailable, Status::Unavailable, Status::Unavailable,
         "SecurityError"},
        {"absent", StorageMode::Absent, Status::Unavailable, Status::Unavailable, Status::Unavailable,
         "no local storage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLocalStorage storage;
        storage.Put("held", "value");
        storage.SetMode(c.mode);
        EXPECT_EQ(LocalStorage::Read("held").status, c.read);
        EXPECT_EQ(LocalStorage::Read("never stored").status,
                  c.read == Status::Done ? Status::Missing : Status::Unavailable);
        const LocalStorage::Answer written = LocalStorage::Write("other", "text");
        EXPECT_EQ(written.status, c.write);
        EXPECT_NE(written.text.find(c.said), std::string::npos) << written.text;
        EXPECT_EQ(LocalStorage::Remove("never stored").status, c.remove);
        EXPECT_EQ(LocalStorage::Remove("held").status, c.remove);
        // Persistence is asked for whatever the state; it must never throw at the game.
        EXPECT_NO_THROW(LocalStorage::RequestPersistence());
    }
}
