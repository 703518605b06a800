#pragma once

#include "engine/platform/ISaveBackend.h"

#include <cstddef>
#include <utility>

namespace Engine {

// Keeps the entries in memory: the backend for tests, and for runs that must not touch disk.
class MemorySaveBackend final : public ISaveBackend {
public:
    MemorySaveBackend() = default;
    explicit MemorySaveBackend(SaveEntries initial) : _stored(std::move(initial)) {}

    SaveEntries LoadAll() override { return _stored; }
    bool StoreAll(const SaveEntries& entries) override {
        _stored = entries;
        ++_storeCount;
        return true;
    }

    const SaveEntries& Stored() const { return _stored; }
    std::size_t StoreCount() const { return _storeCount; }

private:
    SaveEntries _stored;
    std::size_t _storeCount = 0;
};

} // namespace Engine
