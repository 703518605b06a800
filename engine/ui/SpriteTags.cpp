/*
 * Splits a text into runs of plain text and sprite names. SplitSpriteTags scans from left to
 * right, SpriteName decides whether a candidate tag is valid, and AppendText joins neighbouring
 * pieces of text. A rejected tag stays in the text exactly as written.
 */
#include "engine/ui/SpriteTags.h"

#include <optional>
#include <string>

namespace Engine {
namespace {

constexpr std::string_view TagStart = "<sprite";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

// The sprite name of a tag's inside (the part between "<sprite" and ">"), if it is one.
std::optional<std::string> SpriteName(std::string_view inside) {
    if (inside.empty() || inside.front() != ' ') {
        return std::nullopt; // "<spritesheet>" and the like are not sprite tags
    }
    inside = Trim(inside);
    constexpr std::string_view Key = "name";
    if (inside.substr(0, Key.size()) != Key) {
        return std::nullopt;
    }
    inside = Trim(inside.substr(Key.size()));
    // This also turns away longer words that begin with the key, such as "names=".
    if (inside.empty() || inside.front() != '=') {
        return std::nullopt;
    }
    inside = Trim(inside.substr(1));
    // The size check keeps a lone quote from counting as both opening and closing; the test below
    // then rejects it.
    if (inside.size() >= 2 && (inside.front() == '"' || inside.front() == '\'') && inside.back() == inside.front()) {
        inside = inside.substr(1, inside.size() - 2);
    }
    if (inside.empty() || inside.find_first_of(" \"'") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(inside);
}

void AppendText(std::vector<TextRun>& runs, std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().kind == TextRun::Kind::Text) {
        runs.back().value += text;
    } else {
        runs.push_back({TextRun::Kind::Text, std::string(text)});
    }
}

} // namespace

// "Pay <sprite name=coin> now" gives the text "Pay ", the sprite "coin" and the text " now".
std::vector<TextRun> SplitSpriteTags(std::string_view text) {
    std::vector<TextRun> runs;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t tag = text.find(TagStart, position);
        if (tag == std::string_view::npos) {
            break;
        }
        // The first '>' ends the tag, even between quotes. Without one, the rest of the text is
        // appended unchanged after the loop.
        const std::size_t close = text.find('>', tag);
        if (close == std::string_view::npos) {
            break;
        }
        const std::size_t insideStart = tag + TagStart.size();
        if (const auto name = SpriteName(text.substr(insideStart, close - insideStart))) {
            AppendText(runs, text.substr(position, tag - position));
            runs.push_back({TextRun::Kind::Sprite, *name});
        } else {
            AppendText(runs, text.substr(position, close + 1 - position));
        }
        position = close + 1;
    }
    // When the text ends with a tag, position equals its size and the empty remainder adds no run.
    AppendText(runs, text.substr(position));
    return runs;
}

} // namespace Engine
