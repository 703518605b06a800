#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Parses the text of one designer file. Stricter than plain JSON where mistakes hide: a key given
// twice in one object, nesting deeper than MaxDepth and a NUL byte anywhere are errors. Every failure is a DataError
// naming the file and the line and column (or the key's place in the document).
class JsonDocumentParser {
public:
    static constexpr std::size_t MaxDepth = 128;

    static nlohmann::json Parse(const std::string& file, std::string_view text);
};

} // namespace Engine
