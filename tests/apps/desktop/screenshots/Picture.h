#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

// An RGB colour as a person names it, "#rrggbb".
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    static Rgb FromHex(const std::string& hex);
};

// A rectangle of picture pixels, top-left origin.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A screenshot read back from its PNG. Throws std::runtime_error naming the file when it cannot
// be read.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgb At(int x, int y) const;

    // The share (0 to 1) of the rectangle's pixels for which `match` holds.
    template <class Match>
    double Share(const PixelRect& rect, Match match) const {
        long long hits = 0;
        long long all = 0;
        for (int y = rect.top; y < rect.top + rect.height; ++y) {
            for (int x = rect.left; x < rect.left + rect.width; ++x) {
                if (x >= 0 && y >= 0 && x < _width && y < _height) {
                    ++all;
                    hits += match(At(x, y)) ? 1 : 0;
                }
            }
        }
        return all > 0 ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
    }
    // Different colours in the picture, each channel cut to its top four bits.
    int CoarseColourCount() const;
    // The coarse colours that cover at least `minimumPixels` of the rectangle.
    std::unordered_set<int> CoarseColours(const PixelRect& rect, int minimumPixels) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _rgb;
};

// The colour with each channel cut to its top four bits, as one number.
int Coarse(Rgb colour);
// Within `tolerance` on every channel.
bool Near(Rgb pixel, Rgb colour, int tolerance);
// The same hue as `colour` at any brightness, each channel's share of the sum within `tolerance`:
// what a tinted sprite looks like whatever the sprite's own shade.
bool SameHue(Rgb pixel, Rgb colour, double tolerance);
// The colour lit anywhere from a shadow's 60% to a highlight's 130% of its brightness.
bool LitNear(Rgb pixel, Rgb colour, int tolerance);
