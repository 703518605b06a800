#include "engine/platform/SaveFileFormat.h"

#include "engine/data/JsonTestSuite.h"

#include <gtest/gtest.h>

#include <string>

// No case of the suite is a save, so a valid one must be refused for its shape, never as text that
// is not JSON, and a rejected one as not JSON. Either kind of save is then set aside whole.
TEST(JsonTestSuite, TheSaveLoaderTellsTextThatIsNotJsonFromJsonOfTheWrongShape) {
    JSON_TEST_SUITE_CASES(cases);
    ASSERT_FALSE(cases->empty());
    for (const JsonTestSuite::Case& c : *cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)Engine::SaveFileFormat::Read(c.input);
            ADD_FAILURE() << "taken for a save: " << c.input.substr(0, 80);
        } catch (const Engine::SaveSyntaxError& error) {
            EXPECT_FALSE(JsonTestSuite::MustAccept(c)) << error.what();
            EXPECT_LE(std::string(error.what()).size(), 400u);
        } catch (const Engine::SaveFormatError& error) {
            EXPECT_FALSE(JsonTestSuite::MustRefuse(c)) << error.what();
            EXPECT_LE(std::string(error.what()).size(), 400u);
        }
    }
}
