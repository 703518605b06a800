/*
 * Checks the atlas of drawn sprites against the names the game's data asks for and against the
 * look the screens need. CollectSpriteNames gathers names from the JSON assets, and
 * DocumentedNames adds a fixed list that the visibility test walks too. At samples single texels
 * and Region copies a whole sprite, both turning a frame's texture coordinates back into pixel
 * positions in the shared buffer.
 */
#include "apps/ui_render/SpriteAtlas.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using UiRender::SpriteAtlas;
using UiRender::SpriteFrame;

namespace {

// Colour and opacity, each from 0 to 1.
struct Texel {
    float r, g, b, a;
};

// A texel of a sprite, at fractions of its size from its bottom-left corner.
Texel At(const SpriteAtlas& atlas, const SpriteFrame& frame, float fx, float fy) {
    // Scales by the size less one, so that fraction 1 lands on the last texel and not on the
    // neighbour's first. For a sprite 100 wide, 0.5 gives 49.5, which is cut to texel 49.
    const int x = static_cast<int>(std::floor(frame.uvMin.x * SpriteAtlas::Width + fx * (frame.size.x - 1)));
    const int y = static_cast<int>(std::floor(frame.uvMin.y * atlas.Height() + fy * (frame.size.y - 1)));
    // Four bytes per texel, row by row. The cast makes the multiplication run in size_t, before
    // the product could overflow an int.
    const auto* p = &atlas.Pixels()[(static_cast<std::size_t>(y) * SpriteAtlas::Width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Copies row by row, because a sprite's rows lie a whole atlas width apart in the buffer. The
// result no longer depends on where the sprite sits, so two sprites can be compared directly.
std::vector<std::uint8_t> Region(const SpriteAtlas& atlas, const SpriteFrame& frame) {
    std::vector<std::uint8_t> bytes;
    // Rounded, since the stored fraction times the atlas size may come out just below the whole
    // number.
    const int x0 = static_cast<int>(std::lround(frame.uvMin.x * SpriteAtlas::Width));
    const int y0 = static_cast<int>(std::lround(frame.uvMin.y * atlas.Height()));
    for (int y = y0; y < y0 + static_cast<int>(frame.size.y); ++y) {
        const auto* row = &atlas.Pixels()[(static_cast<std::size_t>(y) * SpriteAtlas::Width + x0) * 4];
        bytes.insert(bytes.end(), row, row + static_cast<std::size_t>(frame.size.x) * 4);
    }
    return bytes;
}

// Every string the designer data gives as a sprite name.
void CollectSpriteNames(const nlohmann::json& value, std::set<std::string>& names) {
    static const std::set<std::string> keys{"sprite", "iconSprites", "IconSprites", "on", "off"};
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            // A listed key counts only when it holds a string or an array of strings; an object
            // under the same key is searched like any other. A non-string in such an array throws
            // and fails the test.
            if (keys.contains(key) && child.is_string()) {
                names.insert(child.get<std::string>());
            } else if (keys.contains(key) && child.is_array()) {
                for (const auto& item : child) {
                    names.insert(item.get<std::string>());
                }
            } else {
                CollectSpriteNames(child, names);
            }
        }
    } else if (value.is_array()) {
        for (const auto& child : value) {
            CollectSpriteNames(child, names);
        }
    }
}

// Built on the first call and shared by reference afterwards. A new sprite has to be added here to
// have its corners and opacity checked.
const std::vector<std::string>& DocumentedNames() {
    static const std::vector<std::string> names{
        "button",        "button_green", "card",         "panel",        "bar_back",      "bar_fill",
        "coin",          "energy",       "settings",     "restart",      "toggle_on",     "toggle_off",
        "point",         "hand",         "cursor",       "logo",         "icon_melee_1",  "icon_melee_2",
        "icon_melee_3",  "icon_range_1", "icon_range_2", "icon_range_3", "icon_mutant_1", "icon_mutant_2",
        "icon_mutant_3", "coinChapter"};
    return names;
}

} // namespace

TEST(SpriteAtlas, DrawsEverySpriteTheDataNames) {
    const SpriteAtlas atlas;
    std::set<std::string> names(DocumentedNames().begin(), DocumentedNames().end());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HORDE_SOURCE_DIR "/assets")) {
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            CollectSpriteNames(nlohmann::json::parse(in), names);
        }
    }
    ASSERT_TRUE(names.contains("toggle_off"));
    for (const std::string& name : names) {
        EXPECT_NE(atlas.Find(name), nullptr) << name;
    }
    // An unknown name gives null, so the checks above would notice a sprite that is not drawn.
    EXPECT_EQ(atlas.Find("no_such_sprite"), nullptr);
    EXPECT_EQ(atlas.Find(""), nullptr);
}

