#pragma once

#include "engine/data/DataLocation.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

// Reads the members of one JSON object of a designer file, remembering which were asked for so
// that the others can be refused as unknown (a misspelt key is an error, not a silent default).
// Errors name each member as where.Member(key): "layer", "components[0].type", "Spawner.delay".
class JsonObjectReader {
public:
    // Throws DataError at `where` unless `object` is a JSON object. `noun` is what messages call a
    // member: "key" for the layout of a file, "field" for the fields of a component or record.
    JsonObjectReader(const nlohmann::json& object, DataLocation where, std::string noun = "key");

    // The member, or null when absent; either way the key counts as known.
    const nlohmann::json* Find(std::string_view key);
    // The member; absent is a DataError ("required key is missing").
    const nlohmann::json& Get(std::string_view key);
    // Converts a member with a JsonValues function, turning a ValueMismatch into a DataError that
    // names the member. Returns the default when the member is absent and not required.
    template <class T>
    T Read(std::string_view key, T fallback, const std::function<T(const nlohmann::json&)>& convert,
           bool required = false) {
        const nlohmann::json* value = required ? &Get(key) : Find(key);
        return value != nullptr ? Convert(key, *value, convert) : fallback;
    }
    template <class T>
    T Convert(std::string_view key, const nlohmann::json& value,
              const std::function<T(const nlohmann::json&)>& convert) {
        T result{};
        Guard(key, [&] { result = convert(value); });
        return result;
    }
    // Runs `step`, turning a ValueMismatch it throws into a DataError naming the member.
    void Guard(std::string_view key, const std::function<void()>& step) const;

    // Throws DataError for the first member (in key order) that was never asked for.
    void RejectUnknown() const;

    const DataLocation& Where() const { return _where; }
    DataLocation MemberLocation(std::string_view key) const {
        return _where.WithField(_where.Member(std::string(key)));
    }
    const nlohmann::json& Object() const { return *_object; }

private:
    const nlohmann::json* _object;
    DataLocation _where;
    std::string _noun;
    std::set<std::string, std::less<>> _known;
};

} // namespace Engine
