#pragma once

#include <string>

namespace Engine {

// A piece of a label's text: plain text, or the name of a sprite drawn inline.
struct TextRun {
    enum class Kind {
        Text,
        Sprite,
    };

    Kind kind = Kind::Text;
    std::string value;

    bool operator==(const TextRun&) const = default;
};

} // namespace Engine
