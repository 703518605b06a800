/*
 * Checks how the desktop program's arguments are parsed: accepted options end up in the result's
 * fields, omitted ones stay unset, and bad ones throw std::invalid_argument with a message that
 * names the problem.
 */
#include "apps/desktop/DesktopCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DesktopCommandLine, ReadsEveryOption) {
    // `--assets` is the option that may repeat: both folders are kept, in the order given.
    const DesktopCommandLine line = DesktopCommandLine::Parse(
        {"--script", "a.jsonl", "--size", "360x640", "--save-dir", "saves", "--assets", "x", "--assets", "y"});
    ASSERT_TRUE(line.script.has_value());
    EXPECT_EQ(*line.script, "a.jsonl");
    ASSERT_TRUE(line.size.has_value());
    EXPECT_EQ(line.size->width, 360);
    EXPECT_EQ(line.size->height, 640);
    EXPECT_EQ(line.saveDirectory, std::filesystem::path("saves"));
    EXPECT_EQ(line.assets, (std::vector<std::filesystem::path>{"x", "y"}));
    EXPECT_FALSE(line.help);
}

TEST(DesktopCommandLine, DefaultsLeaveTheChoicesToTheProgram) {
    const DesktopCommandLine line = DesktopCommandLine::Parse({});
    // Tests that the optionals hold no value, so a default filled in by the parser would fail
    // here.
    EXPECT_FALSE(line.script || line.size || line.saveDirectory || line.help);
    EXPECT_TRUE(line.assets.empty());
    EXPECT_TRUE(DesktopCommandLine::Parse({"-h"}).help);
    EXPECT_TRUE(DesktopCommandLine::Parse({"--help"}).help);
}

TEST(DesktopCommandLine, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each message is a fragment of the expected text. In the repeated `--size` case both sizes
    // are well formed, so only the repetition can be at fault. The size cases cover a missing
    // part, zero, a negative number, a height over the limit, a letter among the digits and a
    // third part.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown argument \"--frobnicate\""},
        {{"--script"}, "--script needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--script", "a", "--script", "b"}, "--script is given twice"},
        {{"--save-dir", "a", "--save-dir", "b"}, "--save-dir is given twice"},
        {{"--size", "720x1280", "--size", "1x1"}, "--size is given twice"},
        {{"--size", "720"}, "not \"720\""},
        {{"--size", "x1280"}, "not \"x1280\""},
        {{"--size", "720x"}, "not \"720x\""},
        {{"--size", "0x1280"}, "not \"0x1280\""},
        {{"--size", "720x-5"}, "not \"720x-5\""},
        {{"--size", "720x16385"}, "not \"720x16385\""},
        {{"--size", "72ox1280"}, "not \"72ox1280\""},
        {{"--size", "720x1280x3"}, "not \"720x1280x3\""},
    };
    for (const Case& c : cases) {
        try {
            DesktopCommandLine::Parse(c.arguments);
            // Reached only when Parse did not throw; without it a wrongly accepted argument would
            // pass unnoticed. The loop then goes on to the remaining cases.
            ADD_FAILURE() << c.arguments.front() << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
