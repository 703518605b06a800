#pragma once

namespace Engine {

// What a control or an action gives: a single float (buttons, keys; 0 or 1 for digital ones)
// or a Vector2 (positions, deltas, 2D composites).
enum class InputValueKind { Float, Vector2 };

constexpr const char* InputValueKindName(InputValueKind kind) {
    return kind == InputValueKind::Float ? "float" : "Vector2";
}

} // namespace Engine
