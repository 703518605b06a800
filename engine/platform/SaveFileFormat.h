#pragma once

#include "engine/platform/SaveValue.h"

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>

namespace Engine {

// Thrown when a save document cannot be turned back into entries; the message says
// which entry and what is wrong with it.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The save file's JSON layout. Every entry carries its type next to its value so that
// a boolean never comes back as an integer and an empty map never as anything else:
//   {"version": 1, "entries": {"Level": {"type": "int", "value": 3}, ...}}
class SaveFileFormat {
public:
    static constexpr int Version = 1;

    static nlohmann::json Encode(const SaveEntries& entries);
    // Strict: anything but exactly the layout above throws SaveFormatError.
    static SaveEntries Decode(const nlohmann::json& document);
};

} // namespace Engine
