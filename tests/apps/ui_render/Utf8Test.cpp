/*
 * Feeds byte strings to DecodeUtf8 and compares the resulting code points, first for valid
 * sequences of one to four bytes, then for malformed ones. Bad input is expected to give one
 * replacement character for each rejected byte, with the valid text around it kept.
 */
#include "apps/ui_render/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using UiRender::DecodeUtf8;
using UiRender::ReplacementCharacter;

TEST(Utf8, DecodesEachSequenceLength) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"", U""},
        {"Az 9", U"Az 9"},
        {"\xC3\xA9", U"\u00E9"},                       // two bytes
        {"\xE4\xBD\xA0\xE8\xB5\xA2", U"\u4F60\u8D62"}, // three bytes each
        {"\xF0\x9F\x92\x80", U"\U0001F480"},           // four bytes
        {"a\xE2\x80\xA6"
         "b",
         U"a\u2026b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
    }
}

TEST(Utf8, MalformedBytesBecomeOneReplacementEachAndDecodingGoesOn) {
    const char32_t r = ReplacementCharacter;
    struct Case {
        const char* what;
        std::string text;
        std::u32string expected;
    };
    // Replacements are counted per byte, not per sequence: the three bytes ED A0 80 encode a
    // surrogate and give three of them. After E4 the letter a is no continuation byte, so it must
    // survive as itself.
    const Case cases[] = {
        {"stray continuation",
         "a\x80"
         "b",
         {U'a', r, U'b'}},
        {"truncated at the end", "a\xE4\xBD", {U'a', r, r}},
        {"lead followed by ascii",
         "\xE4"
         "a",
         {r, U'a'}},
        {"overlong slash", "\xC0\xAF", {r, r}},
        {"surrogate", "\xED\xA0\x80", {r, r, r}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {r, r, r, r}},
        {"invalid lead",
         "\xFF"
         "z",
         {r, U'z'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.what;
    }
}
