#pragma once

#include "engine/platform/SaveValue.h"

namespace Engine {

// Where the save store's entries live between runs. The store is small, so it is
// always read and written whole.
class ISaveBackend {
public:
    virtual ~ISaveBackend() = default;

    // Everything stored; empty when nothing has been stored yet or what was stored is unusable.
    virtual SaveEntries LoadAll() = 0;
    // Replaces everything stored. False when the entries could not be kept (already logged).
    virtual bool StoreAll(const SaveEntries& entries) = 0;
};

} // namespace Engine
