#include "engine/platform/TextExcerpt.h"

#include <gtest/gtest.h>

#include <string>

using Engine::TextExcerpt;

TEST(TextExcerpt, KeepsPrintableUtf8AndShowsEverythingElseAsAQuestionMark) {
    struct Case {
        const char* name;
        std::string text;
        std::string excerpt;
    };
    const Case cases[] = {
        {"plain text", "Melee 3", "Melee 3"},
        {"characters of several bytes", "升级 \xF0\x9F\x98\x80", "升级 \xF0\x9F\x98\x80"},
        {"control characters", std::string("a\nb\tc\0d\x7F", 8), "a?b?c?d?"},
        {"bytes that start nothing",
         "a\xff\xfe"
         "b",
         "a??b"},
        {"a cut-off character at the end", "ab\xE5\x8D", "ab??"},
        {"an over-long encoding", "\xC0\xAF", "??"},
        {"a surrogate in UTF-8", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextExcerpt::Of(c.text), c.excerpt) << c.name;
    }
}

TEST(TextExcerpt, LongTextIsCutOnACharacterBoundaryAndSaysHowLongItWas) {
    EXPECT_EQ(TextExcerpt::Of(std::string(10, 'x'), 10), std::string(10, 'x'));
    EXPECT_EQ(TextExcerpt::Of(std::string(11, 'x'), 10), std::string(10, 'x') + "... (11 bytes)");
    // Three bytes a character: the fourth would cross the limit of 10.
    EXPECT_EQ(TextExcerpt::Of("升升升升", 10), "升升升... (12 bytes)");
    EXPECT_LE(TextExcerpt::Of(std::string(1 << 20, 'k')).size(), TextExcerpt::DefaultLimit + 20);
}
