#pragma once

#include <filesystem>

// What a script needs of the screen: each frame shown as it is played, and pictures on request.
class ScriptDisplay {
public:
    ScriptDisplay() = default;
    ScriptDisplay(const ScriptDisplay&) = delete;
    ScriptDisplay& operator=(const ScriptDisplay&) = delete;
    virtual ~ScriptDisplay() = default;

    virtual void ShowFrame() = 0;
    // Draws the current frame, writes it as a PNG, then shows it. Throws std::runtime_error
    // naming the file when it cannot be written.
    virtual void Screenshot(const std::filesystem::path& file) = 0;
    // The player closed the window: the script stops.
    virtual bool Closed() const = 0;
};
