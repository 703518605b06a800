#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SystemUrlOpener.h"
#include "engine/platform/WebAddressCheck.h"

#include "TempDirectory.h"
#include "TestLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using Engine::LogLevel;
using Engine::RecordingUrlOpener;

TEST(UrlOpener, AcceptsOnlyHttpAndHttpsAddressesWithAHost) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/", true},
        {"HTTPS://Example.COM/path?q=1&r=a%20b#top", true},
        {"https://play.example.org/store/apps/details?id=com.example.game", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://[::1]:8080/", true},
        {"https://example.com/a(b)_c~d;e=f,g*h+i!j$k'l", true},
        {"https://localhost", true},
        {"http://", false},
        {"https://", false},
        {"http:///path", false},
        {"http://?q", false},
        {"https://:443/", false},
        {"ftp://x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"//example.com", false},
        {"", false},
        {"-https://example.com", false},
        {"--help", false},
        {"https://exa mple.com", false},
        {"https://example.com/ page", false},
        {" https://example.com", false},
        {"https://example.com\n", false},
        {"https://example.com/\r\nX: y", false},
        {"https://example.com/\ttab", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://例え.jp", false},
        {"https://example.com/`id`", false},
        {"https://example.com/\"quote\"", false},
        {"https://example.com/<tag>", false},
        {"https://example.com/a|b", false},
        {"https://user:pass@example.com/", false},
        {"https://good.example@evil.example/", false},
        {"https://-option.example/", false},
        {"https://.example/", false},
        {"https://exa_mple.com/", false},
        {"https://example.com:/", false},
        {"https://example.com:99999/", false},
        {"https://example.com:12a/", false},
        {"http://[::1/", false},
        {"http://[zz]/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.url));
        TestLog test;
        RecordingUrlOpener opener(test.log);
        EXPECT_EQ(opener.Open(c.url), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(opener.Opened(), std::vector<std::string>{c.url});
            EXPECT_TRUE(test.lines.Lines().empty());
        } else {
            EXPECT_TRUE(opener.Opened().empty());
            ASSERT_EQ(test.lines.Lines().size(), 1u);
            EXPECT_EQ(test.lines.Lines()[0].level, LogLevel::Warning);
            EXPECT_EQ(test.lines.Lines()[0].text.find_first_of("\r\n"), std::string::npos);
        }
    }
}

TEST(UrlOpener, TheRefusalSaysWhy) {
    EXPECT_EQ(Engine::WebAddressCheck::Refusal("file:///x"), "it is not an http:// or https:// address");
    EXPECT_EQ(Engine::WebAddressCheck::Refusal("http://"), "it has no host");
    EXPECT_EQ(Engine::WebAddressCheck::Refusal("https://a b"), "it contains a space");
    EXPECT_EQ(Engine::WebAddressCheck::Refusal("https://a\n"), "it contains a control character");
    EXPECT_EQ(Engine::WebAddressCheck::Refusal("https://x@y"), "it names a user before the host");
}

TEST(UrlOpener, AFailedLaunchIsReported) {
    TestLog test;
    RecordingUrlOpener opener(test.log);
    opener.SetLaunchSucceeds(false);
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_EQ(opener.Opened().size(), 1u);
}

#ifndef __EMSCRIPTEN__

namespace {

// Stands in for xdg-open: records its arguments, one per line, then renames the record
// into place so that the test never reads half of it.
std::filesystem::path WriteRecorderProgram(const std::filesystem::path& folder) {
    std::filesystem::path program = folder / "fake-opener";
    WriteFile(program, "#!/bin/sh\n"
                       "out=\"$(dirname \"$0\")/args\"\n"
                       "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\"\n"
                       "mv \"$out.tmp\" \"$out\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

bool WaitForFile(const std::filesystem::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace

TEST(SystemUrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    TempDirectory folder;
    TestLog test;
    const std::filesystem::path program = WriteRecorderProgram(folder.Path());
    // Characters a shell would act on; the program must still see them verbatim.
    const std::string url = "https://example.com/?a=1&b=$(touch$IFS'pwned');touch$IFS'pwned'&c=*#frag";
    {
        Engine::SystemUrlOpener opener(test.log, program.string());
        ASSERT_TRUE(opener.Open(url));
        ASSERT_TRUE(WaitForFile(folder.Path() / "args"));
    }
    EXPECT_EQ(ReadFile(folder.Path() / "args"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pwned"));
    EXPECT_TRUE(test.lines.Lines().empty());
}

TEST(SystemUrlOpener, AMissingOpenerProgramIsAWarningNotACrash) {
    TempDirectory folder;
    TestLog test;
    Engine::SystemUrlOpener opener(test.log, (folder.Path() / "no-such-opener").string());
    EXPECT_FALSE(opener.Open("https://example.com"));
    ASSERT_EQ(test.lines.Lines().size(), 1u);
    EXPECT_EQ(test.lines.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(test.lines.Lines()[0].text.find("no-such-opener"), std::string::npos);
}

TEST(SystemUrlOpener, RefusedAddressesNeverStartTheProgram) {
    TempDirectory folder;
    TestLog test;
    const std::filesystem::path program = WriteRecorderProgram(folder.Path());
    Engine::SystemUrlOpener opener(test.log, program.string());
    EXPECT_FALSE(opener.Open("--help"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    // A good address afterwards shows the program works, so its record would have appeared.
    ASSERT_TRUE(opener.Open("https://example.com"));
    ASSERT_TRUE(WaitForFile(folder.Path() / "args"));
    EXPECT_EQ(ReadFile(folder.Path() / "args"), "1\nhttps://example.com\n");
}

#endif
