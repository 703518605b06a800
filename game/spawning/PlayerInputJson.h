#pragma once

#include <string_view>

// The touch controls' input-action document "PlayerInput" (PlayerInput.json), built into the program.
std::string_view PlayerInputJson();
