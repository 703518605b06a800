// Paints the page's home-screen icons from the game's own logo sprite, at build time:
//   horde_icon_painter --out FOLDER
// writes icon-192.png and icon-512.png (the logo on a transparent ground) and
// icon-maskable-512.png (on the game's dark ground, inside the middle four fifths that every mask
// shape keeps).
#include "apps/ui_render/SpriteArt.h"
#include "apps/ui_render/SpriteCanvas.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using UiRender::SpriteCanvas;

struct Icon {
    const char* file;
    int size;
    float logoShare; // of the icon's side
    Color ground;    // premultiplied; transparent for none
};

// Paints the sprite at its own drawing size. main does this once and scales the same canvas for
// each icon.
SpriteCanvas PaintedLogo() {
    for (const UiRender::SpriteDrawing& drawing : UiRender::SpriteDrawings()) {
        if (drawing.name == "logo") {
            SpriteCanvas canvas(drawing.width, drawing.height);
            drawing.paint(canvas);
            return canvas;
        }
    }
    throw std::runtime_error("the game's sprites have no \"logo\"");
}

// The premultiplied colour of the logo at a point in texels, bilinear, transparent outside.
Color Sample(const SpriteCanvas& logo, float x, float y) {
    // Points near the border ask for neighbours off the canvas. Answering with transparent black
    // keeps At within its range and fades the logo's edge out.
    const auto texel = [&logo](int tx, int ty) {
        if (tx < 0 || ty < 0 || tx >= logo.Width() || ty >= logo.Height()) {
            return Color(0.0f, 0.0f, 0.0f, 0.0f);
        }
        return logo.At(tx, ty);
    };
    // Texel centres lie at half coordinates, so x = 0.5 gives fx = 0 and reads texel 0 alone,
    // while x = 1.0 gives 0.5 and mixes texels 0 and 1 equally.
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    // Rounds down, as a plain cast would round toward zero: fx = -0.5 must give x0 = -1 and a
    // weight of 0.5, not x0 = 0 and a weight of -0.5.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    // Plain linear mixing is right here because the colours are premultiplied: a transparent texel
    // adds no colour of its own.
    const auto mix = [](Color a, Color b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    };
    return mix(mix(texel(x0, y0), texel(x0 + 1, y0), tx), mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx), ty);
}

// RGBA rows from the top, straight (not premultiplied) alpha, as PNG wants them.
std::vector<std::uint8_t> Picture(const SpriteCanvas& logo, const Icon& icon) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(icon.size) * icon.size * 4);
    // For a 512-pixel icon with a share of 0.8 the logo is 409.6 pixels wide, with a margin of
    // 51.2 on both sides.
    const float logoSide = static_cast<float>(icon.size) * icon.logoShare;
    const float margin = (static_cast<float>(icon.size) - logoSide) * 0.5f;
    // One scale, taken from the width, serves both axes, so the logo is not stretched.
    const float texelsPerPixel = static_cast<float>(logo.Width()) / logoSide;
    // Clamped before scaling, since a value slightly above 1 would wrap round in eight bits.
    // Halves round up: 0.5 gives 127.5 and so 128.
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int row = 0; row < icon.size; ++row) {
        const int y = icon.size - 1 - row; // the canvas counts from the bottom
        for (int x = 0; x < icon.size; ++x) {
            // Takes the pixel's centre, moves it by the margin and scales it to texels. Pixels in
            // the margin land outside the logo and come back transparent.
            const Color c = Sample(logo, (static_cast<float>(x) + 0.5f - margin) * texelsPerPixel,
                                   (static_cast<float>(y) + 0.5f - margin) * texelsPerPixel);
            // Premultiplied "over": the ground shows through by what the logo leaves uncovered. A
            // logo alpha of 0.25 on an opaque ground keeps 0.75 of it and ends at alpha 1.
            const float keep = 1.0f - c.a;
            const Color over(c.r + icon.ground.r * keep, c.g + icon.ground.g * keep, c.b + icon.ground.b * keep,
                             c.a + icon.ground.a * keep);
            // Dividing by alpha undoes the premultiplication: red 0.25 at alpha 0.5 becomes 0.5. A
            // fully transparent pixel divides by 1 instead, which avoids a division by zero.
            const float alpha = over.a > 0.0f ? over.a : 1.0f;
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(row) * icon.size + x) * 4];
            out[0] = byte(over.r / alpha);
            out[1] = byte(over.g / alpha);
            out[2] = byte(over.b / alpha);
            out[3] = byte(over.a);
        }
    }
    return rgba;
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc != 3 || std::string(argv[1]) != "--out") {
            throw std::runtime_error("usage: horde_icon_painter --out FOLDER");
        }
        const std::filesystem::path folder = argv[2];
        // Does nothing when the folder is already there; the PNG writer creates files but no
        // folders.
        std::filesystem::create_directories(folder);
        const SpriteCanvas logo = PaintedLogo();
        const Color dark(18.0f / 255.0f, 12.0f / 255.0f, 26.0f / 255.0f, 1.0f);
        const Icon icons[] = {
            {"icon-192.png", 192, 1.0f, Color(0.0f, 0.0f, 0.0f, 0.0f)},
            {"icon-512.png", 512, 1.0f, Color(0.0f, 0.0f, 0.0f, 0.0f)},
            {"icon-maskable-512.png", 512, 0.8f, dark},
        };
        for (const Icon& icon : icons) {
            const std::vector<std::uint8_t> rgba = Picture(logo, icon);
            const std::string file = (folder / icon.file).string();
            // The last argument is the row stride in bytes, 512 * 4 = 2048 for the large icons. A
            // result of 0 means failure, which ends the run and leaves the icons already written
            // in place.
            if (stbi_write_png(file.c_str(), icon.size, icon.size, 4, rgba.data(), icon.size * 4) == 0) {
                throw std::runtime_error("cannot write " + file);
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "horde_icon_painter: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
