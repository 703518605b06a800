/*
 * Runs the URL opener against a fake browser window and compares what reaches window.open, what
 * Open returns and what lands in the log. Each test builds the fake window before the opener, so
 * the opener finds the fake in place when it is asked to open something. A good address must
 * arrive unchanged and leave the log empty; a refused address or an unusable window must give
 * false and one warning.
 */
#include "engine/web/BrowserUrlOpener.h"

#include "engine/platform/TestLog.h"

#include "BrowserStubs.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using Engine::BrowserUrlOpener;
using Engine::LogLevel;
using WebTest::FakeWindow;
using WebTest::OpenMode;

namespace {

// Splits the third argument of window.open at its commas into a set, so the tests don't depend on
// the order of the features. Spaces are kept: "noopener, noreferrer" would yield " noreferrer"
// with a leading blank, and the lookup of "noreferrer" would then fail.
std::set<std::string> Features(const std::string& list) {
    std::set<std::string> features;
    std::istringstream stream(list);
    for (std::string feature; std::getline(stream, feature, ',');) {
        features.insert(feature);
    }
    return features;
}

} // namespace

TEST(BrowserUrlOpener, OpensANewTabThatCannotReachTheGamesPage) {
    FakeWindow window(OpenMode::Records);
    TestLog test;
    BrowserUrlOpener opener(test.log);
    const std::string url = "https://play.example.org/store/apps/details?id=com.example.game&hl=en#top";
    EXPECT_TRUE(opener.Open(url));

    const nlohmann::json opened = window.Opened();
    ASSERT_EQ(opened.size(), 1u) << opened.dump();
    // These sizes are asserted rather than expected because the lines below index the call and its
    // three arguments.
    ASSERT_EQ(opened[0].size(), 3u) << opened.dump();
    EXPECT_EQ(opened[0][0], url);
    EXPECT_EQ(opened[0][1], "_blank");
    const std::set<std::string> features = Features(opened[0][2].get<std::string>());
    EXPECT_TRUE(features.contains("noopener")) << opened.dump();
    EXPECT_TRUE(features.contains("noreferrer")) << opened.dump();
    EXPECT_TRUE(test.lines.Lines().empty());
}

TEST(BrowserUrlOpener, RefusedAddressesNeverReachTheBrowser) {
    FakeWindow window(OpenMode::Records);
    TestLog test;
    BrowserUrlOpener opener(test.log);
    EXPECT_FALSE(opener.Open("javascript:alert(document.cookie)"));
    // The window is in recording mode, so an empty list shows that the address was turned down
    // before window.open was called.
    EXPECT_TRUE(window.Opened().empty());
    EXPECT_EQ(test.lines.CountAt(LogLevel::Warning), 1u);
}

TEST(BrowserUrlOpener, WithoutWindowOpenItAnswersFalseAndWarns) {
    struct Case {
        const char* name;
        OpenMode mode;
        std::size_t attempts; // calls that reached window.open
        const char* said;     // part of the warning
    };
    const Case cases[] = {
        {"no window", OpenMode::NoWindow, 0, "no window.open"},
        {"no window.open", OpenMode::NoOpen, 0, "no window.open"},
        {"window.open throws", OpenMode::Throws, 1, "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindow window(c.mode);
        TestLog test;
        BrowserUrlOpener opener(test.log);
        EXPECT_FALSE(opener.Open("https://example.com/"));
        EXPECT_EQ(window.Opened().size(), c.attempts);
        ASSERT_EQ(test.lines.Lines().size(), 1u);
        const auto& line = test.lines.Lines().front();
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find("https://example.com/"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.said), std::string::npos) << line.text;
    }
}
