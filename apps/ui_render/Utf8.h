#pragma once

#include <string>
#include <string_view>

namespace UiRender {

// The codepoint that stands in for a byte sequence that is not valid UTF-8.
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes UTF-8 text into codepoints. Every malformed sequence (a stray continuation byte, a
// truncated or overlong sequence, a surrogate, a value above U+10FFFF) becomes one
// ReplacementCharacter and decoding resumes at the next byte, so bad text still shows something.
std::u32string DecodeUtf8(std::string_view text);

} // namespace UiRender
