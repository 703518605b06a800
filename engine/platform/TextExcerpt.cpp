/*
 * Walks the text one UTF-8 sequence at a time, copying what is printable and putting '?' for the
 * rest, until the next piece would pass the limit.
 */
#include "engine/platform/TextExcerpt.h"

namespace Engine {

namespace {

// The length of the valid UTF-8 sequence starting at `at`, or 0.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned int lowest = 0;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, giving 2, then 0x82,
    // then 0x20AC.
    unsigned int code = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0u) != 0x80u) {
            return 0;
        }
        code = (code << 6u) | (next & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Refuses overlong forms: E0 80 80 decodes to 0, below the 0x800 that three bytes must reach.
    return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

} // namespace

std::string TextExcerpt::Of(std::string_view text, std::size_t limit) {
    std::string excerpt;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = SequenceLength(text, at);
        // An invalid byte is skipped alone, so decoding resumes at the very next byte.
        const std::size_t shown = length == 0 ? 1 : length;
        // The cut mark comes on top of the limit: "abc" plus a three-byte character, with limit 4,
        // gives "abc... (6 bytes)".
        if (excerpt.size() + shown > limit) {
            return excerpt + "... (" + std::to_string(text.size()) + " bytes)";
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            excerpt += '?';
        } else {
            excerpt.append(text.substr(at, length));
        }
        at += shown;
    }
    return excerpt;
}

std::string TextExcerpt::OfJsonError(std::string_view what, std::size_t limit) {
    if (!what.empty() && what.front() == '[') {
        const std::size_t end = what.find("] ");
        if (end != std::string_view::npos) {
            what.remove_prefix(end + 2);
        }
    }
    return Of(what, limit);
}

} // namespace Engine
