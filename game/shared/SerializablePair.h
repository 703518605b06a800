#pragma once

#include "engine/scene/FieldVisitor.h"
#include "game/shared/EnumText.h"

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// One row of a designer table: a key and its value, both read-only to the game. Tables are
// arrays of pairs with at most one row per key, turned into maps with ToMap where they are used.
template <class TKey, class TValue>
class SerializablePair {
public:
    SerializablePair() = default;
    SerializablePair(TKey key, TValue value) : _key(std::move(key)), _value(std::move(value)) {}

    const TKey& Key() const { return _key; }
    const TValue& Value() const { return _value; }

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("Key", _key);
        fields.Required("Value", _value);
    }

private:
    TKey _key{};
    TValue _value{};
};

namespace SerializablePairDetail {

template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_enum_v<TKey>) {
        return EnumText(key);
    } else if constexpr (std::is_arithmetic_v<TKey>) {
        return std::to_string(key);
    } else if constexpr (std::is_convertible_v<const TKey&, std::string_view>) {
        return "\"" + std::string(std::string_view(key)) + "\"";
    } else {
        return "a key";
    }
}

} // namespace SerializablePairDetail

// The table as a map, key to value. A key given twice is a data mistake, not a choice between
// rows: throws std::invalid_argument naming the table, the key and both rows.
template <class TKey, class TValue>
std::map<TKey, TValue> ToMap(const std::vector<SerializablePair<TKey, TValue>>& pairs, std::string_view tableName) {
    std::map<TKey, TValue> map;
    std::map<TKey, std::size_t> rowOf;
    for (std::size_t row = 0; row < pairs.size(); ++row) {
        const auto& pair = pairs[row];
        const auto [earlier, added] = rowOf.emplace(pair.Key(), row);
        if (!added) {
            throw std::invalid_argument(std::string(tableName) + ": key " +
                                        SerializablePairDetail::KeyText(pair.Key()) + " appears twice (rows " +
                                        std::to_string(earlier->second) + " and " + std::to_string(row) + ")");
        }
        map.emplace(pair.Key(), pair.Value());
    }
    return map;
}
