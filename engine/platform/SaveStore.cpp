/*
 * Serves reads from an in-memory map and passes the whole map to the backend after each change.
 * The constructor fills the map once. The setters meet in Set, which checks the key, updates the
 * map and then stores it, while DeleteKey does the same for removals. Typed reads go through Find,
 * which treats a missing key and a value of another type alike.
 */
#include "engine/platform/SaveStore.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Engine {

namespace {

// The file keeps keys as JSON strings, which must be UTF-8; refuse anything else here,
// where the caller can still see which key it was.
void CheckKeyText(std::string_view key, std::string_view what) {
    // dump() is strict by default and throws type_error on invalid UTF-8, so the output is dropped
    // and just the check matters.
    try {
        (void)nlohmann::json(key).dump();
    } catch (const nlohmann::json::type_error&) {
        throw std::invalid_argument("SaveStore: " + std::string(what) + " is not valid UTF-8");
    }
}

void CheckKey(std::string_view key) {
    if (key.empty()) {
        throw std::invalid_argument("SaveStore: a save key must not be empty");
    }
    CheckKeyText(key, "save key");
}

} // namespace

SaveStore::SaveStore(std::unique_ptr<ISaveBackend> backend) : _backend(std::move(backend)) {
    if (!_backend) {
        throw std::invalid_argument("SaveStore: the backend must not be null");
    }
    // Must come after the null check, since it calls through the pointer.
    _entries = _backend->LoadAll();
}

template <class T>
const T* SaveStore::Find(std::string_view key) const {
    const auto found = _entries.find(key);
    // get_if gives null when the variant holds another type. The pointer refers into _entries, so
    // it is good only until that entry changes or goes.
    return found == _entries.end() ? nullptr : std::get_if<T>(&found->second);
}

bool SaveStore::GetBool(std::string_view key, bool defaultValue) const {
    const bool* value = Find<bool>(key);
    return value != nullptr ? *value : defaultValue;
}

std::int32_t SaveStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::int32_t* value = Find<std::int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

// Unlike the overload with a default, this tells an empty stored map from an absent one.
std::optional<SaveIntMap> SaveStore::GetIntMap(std::string_view key) const {
    const SaveIntMap* value = Find<SaveIntMap>(key);
    return value != nullptr ? std::optional<SaveIntMap>(*value) : std::nullopt;
}

SaveIntMap SaveStore::GetIntMap(std::string_view key, SaveIntMap defaultValue) const {
    if (const SaveIntMap* value = Find<SaveIntMap>(key)) {
        return *value;
    }
    return defaultValue;
}

void SaveStore::SetBool(std::string_view key, bool value) { Set(key, value); }

void SaveStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void SaveStore::SetIntMap(std::string_view key, SaveIntMap value) {
    // Checked before the loop, although Set checks again, because the messages below quote the
    // key. All names are checked before Set runs, so a bad one leaves the store as it was.
    CheckKey(key);
    for (const auto& [name, number] : value) {
        (void)number;
        CheckKeyText(name, "a map key under \"" + std::string(key) + "\"");
    }
    Set(key, std::move(value));
}

void SaveStore::Set(std::string_view key, SaveValue value) {
    CheckKey(key);
    const auto found = _entries.find(key);
    if (found != _entries.end()) {
        // Assigning the whole variant lets a key change type, for example from an int to a map.
        found->second = std::move(value);
    } else {
        _entries.emplace(std::string(key), std::move(value));
    }
    _backend->StoreAll(_entries);
}

bool SaveStore::HasKey(std::string_view key) const { return _entries.find(key) != _entries.end(); }

std::optional<SaveValueType> SaveStore::TypeOfKey(std::string_view key) const {
    const auto found = _entries.find(key);
    return found == _entries.end() ? std::nullopt : std::optional<SaveValueType>(TypeOf(found->second));
}

bool SaveStore::DeleteKey(std::string_view key) {
    const auto found = _entries.find(key);
    if (found == _entries.end()) {
        // Nothing changed, so the backend is not called.
        return false;
    }
    _entries.erase(found);
    _backend->StoreAll(_entries);
    return true;
}

std::vector<std::string> SaveStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& [key, value] : _entries) {
        (void)value;
        keys.push_back(key);
    }
    return keys;
}

nlohmann::json SaveStore::ToJson() const {
    // An empty store gives {} rather than null. Values stand here without the type names that the
    // save file carries.
    nlohmann::json result = nlohmann::json::object();
    for (const auto& [key, value] : _entries) {
        result[key] = std::visit([](const auto& held) { return nlohmann::json(held); }, value);
    }
    return result;
}

} // namespace Engine
