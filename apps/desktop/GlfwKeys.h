#pragma once

#include "engine/input/Key.h"

#include <optional>

// The engine key for a GLFW key code, or none for keys the game has no name for.
std::optional<Engine::Key> KeyFromGlfw(int glfwKey);
