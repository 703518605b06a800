/*
 * Checks the conversion between zombie types and their names in both directions, including values
 * and texts that have no counterpart. An unknown number raises an error, while an unknown text
 * gives an empty result.
 */
#include "game/shared/EZombieType.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct NamedType {
    EZombieType type;
    const char* name;
};

class ZombieTypeNames : public testing::TestWithParam<NamedType> {};

TEST_P(ZombieTypeNames, NameAndBackAgain) {
    const NamedType& row = GetParam();
    EXPECT_EQ(ZombieTypeName(row.type), row.name);
    EXPECT_EQ(ZombieTypeFromName(row.name), row.type);
}

INSTANTIATE_TEST_SUITE_P(EZombieType, ZombieTypeNames,
                         testing::Values(NamedType{EZombieType::Melee, "Melee"}, NamedType{EZombieType::Range, "Range"},
                                         NamedType{EZombieType::Mutant, "Mutant"}));

// The named values are 0 to 2, so 3 is the first one past the end and -1 the first one before the
// start.
TEST(EZombieType, ValueOutsideTheNamedOnesIsAnOutOfRangeErrorNamingTheParameter) {
    try {
        (void)ZombieTypeName(static_cast<EZombieType>(3));
        FAIL() << "no error for 3";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("type"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find('3'), std::string::npos) << error.what();
    }
    EXPECT_THROW((void)ZombieTypeName(static_cast<EZombieType>(-1)), std::out_of_range);
}

// Matching is exact: case is not folded, a trailing space is not trimmed, and "0" is not read as a
// number.
TEST(EZombieType, OnlyExactEnumeratorNamesAreRecognised) {
    for (const char* notAName : {"melee", "MELEE", "0", "Melee ", "", "Soldier"}) {
        EXPECT_FALSE(ZombieTypeFromName(notAName).has_value()) << '"' << notAName << '"';
    }
}

} // namespace
