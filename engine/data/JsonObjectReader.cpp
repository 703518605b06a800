/*
 * Wraps one JSON object and records each key asked for, so that RejectUnknown can refuse the rest.
 * Call that after the last Find, Get or Read, or valid members are reported as unknown.
 */
#include "engine/data/JsonObjectReader.h"

#include "engine/data/DataError.h"
#include "engine/data/JsonValues.h"
#include "engine/data/ValueMismatch.h"

namespace Engine {

JsonObjectReader::JsonObjectReader(const nlohmann::json& object, DataLocation where, std::string noun)
    : _object(&object), _where(std::move(where)), _noun(std::move(noun)) {
    if (!object.is_object()) {
        throw DataError(_where, "expected an object, got " + JsonValues::Describe(object));
    }
}

const nlohmann::json* JsonObjectReader::Find(std::string_view key) {
    // Recorded even when absent, so optional keys also appear in the list of known names.
    _known.emplace(key);
    const auto it = _object->find(key);
    return it != _object->end() ? &*it : nullptr;
}

const nlohmann::json& JsonObjectReader::Get(std::string_view key) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        throw DataError(MemberLocation(key), "required " + _noun + " is missing");
    }
    return *value;
}

// Adds the member's location to a ValueMismatch, which carries none; other exceptions pass through
// unchanged.
void JsonObjectReader::Guard(std::string_view key, const std::function<void()>& step) const {
    try {
        step();
    } catch (const ValueMismatch& mismatch) {
        throw DataError(MemberLocation(key), mismatch.what());
    }
}

void JsonObjectReader::RejectUnknown() const {
    // Stops at the first unknown member. The set is sorted, so the message lists names in order,
    // as in "(known: layer, name)".
    for (const auto& member : _object->items()) {
        if (_known.find(member.key()) == _known.end()) {
            std::string known;
            for (const std::string& name : _known) {
                known += (known.empty() ? "" : ", ") + name;
            }
            throw DataError(MemberLocation(member.key()),
                            "unknown " + _noun +
                                (known.empty() ? std::string(" (none is expected here)") : " (known: " + known + ")"));
        }
    }
}

} // namespace Engine
