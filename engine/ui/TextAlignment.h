#pragma once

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

} // namespace Engine
