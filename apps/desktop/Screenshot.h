#pragma once

#include "apps/gl/Viewport.h"

#include <filesystem>

// Writes the viewport of the frame being drawn (before the swap) as an RGB PNG, top row first.
// Throws std::runtime_error naming the file when it cannot be written.
void WriteScreenshot(const Viewport& viewport, const std::filesystem::path& file);
