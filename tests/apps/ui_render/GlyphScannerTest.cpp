/*
 * Checks the scanner that collects the characters a font must hold, using a small folder tree with
 * known bytes. SampleFolder writes the tree and deletes it again, and WithAscii builds the
 * expected sets, because printable ASCII is part of every result. The other tests cover the error
 * for a missing folder and the parsing of command-line arguments into a folder and its extensions.
 */
#include "apps/ui_render/tools/GlyphScanner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

using UiRender::ParseScanFolder;
using UiRender::ScanCodepoints;
using UiRender::ScanFolder;

namespace {

// A small folder of data and code written by the test, removed afterwards.
class SampleFolder {
public:
    // The process id keeps test processes running at the same time out of each other's folder.
    SampleFolder() : root(std::filesystem::temp_directory_path() / ("horde_glyph_scan_" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left, as extra files would
        // change the scanned set.
        std::filesystem::remove_all(root);
        Write("scenes/Win.json", "{\"text\": \"\xE4\xBD\xA0\xE8\xB5\xA2\xE4\xBA\x86\"}\n"); // 你赢了
        // The literal is split after the byte order mark because a hex escape takes every hex
        // digit that follows, and c, a and f are all hex digits.
        Write("scenes/deeper/Note.txt", "\xEF\xBB\xBF"
                                        "caf\xC3\xA9\r\n\t");                            // BOM, é, controls
        Write("code/Level.cpp", "auto s = \"\xE5\x85\xB3\xE5\x8D\xA1\"; // \xC3\x97\n"); // 关卡, ×
        // The bytes FF and FE never occur in valid UTF-8; the scanner has to pass over them and
        // keep the rest of the file.
        Write("code/Level.h", "// \xE2\x80\xA6 \xFF\xFE broken\n");                      // …, bad bytes
        Write("code/Notes.md", "\xC3\x9F\n");                                            // ß
    }
    // A copy would delete the folder while the other object still uses it.
    SampleFolder(const SampleFolder&) = delete;
    SampleFolder& operator=(const SampleFolder&) = delete;
    ~SampleFolder() { std::filesystem::remove_all(root); }

    std::filesystem::path root;

private:
    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the line ends as given on every platform. The temporary stream closes
        // at the end of the statement, so the file is complete before any scan.
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

// Adds the 95 characters from space to tilde; the bound 0x7F, a control character, is left out.
std::set<char32_t> WithAscii(std::u32string extra) {
    std::set<char32_t> codepoints(extra.begin(), extra.end());
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        codepoints.insert(c);
    }
    return codepoints;
}

} // namespace

TEST(GlyphScanner, CollectsPrintableCharactersOfTheChosenFiles) {
    const SampleFolder sample;
    struct Case {
        const char* what;
        std::vector<ScanFolder> folders;
        std::set<char32_t> expected;
    };
    // The first row scans nothing, which proves that ASCII comes from the scanner itself. The
    // scenes rows also show that the byte order mark, line ends and tab are dropped.
    const Case cases[] = {
        {"nothing scanned: ascii only", {}, WithAscii(U"")},
        {"every file, in subfolders too", {{sample.root / "scenes", {}}}, WithAscii(U"你赢了é")},
        {"code by extension", {{sample.root / "code", {".cpp", ".h"}}}, WithAscii(U"关卡×…")},
        {"one extension", {{sample.root / "code", {".md"}}}, WithAscii(U"ß")},
        {"both folders", {{sample.root / "scenes", {}}, {sample.root / "code", {".cpp"}}}, WithAscii(U"你赢了é关卡×")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanCodepoints(c.folders), c.expected) << c.what;
    }
}

TEST(GlyphScanner, MissingFolderIsNamed) {
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "horde_no_such_folder";
    try {
        ScanCodepoints({{missing, {}}});
        FAIL() << "no error for a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
    }
}

TEST(GlyphScanner, ParsesCommandLineFolders) {
    struct Case {
        std::string argument;
        std::string folder;
        std::vector<std::string> extensions;
    };
    // In the last row the first colon belongs to the drive letter, and only the second one starts
    // the extension list.
    const Case cases[] = {
        {"/src/assets", "/src/assets", {}},
        {"/src/game:.cpp,.h", "/src/game", {".cpp", ".h"}},
        {"C:/src/game:.cpp", "C:/src/game", {".cpp"}},
    };
    for (const Case& c : cases) {
        const ScanFolder scan = ParseScanFolder(c.argument);
        EXPECT_EQ(scan.folder, c.folder) << c.argument;
        EXPECT_EQ(scan.extensions, c.extensions) << c.argument;
    }
    // An extension without its leading dot is refused.
    EXPECT_THROW(ParseScanFolder("/src/game:.cpp,h"), std::runtime_error);
}
