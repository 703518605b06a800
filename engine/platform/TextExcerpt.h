#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// A piece of untrusted text made safe to put in a message: at most `limit` bytes of it, cut on a
// character boundary and marked when cut, every byte that is not valid UTF-8 and every control
// character shown as '?'. A save file or a command line can then hold anything without making
// the message that quotes it unbounded or unprintable.
class TextExcerpt {
public:
    static constexpr std::size_t DefaultLimit = 80;

    static std::string Of(std::string_view text, std::size_t limit = DefaultLimit);
    // The JSON library's message without its "[json.exception.parse_error.101] " prefix, made an
    // excerpt: it quotes the offending token, which may be long or not UTF-8.
    static std::string OfJsonError(std::string_view what, std::size_t limit);
};

} // namespace Engine
