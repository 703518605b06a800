#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace UiRender {

// A folder whose files are read for the characters they hold: every file under it, or only
// those whose names end with one of `extensions` (".cpp"; empty: every file).
struct ScanFolder {
    std::filesystem::path folder;
    std::vector<std::string> extensions;
};

// The characters the font atlas must hold: printable ASCII always, plus every printable
// codepoint in the folders' files (controls, malformed UTF-8 and byte order marks are left out).
// Throws std::runtime_error naming the folder or file that cannot be read.
std::set<char32_t> ScanCodepoints(const std::vector<ScanFolder>& folders);

// Parses "path" or "path:.ext,.ext" as given on the baker's command line.
ScanFolder ParseScanFolder(const std::string& argument);

} // namespace UiRender
