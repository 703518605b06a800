/*
 * Translates GLFW key codes into engine keys. Letters, digits and function keys are converted by
 * their offset within a run, the rest are looked up in a table, and a code found in neither gives
 * no key. The parts don't overlap, so the order of the tests doesn't change the result.
 */
#include "apps/desktop/GlfwKeys.h"

#include <GLFW/glfw3.h>

#include <array>
#include <utility>

namespace {

// Runs of consecutive codes on both sides.
std::optional<Engine::Key> InRun(int glfwKey, int first, int last, Engine::Key firstKey) {
    if (glfwKey < first || glfwKey > last) {
        return std::nullopt;
    }
    // GLFW_KEY_C is two after GLFW_KEY_A, so it becomes the key two after Key::A. This holds only
    // while Engine::Key lists the run in the same order without gaps.
    return static_cast<Engine::Key>(static_cast<int>(firstKey) + (glfwKey - first));
}

} // namespace

std::optional<Engine::Key> KeyFromGlfw(int glfwKey) {
    using Engine::Key;
    if (auto key = InRun(glfwKey, GLFW_KEY_A, GLFW_KEY_Z, Key::A)) {
        return key;
    }
    if (auto key = InRun(glfwKey, GLFW_KEY_0, GLFW_KEY_9, Key::Digit0)) {
        return key;
    }
    if (auto key = InRun(glfwKey, GLFW_KEY_F1, GLFW_KEY_F12, Key::F1)) {
        return key;
    }
    // The size must match the list: a larger one would add zero-filled entries that match code 0,
    // a smaller one doesn't compile. Both Enter keys give Key::Enter, so the game can't tell them
    // apart.
    static constexpr std::array<std::pair<int, Key>, 33> others{{
        {GLFW_KEY_ESCAPE, Key::Escape},
        {GLFW_KEY_SPACE, Key::Space},
        {GLFW_KEY_ENTER, Key::Enter},
        {GLFW_KEY_KP_ENTER, Key::Enter},
        {GLFW_KEY_TAB, Key::Tab},
        {GLFW_KEY_BACKSPACE, Key::Backspace},
        {GLFW_KEY_DELETE, Key::Delete},
        {GLFW_KEY_INSERT, Key::Insert},
        {GLFW_KEY_HOME, Key::Home},
        {GLFW_KEY_END, Key::End},
        {GLFW_KEY_PAGE_UP, Key::PageUp},
        {GLFW_KEY_PAGE_DOWN, Key::PageDown},
        {GLFW_KEY_UP, Key::UpArrow},
        {GLFW_KEY_DOWN, Key::DownArrow},
        {GLFW_KEY_LEFT, Key::LeftArrow},
        {GLFW_KEY_RIGHT, Key::RightArrow},
        {GLFW_KEY_LEFT_SHIFT, Key::LeftShift},
        {GLFW_KEY_RIGHT_SHIFT, Key::RightShift},
        {GLFW_KEY_LEFT_CONTROL, Key::LeftCtrl},
        {GLFW_KEY_RIGHT_CONTROL, Key::RightCtrl},
        {GLFW_KEY_LEFT_ALT, Key::LeftAlt},
        {GLFW_KEY_RIGHT_ALT, Key::RightAlt},
        {GLFW_KEY_MINUS, Key::Minus},
        {GLFW_KEY_EQUAL, Key::Equals},
        {GLFW_KEY_COMMA, Key::Comma},
        {GLFW_KEY_PERIOD, Key::Period},
        {GLFW_KEY_SLASH, Key::Slash},
        {GLFW_KEY_BACKSLASH, Key::Backslash},
        {GLFW_KEY_SEMICOLON, Key::Semicolon},
        {GLFW_KEY_APOSTROPHE, Key::Quote},
        {GLFW_KEY_GRAVE_ACCENT, Key::Backquote},
        {GLFW_KEY_LEFT_BRACKET, Key::LeftBracket},
        {GLFW_KEY_RIGHT_BRACKET, Key::RightBracket},
    }};
    for (const auto& [code, key] : others) {
        if (code == glfwKey) {
            return key;
        }
    }
    // Reached for GLFW_KEY_UNKNOWN, F13 and the keypad's digits, for example.
    return std::nullopt;
}
