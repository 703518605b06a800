#pragma once

#include "engine/platform/SaveValue.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// Thrown when a save document cannot be turned back into entries; the message says
// which entry and what is wrong with it.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text is not a JSON document the loader takes (a syntax error, a NUL byte, a number beyond
// the double range, nesting deeper than SaveFileFormat::MaxDepth).
class SaveSyntaxError : public SaveFormatError {
public:
    using SaveFormatError::SaveFormatError;
};

// The save file's JSON layout. Every entry carries its type next to its value so that
// a boolean never comes back as an integer and an empty map never as anything else:
//   {"version": 1, "entries": {"Level": {"type": "int", "value": 3}, ...}}
class SaveFileFormat {
public:
    static constexpr int Version = 1;
    // Far beyond the layout's own four levels; refused before anything that deep is built.
    static constexpr std::size_t MaxDepth = 64;

    static nlohmann::json Encode(const SaveEntries& entries);
    // Strict: anything but exactly the layout above throws SaveFormatError.
    static SaveEntries Decode(const nlohmann::json& document);
    // The entries of a save's text: SaveSyntaxError when it is not JSON, SaveFormatError when it
    // has the wrong layout. Every message is bounded, whatever the text holds.
    static SaveEntries Read(std::string_view text);
};

} // namespace Engine
