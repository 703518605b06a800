/*
 * Collects the set of characters that a font atlas needs from the text of whole folder trees.
 * ParseScanFolder turns a command-line argument into a folder and its name endings, and
 * ScanCodepoints walks such folders, decodes the selected files and keeps the printable
 * codepoints. A std::set drops duplicates and hands the characters back in ascending order.
 */
#include "apps/ui_render/tools/GlyphScanner.h"

#include "apps/ui_render/Utf8.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace UiRender {
namespace {

constexpr char32_t ByteOrderMark = 0xFEFF;

bool IsPrintable(char32_t codepoint) {
    const bool control = codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0);
    // DecodeUtf8 marks malformed bytes with ReplacementCharacter, so leaving it out here also
    // drops a genuine U+FFFD in a file.
    return !control && codepoint != ReplacementCharacter && codepoint != ByteOrderMark;
}

bool Selected(const std::filesystem::path& file, const std::vector<std::string>& extensions) {
    if (extensions.empty()) {
        return true;
    }
    const std::string name = file.filename().string();
    return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& extension) {
        // The size test comes first because the unsigned subtraction would wrap for a name shorter
        // than the ending. The comparison is case-sensitive.
        return name.size() >= extension.size() &&
               name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
    });
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::set<char32_t> ScanCodepoints(const std::vector<ScanFolder>& folders) {
    std::set<char32_t> codepoints;
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        codepoints.insert(c);
    }
    for (const ScanFolder& scan : folders) {
        if (!std::filesystem::is_directory(scan.folder)) {
            throw std::runtime_error("glyph scan folder " + scan.folder.string() + " does not exist");
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scan.folder)) {
            if (!entry.is_regular_file() || !Selected(entry.path(), scan.extensions)) {
                continue;
            }
            for (char32_t codepoint : DecodeUtf8(ReadFile(entry.path()))) {
                if (IsPrintable(codepoint)) {
                    codepoints.insert(codepoint);
                }
            }
        }
    }
    return codepoints;
}

ScanFolder ParseScanFolder(const std::string& argument) {
    // A colon followed by a dot starts the extension list, so plain paths may hold colons.
    const std::size_t split = argument.rfind(":.");
    // The last ":." splits the argument, and split + 1 below keeps the dot: "src:.cpp,.h" gives
    // the folder "src" and the list ".cpp,.h".
    if (split == std::string::npos) {
        return {argument, {}};
    }
    ScanFolder scan{argument.substr(0, split), {}};
    std::stringstream list(argument.substr(split + 1));
    std::string extension;
    while (std::getline(list, extension, ',')) {
        // Refuses a lone dot and the empty item in ".cpp,,.h"; a trailing comma passes, as getline
        // yields no item after it.
        if (extension.size() < 2 || extension.front() != '.') {
            throw std::runtime_error("glyph scan \"" + argument + "\": extension \"" + extension +
                                     "\" must start with a dot");
        }
        scan.extensions.push_back(extension);
    }
    return scan;
}

} // namespace UiRender
