/*
 * Turns UTF-8 bytes into codepoints in one forward pass. DecodeOne judges the sequence at one
 * position without moving on, and DecodeUtf8 advances by the length it reports, or by a single
 * byte when that length is 0.
 */
#include "apps/ui_render/Utf8.h"

#include <cstddef>

namespace UiRender {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// The codepoint at `at` and the bytes it takes, or 0 bytes when the sequence is malformed.
struct Decoded {
    char32_t codepoint = 0;
    std::size_t length = 0;
};

Decoded DecodeOne(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80u) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes; a smaller result is an overlong form, such as
    // C0 80 for 0.
    char32_t lowest = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        value = lead & 0x1Fu;
        lowest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        value = lead & 0x0Fu;
        lowest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        value = lead & 0x07u;
        lowest = 0x10000;
    } else {
        return {};
    }
    // Checked before the loop, so text[at + i] stays inside the view.
    if (at + length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            return {};
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < lowest || value > 0x10FFFF || surrogate) {
        return {};
    }
    return {value, length};
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codepoints;
    // Every codepoint takes at least one byte, so this is never too small.
    codepoints.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const Decoded decoded = DecodeOne(text, at);
        if (decoded.length == 0) {
            codepoints.push_back(ReplacementCharacter);
            ++at;
        } else {
            codepoints.push_back(decoded.codepoint);
            at += decoded.length;
        }
    }
    return codepoints;
}

} // namespace UiRender
