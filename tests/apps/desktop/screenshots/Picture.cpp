/*
 * Loads a picture into a packed array of RGB bytes and offers the colour tests used to judge it.
 * The constructor fills the array, At reads one pixel from it, and the coarse colour methods group
 * pixels by the top bits of their channels. The free functions compare two colours without
 * touching a picture, so they can serve as matchers for Share.
 */
#include "Picture.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

// Reads two hex digits at positions 1, 3 and 5, so "#ff8000" gives 255, 128, 0. Characters after
// the seventh, such as an alpha pair, are ignored.
Rgb Rgb::FromHex(const std::string& hex) {
    if (hex.size() < 7 || hex[0] != '#') {
        throw std::invalid_argument("colour \"" + hex + "\" is not #rrggbb");
    }
    const auto channel = [&hex](std::size_t at) { return std::stoi(hex.substr(at, 2), nullptr, 16); };
    return {channel(1), channel(3), channel(5)};
}

Picture::Picture(const std::filesystem::path& file) {
    int channels = 0;
    // The final 3 makes stb deliver three channels whatever the file holds, which the offsets in
    // At rely on.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &_width, &_height, &channels, 3);
    if (pixels == nullptr) {
        throw std::runtime_error("cannot read the picture \"" + file.string() + "\": " + stbi_failure_reason());
    }
    _rgb.assign(pixels, pixels + static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 3);
    stbi_image_free(pixels);
}

// Does no range check: x and y must lie inside the picture, which Share and CoarseColours ensure
// by clipping.
Rgb Picture::At(int x, int y) const {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 3;
    return {_rgb[at], _rgb[at + 1], _rgb[at + 2]};
}

// Four bits per channel, red highest: 255, 128, 0 becomes 0xF80.
int Coarse(Rgb colour) { return (colour.r >> 4) << 8 | (colour.g >> 4) << 4 | (colour.b >> 4); }

int Picture::CoarseColourCount() const {
    std::unordered_set<int> colours;
    for (std::size_t at = 0; at + 2 < _rgb.size(); at += 3) {
        colours.insert(Coarse({_rgb[at], _rgb[at + 1], _rgb[at + 2]}));
    }
    return static_cast<int>(colours.size());
}

std::unordered_set<int> Picture::CoarseColours(const PixelRect& rect, int minimumPixels) const {
    std::unordered_map<int, int> counts;
    // Clips the rectangle to the picture, so one that lies wholly outside gives an empty set.
    for (int y = std::max(rect.top, 0); y < std::min(rect.top + rect.height, _height); ++y) {
        for (int x = std::max(rect.left, 0); x < std::min(rect.left + rect.width, _width); ++x) {
            ++counts[Coarse(At(x, y))];
        }
    }
    std::unordered_set<int> colours;
    for (const auto& [colour, count] : counts) {
        if (count >= minimumPixels) {
            colours.insert(colour);
        }
    }
    return colours;
}

bool Near(Rgb pixel, Rgb colour, int tolerance) {
    return std::abs(pixel.r - colour.r) <= tolerance && std::abs(pixel.g - colour.g) <= tolerance &&
           std::abs(pixel.b - colour.b) <= tolerance;
}

bool LitNear(Rgb pixel, Rgb colour, int tolerance) {
    const double dot = pixel.r * colour.r + pixel.g * colour.g + pixel.b * colour.b;
    const double square = colour.r * colour.r + colour.g * colour.g + colour.b * colour.b;
    // Black has no brightness to scale and would divide by zero below.
    if (square <= 0.0) {
        return Near(pixel, colour, tolerance);
    }
    // The brightness that brings the colour closest to the pixel, held to the allowed range. For
    // pixel (100, 50, 0) and colour (200, 100, 0) it is 0.5, raised to 0.6, so the pixel is
    // compared with (120, 60, 0) and fails a tolerance of 16 by its red.
    const double light = std::clamp(dot / square, 0.6, 1.3);
    const auto lit = [light](int channel) { return static_cast<int>(channel * light + 0.5); };
    return Near(pixel, {lit(colour.r), lit(colour.g), lit(colour.b)}, tolerance);
}

bool SameHue(Rgb pixel, Rgb colour, double tolerance) {
    const int pixelSum = pixel.r + pixel.g + pixel.b;
    const int colourSum = colour.r + colour.g + colour.b;
    if (pixelSum < 24 || colourSum == 0) {
        return false; // too dark to have a hue
    }
    const auto share = [](int channel, int sum) { return static_cast<double>(channel) / sum; };
    // Dividing by the sum removes brightness: (40, 80, 40) and (100, 200, 100) both have shares
    // 0.25, 0.5, 0.25.
    return std::abs(share(pixel.r, pixelSum) - share(colour.r, colourSum)) <= tolerance &&
           std::abs(share(pixel.g, pixelSum) - share(colour.g, colourSum)) <= tolerance &&
           std::abs(share(pixel.b, pixelSum) - share(colour.b, colourSum)) <= tolerance;
}
