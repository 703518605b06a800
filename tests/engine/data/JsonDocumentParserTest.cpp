/*
 * Checks that JsonDocumentParser turns unusable text into a DataError naming the file and the
 * place, and leaves the values of usable text as they were. The refusals go through ParseError,
 * which parses under a fixed file name and returns the message. The tests then compare that
 * message whole, or only its length or a part of it where the input is huge or not valid UTF-8.
 */
#include "engine/data/JsonDocumentParser.h"

#include "engine/data/DataError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::JsonDocumentParser;

namespace {

// When nothing is thrown it records a failure and returns an empty string, so a loop over cases
// carries on. An empty message would satisfy the length checks below, but the test has failed by
// then. Exceptions of other types are not caught here.
std::string ParseError(const std::string& text) {
    try {
        JsonDocumentParser::Parse("broken.json", text);
    } catch (const Engine::DataError& error) {
        EXPECT_EQ(error.Where().file, "broken.json");
        return error.what();
    }
    ADD_FAILURE() << "expected a DataError for: " << text;
    return {};
}

} // namespace

// Column 18 of the third line is the "]" after "tru": the parser notices the broken literal at the
// first character that does not fit.
TEST(JsonDocumentParser, AMalformedFileGivesOneErrorWithLineAndColumn) {
    const std::string text = "{\"scene\": {\n  \"path\": \"Tests/A\",\n  \"objects\": [tru]\n}}";
    EXPECT_EQ(ParseError(text), "broken.json: parse error at line 3, column 18: syntax error while parsing value - "
                                "invalid literal; last read: '\"objects\": [tru]'");
}

TEST(JsonDocumentParser, ANulByteAnywhereIsAnErrorAtItsPlace) {
    struct Case {
        std::string text;
        std::string message;
    };
    using namespace std::string_literals;
    // The s suffix keeps the whole text. Without it the strings would end at the first NUL, and
    // the last case would be empty. In the first case {"a": 1} fills columns 1 to 8, so the NUL is
    // at column 9.
    const std::vector<Case> cases = {
        {"{\"a\": 1}\0{\"b\": 2}"s, "broken.json: line 1, column 9: a NUL byte; designer files are plain text"},
        {"{\n  \"a\": \"x\0y\"\n}"s, "broken.json: line 2, column 10: a NUL byte; designer files are plain text"},
        {"\0"s, "broken.json: line 1, column 1: a NUL byte; designer files are plain text"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ParseError(test.text), test.message);
    }
}

TEST(JsonDocumentParser, MessagesQuoteTheDocumentBriefly) {
    // The library quotes the token it stopped in: a long one, or one that is not UTF-8.
    const std::string longToken = "{\"a\": \"" + std::string(100000, 'x') + "\\u00zz\"}";
    // The bad escape comes after 100000 characters of the same string, all of which belong to the
    // token being quoted.
    EXPECT_LE(ParseError(longToken).size(), 400u);
    const std::string notUtf8 = "{\"a\": \"\xff\xfe\"}";
    EXPECT_EQ(ParseError(notUtf8).find('\xff'), std::string::npos);
    // The two long keys are equal, so this text reaches the duplicate key message, which has to
    // shorten what it quotes as well.
    const std::string longKey = "{\"" + std::string(100000, 'k') + "\": 1, \"" + std::string(100000, 'k') + "\": 2}";
    EXPECT_LE(ParseError(longKey).size(), 400u);
}

TEST(JsonDocumentParser, TruncationsAndOverflowsAreErrors) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The cut-off object is 22 characters long and is reported at column 23, one past its end.
    // 1e400 is well-formed JSON but beyond the range of a double, about 1.8e308.
    const std::vector<Case> cases = {
        {"", "broken.json: parse error at line 1, column 1: syntax error while parsing value - unexpected end of "
             "input; expected '[', '{', or a literal"},
        {R"({"scene": {"path": "A")", "broken.json: parse error at line 1, column 23: syntax error while parsing "
                                      "object - unexpected end of input; expected '}'"},
        {R"({"a": 1e400})", "broken.json: line 1, column 12: number overflow parsing '1e400'"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(ParseError(test.text), test.message);
    }
}

// The place is a JSON pointer to the object holding the key, counted from 0, so the second entry
// of "objects" is /scene/objects/1. The root has an empty pointer and is called "the document"
// instead. Equal values do not excuse a repeated key.
TEST(JsonDocumentParser, AKeyGivenTwiceInOneObjectIsAnError) {
    EXPECT_EQ(ParseError(R"({"scene": {"objects": [{"name": "A"}, {"name": "B", "tag": "x", "name": "C"}]}})"),
              R"(broken.json: duplicate key "name" in /scene/objects/1)");
    EXPECT_EQ(ParseError(R"({"a": 1, "a": 1})"), R"(broken.json: duplicate key "a" in the document)");
    // The same key in different objects is fine.
    EXPECT_NO_THROW(JsonDocumentParser::Parse("ok.json", R"([{"a": 1}, {"a": {"a": 2}}])"));
}

TEST(JsonDocumentParser, NestingIsLimited) {
    const std::size_t limit = JsonDocumentParser::MaxDepth;
    const std::string deepest = std::string(limit, '[') + std::string(limit, ']');
    EXPECT_NO_THROW(JsonDocumentParser::Parse("deep.json", deepest));

    const std::string tooDeep = "{\"a\": " + std::string(limit, '[') + std::string(limit, ']') + "}";
    EXPECT_EQ(
        ParseError(tooDeep), "broken.json: nesting deeper than 128 levels at /a" + [&] {
            // The object is level 1 and the array at /a is level 2, so 126 steps of "/0" lead to
            // level 128. That is the last level allowed, and the array opened inside it is the one
            // refused.
            std::string pointer;
            for (std::size_t i = 0; i + 2 < limit; ++i) {
                pointer += "/0";
            }
            return pointer;
        }());
    // These brackets are never closed, yet the depth is what gets reported, so the limit must act
    // during parsing and not on a finished tree.
    EXPECT_NE(ParseError(std::string(100000, '[')).find("nesting deeper than 128 levels"), std::string::npos);
}

TEST(JsonDocumentParser, KeepsEveryValue) {
    const nlohmann::json document = JsonDocumentParser::Parse(
        "ok.json", R"({"a": [1, -2, 3.5, "x", true, null, {"b": []}], "c": 18446744073709551615})");
    EXPECT_EQ(document,
              nlohmann::json::parse(R"({"a": [1, -2, 3.5, "x", true, null, {"b": []}], "c": 18446744073709551615})"));
    // The library also treats an integer and a floating-point number as equal when their values
    // match after conversion, so the comparison above does not prove that the largest 64-bit value
    // stayed an integer.
    EXPECT_TRUE(document["c"].is_number_unsigned());
}
