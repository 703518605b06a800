/*
 * Lists the nine places for text in a rectangle and pairs each with the name that stands for it as
 * text.
 */
#pragma once

#include "engine/scene/FieldVisitor.h"

#include <array>

namespace Engine {

// Where a label's text sits inside its rectangle.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

// The argument only selects this overload by type; its value is ignored. A new enumerator needs
// both an entry here and a larger array size.
constexpr std::array<EnumName<TextAlignment>, 9> EnumNames(TextAlignment) {
    return {{{TextAlignment::TopLeft, "TopLeft"},
             {TextAlignment::Top, "Top"},
             {TextAlignment::TopRight, "TopRight"},
             {TextAlignment::Left, "Left"},
             {TextAlignment::Center, "Center"},
             {TextAlignment::Right, "Right"},
             {TextAlignment::BottomLeft, "BottomLeft"},
             {TextAlignment::Bottom, "Bottom"},
             {TextAlignment::BottomRight, "BottomRight"}}};
}

} // namespace Engine
