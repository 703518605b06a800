#include "game/shared/EAudioType.h"
#include "game/shared/ECreatureType.h"
#include "game/shared/EParticles.h"
#include "game/shared/ESoldierType.h"
#include "game/shared/EZombieType.h"
#include "game/shared/EnumText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Designers pick enumeration values by name: every value needs exactly its enumerator's name, and
// the names must come in number order from 0 so that none is missing or doubled.
template <class E>
std::vector<std::string> NamesInNumberOrder() {
    std::vector<std::string> names;
    int expectedNumber = 0;
    for (const auto& entry : EnumNames(E{})) {
        EXPECT_EQ(static_cast<int>(entry.value), expectedNumber) << entry.name;
        names.emplace_back(entry.name);
        ++expectedNumber;
    }
    return names;
}

TEST(Enumerations, DesignerNamesAreTheEnumeratorNamesInNumberOrder) {
    EXPECT_EQ(NamesInNumberOrder<ECreatureType>(), (std::vector<std::string>{"Zombies", "Soldiers", "Barricade"}));
    EXPECT_EQ(NamesInNumberOrder<EZombieType>(), (std::vector<std::string>{"Melee", "Range", "Mutant"}));
    EXPECT_EQ(NamesInNumberOrder<ESoldierType>(), (std::vector<std::string>{"Melee", "Range"}));
    EXPECT_EQ(NamesInNumberOrder<EParticles>(), (std::vector<std::string>{"Spawn", "Destroy"}));
    EXPECT_EQ(NamesInNumberOrder<EAudioType>(), (std::vector<std::string>{"Spawn", "Attack", "Selection"}));
}

TEST(EnumText, NamesNamedValuesAndShowsOthersAsTheirNumber) {
    EXPECT_EQ(EnumText(ECreatureType::Barricade), "Barricade");
    EXPECT_EQ(EnumText(static_cast<ECreatureType>(7)), "7");
    EXPECT_EQ(EnumText(static_cast<EParticles>(-2)), "-2");
}

} // namespace
