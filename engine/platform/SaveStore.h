#pragma once

#include "engine/platform/ISaveBackend.h"
#include "engine/platform/SaveValue.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The player's persistent key-value store: booleans, 32-bit integers and maps of
// integers, by key. It outlives every scene. Everything is read from the backend once,
// when the store is made; every change is written through at once, because nothing the
// player owns may be lost to a crash. A key holds one type at a time: reading it as
// another type gives the default, and setting another type replaces it.
class SaveStore {
public:
    explicit SaveStore(std::unique_ptr<ISaveBackend> backend);

    bool GetBool(std::string_view key, bool defaultValue) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    std::optional<SaveIntMap> GetIntMap(std::string_view key) const;
    SaveIntMap GetIntMap(std::string_view key, SaveIntMap defaultValue) const;

    // Keys must be non-empty valid UTF-8, and so must map keys: std::invalid_argument otherwise.
    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetIntMap(std::string_view key, SaveIntMap value);

    bool HasKey(std::string_view key) const;
    std::optional<SaveValueType> TypeOfKey(std::string_view key) const;
    // True when the key existed (and the removal was written through).
    bool DeleteKey(std::string_view key);
    std::vector<std::string> Keys() const; // in sorted order

    const SaveEntries& Entries() const { return _entries; }
    // Every entry as {key: value}, booleans as JSON booleans, maps as JSON objects.
    nlohmann::json ToJson() const;

private:
    template <class T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, SaveValue value);

    std::unique_ptr<ISaveBackend> _backend;
    SaveEntries _entries;
};

} // namespace Engine
