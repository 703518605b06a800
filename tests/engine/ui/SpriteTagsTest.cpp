/*
 * Runs SplitSpriteTags over a table of strings and compares the ordered list of text and sprite
 * runs it gives back with the one expected.
 */
#include "engine/ui/SpriteTags.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::SplitSpriteTags;
using Engine::TextRun;
using Runs = std::vector<TextRun>;

namespace {

TextRun Text(const char* value) { return {TextRun::Kind::Text, value}; }
TextRun Sprite(const char* name) { return {TextRun::Kind::Sprite, name}; }

} // namespace

TEST(SpriteTags, SplitsTextAtInlineSprites) {
    struct Case {
        const char* text;
        Runs expected;
    };
    // Quotes around a name and spaces about the equals sign are dropped from the sprite run, while
    // spaces outside the tag stay in the text run. Two tags side by side give two sprite runs with
    // no empty text run between them.
    const Case cases[] = {
        {"", {}},
        {"关卡 3", {Text("关卡 3")}},
        {"<sprite name=coinChapter> 120", {Sprite("coinChapter"), Text(" 120")}},
        {"<sprite name=coinChapter> +0", {Sprite("coinChapter"), Text(" +0")}},
        {"a<sprite name=\"x\">b<sprite name='y'>", {Text("a"), Sprite("x"), Text("b"), Sprite("y")}},
        {"<sprite name=a><sprite name=b>", {Sprite("a"), Sprite("b")}},
        {"<sprite  name = coin >!", {Sprite("coin"), Text("!")}},
        // Not sprite tags: kept as written.
        {"<b>bold</b>", {Text("<b>bold</b>")}},
        {"<sprite>", {Text("<sprite>")}},
        {"<sprite name=>", {Text("<sprite name=>")}},
        {"<spritesheet name=a>", {Text("<spritesheet name=a>")}},
        {"<sprite index=3> x", {Text("<sprite index=3> x")}},
        {"cost <sprite name=coin", {Text("cost <sprite name=coin")}},
        {"<sprite name=a b>", {Text("<sprite name=a b>")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitSpriteTags(c.text), c.expected) << c.text;
    }
}
