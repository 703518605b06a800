/*
 * Checks the translation of GLFW key codes into engine keys, both for codes that have a
 * counterpart and for codes that must give an empty result.
 */
#include "apps/desktop/GlfwKeys.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

TEST(GlfwKeys, TheGamesKeysAndTheirNeighboursMap) {
    struct Case {
        int glfw;
        Engine::Key key;
    };
    const Case cases[] = {
        {GLFW_KEY_ESCAPE, Engine::Key::Escape},
        {GLFW_KEY_F, Engine::Key::F},
        {GLFW_KEY_D, Engine::Key::D},
        {GLFW_KEY_R, Engine::Key::R},
        {GLFW_KEY_F1, Engine::Key::F1},
        {GLFW_KEY_A, Engine::Key::A},
        {GLFW_KEY_Z, Engine::Key::Z},
        {GLFW_KEY_0, Engine::Key::Digit0},
        {GLFW_KEY_9, Engine::Key::Digit9},
        {GLFW_KEY_F12, Engine::Key::F12},
        {GLFW_KEY_KP_ENTER, Engine::Key::Enter},
        {GLFW_KEY_RIGHT_BRACKET, Engine::Key::RightBracket},
    };
    for (const Case& c : cases) {
        const std::optional<Engine::Key> key = KeyFromGlfw(c.glfw);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(key.has_value()) << c.glfw;
        EXPECT_EQ(*key, c.key) << c.glfw;
    }
}

TEST(GlfwKeys, KeysWithoutANameAreLeftOut) {
    // GLFW_KEY_UNKNOWN is -1, so the lookup must cope with a negative code. F13 lies just past
    // F12, which does map.
    for (const int glfw : {GLFW_KEY_UNKNOWN, GLFW_KEY_F13, GLFW_KEY_KP_5, GLFW_KEY_MENU, GLFW_KEY_WORLD_1}) {
        EXPECT_FALSE(KeyFromGlfw(glfw).has_value()) << glfw;
    }
}

} // namespace
