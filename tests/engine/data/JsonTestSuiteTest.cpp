#include "engine/data/DataError.h"
#include "engine/data/JsonDocumentParser.h"

#include "JsonTestSuite.h"

#include <gtest/gtest.h>

#include <string>

// Designer files are JSON with two refusals of their own: a key given twice in one object, and
// nesting deeper than the parser's limit (no accepted case of the suite nests that deep).
TEST(JsonTestSuite, TheDesignerDataParserRefusesEveryRejectedCaseAndAcceptsEveryValidOne) {
    JSON_TEST_SUITE_CASES(cases);
    ASSERT_FALSE(cases->empty());
    for (const JsonTestSuite::Case& c : *cases) {
        SCOPED_TRACE(c.name);
        const bool duplicateKey = c.name.find("duplicated_key") != std::string::npos;
        try {
            (void)Engine::JsonDocumentParser::Parse(c.name, c.input);
            EXPECT_FALSE(JsonTestSuite::MustRefuse(c)) << "accepted " << c.input.substr(0, 80);
            EXPECT_FALSE(duplicateKey);
        } catch (const Engine::DataError& error) {
            const std::string message = error.what();
            EXPECT_FALSE(JsonTestSuite::MustAccept(c) && !duplicateKey) << message;
            EXPECT_EQ(message.rfind(c.name + ": ", 0), 0u) << "the message names the file: " << message;
            EXPECT_LE(message.size(), 400u);
        }
    }
}
