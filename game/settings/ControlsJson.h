#pragma once

#include <string_view>

// The keyboard controls' input-action document "Controls" (Controls.json), built into the program.
std::string_view ControlsJson();
