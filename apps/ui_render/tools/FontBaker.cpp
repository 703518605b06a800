// Bakes the game's font atlas: scans the folders for the characters they use, rasterises each
// as a signed distance field from a TrueType collection, packs them into one atlas and writes a
// C++ source that defines TheBakedFont(), so the renderer needs no file at run time.
#include "apps/ui_render/tools/GlyphScanner.h"

// The rectangle packer first: the font library brings a stand-in of its own otherwise.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int PixelHeight = 48;
constexpr int Padding = 6;
constexpr unsigned char OnEdge = 128;
constexpr int AtlasWidth = 1024;

struct Options {
    std::string font;
    int fontIndex = 0;
    std::string output;
    std::vector<UiRender::ScanFolder> scans;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            throw std::runtime_error("option " + flag + " needs a value");
        }
        const std::string value = argv[++i];
        if (flag == "--font") {
            options.font = value;
        } else if (flag == "--font-index") {
            try {
                options.fontIndex = std::stoi(value);
            } catch (const std::exception&) {
                throw std::runtime_error("--font-index " + value + " is not a number");
            }
        } else if (flag == "--out") {
            options.output = value;
        } else if (flag == "--scan") {
            options.scans.push_back(UiRender::ParseScanFolder(value));
        } else {
            throw std::runtime_error("unknown option " + flag +
                                     " (usage: --font FILE [--font-index N] --out FILE --scan DIR[:.ext,.ext]...)");
        }
    }
    if (options.font.empty() || options.output.empty()) {
        throw std::runtime_error("--font and --out are required");
    }
    return options;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the font " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Glyph {
    char32_t codepoint = 0;
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    float advance = 0.0f;
    std::vector<unsigned char> field;
    int atlasX = 0;
    int atlasY = 0;
};

Glyph Rasterise(const stbtt_fontinfo& font, float scale, char32_t codepoint) {
    Glyph glyph;
    glyph.codepoint = codepoint;
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&font, static_cast<int>(codepoint), &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale;
    unsigned char* field = stbtt_GetCodepointSDF(&font, scale, static_cast<int>(codepoint), Padding, OnEdge,
                                                 static_cast<float>(OnEdge) / Padding, &glyph.width, &glyph.height,
                                                 &glyph.offsetX, &glyph.offsetY);
    if (field != nullptr) {
        glyph.field.assign(field, field + static_cast<std::size_t>(glyph.width) * glyph.height);
        stbtt_FreeSDF(field, nullptr);
    } else {
        glyph.width = glyph.height = 0; // blank characters such as the space
    }
    return glyph;
}

// Packs the boxes (one pixel apart so that filtering never mixes neighbours) and answers the
// atlas height: the rows they use of the lowest height, in steps of 16, that holds them. The page
// downloads every byte of the atlas, so it has no rows to spare.
int Pack(std::vector<Glyph>& glyphs) {
    for (int height = 16; height <= 8192; height += 16) {
        std::vector<stbrp_rect> rects(glyphs.size());
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            rects[i].w = glyphs[i].width + 1;
            rects[i].h = glyphs[i].height + 1;
        }
        std::vector<stbrp_node> nodes(AtlasWidth);
        stbrp_context context;
        stbrp_init_target(&context, AtlasWidth, height, nodes.data(), static_cast<int>(nodes.size()));
        if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1) {
            int used = 1;
            for (const stbrp_rect& rect : rects) {
                glyphs[static_cast<std::size_t>(rect.id)].atlasX = rect.x;
                glyphs[static_cast<std::size_t>(rect.id)].atlasY = rect.y;
                used = std::max(used, rect.y + rect.h);
            }
            return used;
        }
    }
    throw std::runtime_error("the glyphs do not fit an atlas 1024 wide and 8192 high");
}

void WriteSource(const std::string& path, const std::vector<Glyph>& glyphs, int atlasHeight, float ascent,
                 float descent, float lineGap) {
    std::vector<unsigned char> atlas(static_cast<std::size_t>(AtlasWidth) * atlasHeight, 0);
    for (const Glyph& glyph : glyphs) {
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                atlas[static_cast<std::size_t>(glyph.atlasY + y) * AtlasWidth + glyph.atlasX + x] =
                    glyph.field[static_cast<std::size_t>(y) * glyph.width + x];
            }
        }
    }
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
    out << std::fixed << std::setprecision(4);
    out << "// Generated by horde_font_baker from the characters of the game's data and code; do not edit.\n"
        << "#include \"apps/ui_render/BakedFont.h\"\n\nnamespace UiRender {\nnamespace {\n\n"
        << "const std::uint8_t Pixels[] = {\n";
    for (std::size_t i = 0; i < atlas.size(); ++i) {
        out << static_cast<int>(atlas[i]) << (i % 40 == 39 ? ",\n" : ",");
    }
    out << "};\n\nconst BakedGlyph Glyphs[] = {\n";
    for (const Glyph& glyph : glyphs) {
        out << "    {" << static_cast<std::uint32_t>(glyph.codepoint) << "u, " << glyph.atlasX << ", " << glyph.atlasY
            << ", " << glyph.width << ", " << glyph.height << ", " << glyph.offsetX << ", " << glyph.offsetY << ", "
            << glyph.advance << "f},\n";
    }
    out << "};\n\n} // namespace\n\nconst BakedFont& TheBakedFont() {\n"
        << "    static constexpr BakedFont font{" << PixelHeight << ", " << ascent << "f, " << descent << "f, "
        << lineGap << "f, " << Padding << ", " << AtlasWidth << ", " << atlasHeight << ", Pixels, Glyphs, "
        << glyphs.size() << "};\n    return font;\n}\n\n} // namespace UiRender\n";
    if (!out) {
        throw std::runtime_error("failed writing " + path);
    }
}

void Bake(const Options& options) {
    const std::vector<unsigned char> data = ReadBytes(options.font);
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), options.fontIndex);
    stbtt_fontinfo font;
    if (offset < 0 || stbtt_InitFont(&font, data.data(), offset) == 0) {
        throw std::runtime_error(options.font + " has no usable font at index " + std::to_string(options.fontIndex));
    }
    const float scale = stbtt_ScaleForPixelHeight(&font, PixelHeight);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);

    std::vector<Glyph> glyphs;
    for (char32_t codepoint : UiRender::ScanCodepoints(options.scans)) {
        if (stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint)) == 0) {
            std::cerr << "horde_font_baker: " << options.font << " has no glyph for U+" << std::hex
                      << static_cast<std::uint32_t>(codepoint) << std::dec << "; it will show as a box\n";
            continue;
        }
        glyphs.push_back(Rasterise(font, scale, codepoint));
    }
    const int atlasHeight = Pack(glyphs);
    WriteSource(options.output, glyphs, atlasHeight, static_cast<float>(ascent) * scale,
                static_cast<float>(descent) * scale, static_cast<float>(lineGap) * scale);
    std::cout << "horde_font_baker: " << glyphs.size() << " glyphs in a " << AtlasWidth << " x " << atlasHeight
              << " atlas\n";
}

} // namespace

int main(int argc, char** argv) {
    try {
        Bake(ParseOptions(argc, argv));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "horde_font_baker: " << error.what() << "\n";
        return 1;
    }
}