TEST(SpriteAtlas, SpritesAreVisibleWithClearCornersAndInsideTheAtlas) {
    const SpriteAtlas atlas;
    for (const std::string& name : DocumentedNames()) {
        const SpriteFrame& frame = *atlas.Find(name);
        EXPECT_LE(frame.uvMax.x, 1.0f) << name;
        EXPECT_LE(frame.uvMax.y, 1.0f) << name;
        float opaque = 0.0f;
        // The step of 1/32 is exact in binary, so the loop reaches 1.0 and takes 33 samples each
        // way. That is a grid, not every texel, so a solid part finer than the grid could be
        // missed.
        for (float fy = 0.0f; fy <= 1.0f; fy += 1.0f / 32.0f) {
            for (float fx = 0.0f; fx <= 1.0f; fx += 1.0f / 32.0f) {
                opaque = std::max(opaque, At(atlas, frame, fx, fy).a);
            }
        }
        EXPECT_GT(opaque, 0.95f) << name << " draws nothing solid";
        // Rounded frames and round icons leave their corners clear, so stretching keeps the shape.
        EXPECT_LT(At(atlas, frame, 0.0f, 0.0f).a, 0.05f) << name;
        // Fractions 0, 0 and 1, 1 are the bottom-left and top-right corners; the other two are not
        // sampled.
        EXPECT_LT(At(atlas, frame, 1.0f, 1.0f).a, 0.05f) << name;
    }
}

TEST(SpriteAtlas, EveryZombieIconIsItsOwnPicture) {
    const SpriteAtlas atlas;
    std::vector<std::string> icons;
    for (const char* kind : {"melee", "range", "mutant"}) {
        for (int level = 1; level <= 3; ++level) {
            icons.push_back(std::string("icon_") + kind + "_" + std::to_string(level));
        }
    }
    for (std::size_t i = 0; i < icons.size(); ++i) {
        for (std::size_t j = i + 1; j < icons.size(); ++j) {
            // The nine icons make 36 pairs, and one differing byte is enough to tell a pair apart.
            EXPECT_NE(Region(atlas, *atlas.Find(icons[i])), Region(atlas, *atlas.Find(icons[j])))
                << icons[i] << " looks like " << icons[j];
        }
    }
}

TEST(SpriteAtlas, ColoursThatTheScreensRelyOn) {
    const SpriteAtlas atlas;
    // The coin is gold at its middle; the tinted sprites (points, bar fill) are near white so
    // that their colour comes from the data.
    const Texel coin = At(atlas, *atlas.Find("coin"), 0.3f, 0.5f);
    // Strong red, medium to strong green and little blue make gold.
    EXPECT_GT(coin.r, 0.8f);
    EXPECT_GT(coin.g, 0.5f);
    EXPECT_LT(coin.b, 0.35f);
    for (const char* tinted : {"point", "bar_fill"}) {
        const Texel middle = At(atlas, *atlas.Find(tinted), 0.5f, 0.5f);
        // The smallest channel is tested, so all three are above 0.8. A sprite that lacked one of
        // them would swallow that part of the tint.
        EXPECT_GT(std::min({middle.r, middle.g, middle.b}), 0.8f) << tinted;
    }
    const SpriteFrame& alias = *atlas.Find("coinChapter");
    const SpriteFrame& real = *atlas.Find("coin");
    // Equal coordinates mean that both names show the same texels, so a change to the coin changes
    // both.
    EXPECT_EQ(alias.uvMin, real.uvMin);
    EXPECT_EQ(alias.uvMax, real.uvMax);
}
