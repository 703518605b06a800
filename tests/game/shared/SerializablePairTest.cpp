/*
 * Checks how a designer's table of key and value rows becomes a map, and how a row declares its
 * two fields. Duplicate keys are refused with a message that names the table, the key and the two
 * rows, and the tests look for those parts in the text. A recording visitor stands in for the
 * designer file reader.
 */
#include "game/shared/SerializablePair.h"
#include "game/shared/EParticles.h"

#include "engine/scene/FieldVisitor.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using EffectTable = std::vector<SerializablePair<EParticles, int>>;

// The rows are given out of key order, and an empty table is accepted and gives an empty map.
TEST(SerializablePair, TableBecomesAMapFromKeyToValue) {
    const EffectTable table{{EParticles::Destroy, 7}, {EParticles::Spawn, 3}};
    const std::map<EParticles, int> expected{{EParticles::Spawn, 3}, {EParticles::Destroy, 7}};
    EXPECT_EQ(ToMap(table, "effects"), expected);
    EXPECT_TRUE(ToMap(EffectTable{}, "effects").empty());
}

// A table with a repeated key and the parts its error message must contain.
struct DuplicateCase {
    const char* label;
    EffectTable table;
    std::vector<std::string> messageParts;
};

class SerializablePairDuplicates : public testing::TestWithParam<DuplicateCase> {};

TEST_P(SerializablePairDuplicates, DuplicateKeyIsAnErrorNamingTableKeyAndRows) {
    const DuplicateCase& row = GetParam();
    try {
        (void)ToMap(row.table, "Holder.particlesPairs");
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        for (const std::string& part : row.messageParts) {
            EXPECT_NE(message.find(part), std::string::npos) << "'" << part << "' missing from: " << message;
        }
    }
}

// The adjacent rows are identical, so an equal value does not excuse a repeated key. A key without
// a name appears as its number, as in "key 9".
INSTANTIATE_TEST_SUITE_P(
    SerializablePair, SerializablePairDuplicates,
    testing::Values(
        DuplicateCase{"adjacent",
                      {{EParticles::Spawn, 1}, {EParticles::Spawn, 1}},
                      {"Holder.particlesPairs", "Spawn", "rows 0 and 1"}},
        DuplicateCase{"apart",
                      {{EParticles::Destroy, 1}, {EParticles::Spawn, 2}, {EParticles::Destroy, 3}},
                      {"Destroy", "rows 0 and 2"}},
        DuplicateCase{"unnamed value", {{static_cast<EParticles>(9), 1}, {static_cast<EParticles>(9), 2}}, {"key 9"}}),
    [](const testing::TestParamInfo<DuplicateCase>& param) {
        std::string name = param.param.label;
        // Test names may hold only letters, digits and underscores, so "unnamed value" becomes
        // "unnamed_value".
        for (char& c : name) {
            c = c == ' ' ? '_' : c;
        }
        return name;
    });

// Returns the error text, or "no error" when the table is accepted, which then fails the caller's
// search for the key.
template <class TKey, class TValue>
std::string DuplicateMessage(const std::vector<SerializablePair<TKey, TValue>>& table) {
    try {
        (void)ToMap(table, "table");
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "no error";
}

// Numbers are printed bare and texts in quotes.
TEST(SerializablePair, IntegerAndTextKeysAreNamedInTheError) {
    EXPECT_NE(DuplicateMessage(std::vector<SerializablePair<int, float>>{{4, 1.0f}, {4, 2.0f}}).find("key 4"),
              std::string::npos);
    EXPECT_NE(DuplicateMessage(std::vector<SerializablePair<std::string, int>>{{"a", 1}, {"a", 2}}).find("key \"a\""),
              std::string::npos);
}

// Designer files must give both halves of every row.
class RequiredFieldsRecorder final : public Engine::FieldVisitor {
public:
    std::vector<std::string> required;

protected:
    void OnInt(const Engine::FieldKey& key, int& value) override {
        Note(key);
        value = 42;
    }
    void OnEnum(const Engine::FieldKey& key, Engine::EnumField& field) override {
        Note(key);
        field.Set(1);
    }

private:
    // Marks a required field with "!" and an optional one with "?", so one comparison checks
    // names, order and the flag.
    void Note(const Engine::FieldKey& key) { required.push_back(std::string(key.name) + (key.required ? "!" : "?")); }
};

// The recorder also writes into the fields: number 1 is Destroy and the integer becomes 42, which
// shows that the visitor reaches the pair's real storage and not copies.
TEST(SerializablePair, DeclaresKeyAndValueAsRequiredDesignerFields) {
    SerializablePair<EParticles, int> pair;
    RequiredFieldsRecorder recorder;
    pair.VisitFields(recorder);
    EXPECT_EQ(recorder.required, (std::vector<std::string>{"Key!", "Value!"}));
    EXPECT_EQ(pair.Key(), EParticles::Destroy);
    EXPECT_EQ(pair.Value(), 42);
}

} // namespace
