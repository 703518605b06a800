/*
 * Exercises the tables that map type names in data to C++ types, one for components and one for
 * records. Each test registers a few types in an empty registry, then looks them up by name or by
 * type. The last test goes through MakeDataTypes, which lets several modules add to the same pair
 * of registries.
 */
#include "DataTestTypes.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataTypes.h"
#include "engine/data/RecordRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// Exists so that the last test has a type to register from a second module.
class Extra : public Engine::Component {
    ENGINE_COMPONENT(Extra)
};
} // namespace

TEST(ComponentRegistry, CreatesRegisteredTypesByName) {
    Engine::ComponentRegistry registry;
    registry.Register<DataTest::Marker>("Marker");
    registry.Register<DataTest::Unit>("Unit");

    EXPECT_TRUE(registry.Has("Unit"));
    EXPECT_FALSE(registry.Has("Spawner"));
    const std::unique_ptr<Engine::Component> unit = registry.Create("Unit");
    EXPECT_NE(dynamic_cast<DataTest::Unit*>(unit.get()), nullptr);
    EXPECT_NE(registry.Create("Unit"), unit); // a new one every time
    // An unknown name yields null and doesn't throw, which leaves the caller to report it.
    EXPECT_EQ(registry.Create("Spawner"), nullptr);
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Marker", "Unit"}));
}

TEST(ComponentRegistry, NamesTypesForMessages) {
    Engine::ComponentRegistry registry;
    registry.Register<DataTest::Unit>("Soldier");
    EXPECT_EQ(registry.NameOf(typeid(DataTest::Unit)), "Soldier");
    // Creature was not registered here, so its qualified C++ name is returned instead.
    EXPECT_EQ(registry.NameOf(typeid(DataTest::Creature)), "DataTest::Creature");
}

TEST(ComponentRegistry, RefusesAmbiguousRegistrations) {
    Engine::ComponentRegistry registry;
    registry.Register<DataTest::Unit>("Unit");
    // The three refusals differ: a name already taken, a type already registered under another
    // name, and an empty name.
    EXPECT_THROW(registry.Register<DataTest::Marker>("Unit"), std::invalid_argument);
    EXPECT_THROW(registry.Register<DataTest::Unit>("Soldier"), std::invalid_argument);
    EXPECT_THROW(registry.Register<DataTest::Marker>(""), std::invalid_argument);
    // A refused registration must leave nothing behind under the new name.
    EXPECT_FALSE(registry.Has("Soldier"));
}

TEST(RecordRegistry, CreatesAndVisitsRegisteredRecords) {
    Engine::RecordRegistry registry;
    registry.Register<DataTest::Palette>("Palette");
    const Engine::RecordRegistry::Type* type = registry.Find("Palette");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->type, std::type_index(typeid(DataTest::Palette)));
    // The record comes back as shared_ptr<void>, so the cast below is valid only because the type
    // was checked first.
    const std::shared_ptr<void> record = type->create();
    EXPECT_EQ(static_cast<DataTest::Palette*>(record.get())->accents.size(), 0u);
    EXPECT_EQ(registry.Find("Shop"), nullptr);
    EXPECT_EQ(registry.NameOf(typeid(DataTest::Palette)), "Palette");
    EXPECT_THROW(registry.Register<DataTest::Palette>("Colours"), std::invalid_argument);
    EXPECT_THROW(registry.Register<DataTest::SpawnSettings>("Palette"), std::invalid_argument);
}

TEST(DataTypes, MakeDataTypesRunsEveryModuleRegistration) {
    // Both a plain function and a captureless lambda serve as a registration, and their types end
    // up in one result.
    const Engine::DataTypes types = Engine::MakeDataTypes(
        {&DataTest::RegisterDataTestTypes, [](Engine::DataTypes& more) { more.components.Register<Extra>("Extra"); }});
    EXPECT_TRUE(types.components.Has("Spawner"));
    EXPECT_TRUE(types.components.Has("Extra"));
    EXPECT_NE(types.records.Find("SpawnSettings"), nullptr);
}
