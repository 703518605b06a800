/*
 * Checks how a sprite with a border is cut into quads, in size, number and texture coordinates.
 * Framed supplies a sprite with a chosen border, AppendSprite adds the quads to a vector, and the
 * tests rely on their order: bottom-left corner first, top-right last.
 */
#include "apps/ui_render/NineSlice.h"

#include "UiQuadBounds.h"

#include <gtest/gtest.h>

using Engine::Rect;
using Engine::Vector2;
using UiRender::QuadFill;
using UiRender::SpriteFrame;
using UiRender::UiQuad;

namespace {

// A 100 x 100 texel sprite at the atlas's corner, in a 1000 x 1000 atlas.
SpriteFrame Framed(float border) { return {{0.0f, 0.0f}, {0.1f, 0.1f}, {100.0f, 100.0f}, border}; }

} // namespace

TEST(NineSlice, CornersKeepTheirSizeWhileTheMiddleStretches) {
    struct Case {
        const char* what;
        Rect rect;
        Vector2 scale;
        float border;
        int quads;
        Vector2 corner; // the bottom-left quad's size
    };
    // A corner is the border times the scale: 30 at half scale gives 15. A bar 40 high is used up
    // by two rows of 20, so 3 columns by 2 rows leave 6 quads. A 20 x 30 rect cannot hold two
    // borders of 30 either way, so each corner shrinks to half the rect, 10 x 15, and 4 quads
    // remain.
    const Case cases[] = {
        {"no border: one stretched quad", {{10, 20}, {350, 130}}, {1, 1}, 0, 1, {340, 110}},
        {"wide button", {{10, 20}, {350, 130}}, {1, 1}, 30, 9, {30, 30}},
        {"half-size canvas", {{10, 20}, {350, 130}}, {0.5f, 0.5f}, 30, 9, {15, 15}},
        {"uneven scale", {{0, 0}, {400, 400}}, {2, 1}, 30, 9, {60, 30}},
        {"thin bar: no middle row", {{0, 0}, {400, 40}}, {1, 1}, 20, 6, {20, 20}},
        {"smaller than its corners", {{0, 0}, {20, 30}}, {1, 1}, 30, 4, {10, 15}},
        {"empty", {{5, 5}, {5, 40}}, {1, 1}, 30, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<UiQuad> quads;
        UiRender::AppendSprite(quads, c.rect, c.scale, Framed(c.border), Engine::Color::White());
        ASSERT_EQ(static_cast<int>(quads.size()), c.quads) << c.what;
        // A rect without width gives no quads, and front and back must not be called on an empty
        // vector.
        if (quads.empty()) {
            continue;
        }
        // The quads together must reach exactly the edges of the rect, however it was cut.
        EXPECT_EQ(BoundsOf(quads, QuadFill::Sprite).box, c.rect) << c.what;
        EXPECT_EQ(quads.front().rect.min, c.rect.min) << c.what;
        EXPECT_EQ(quads.front().rect.Size(), c.corner) << c.what;
        EXPECT_EQ(quads.front().uvMin, Vector2(0.0f, 0.0f)) << c.what;
        EXPECT_EQ(quads.back().uvMax, Vector2(0.1f, 0.1f)) << c.what;
    }
}

TEST(NineSlice, CornerTextureIsTheBorderOfTheSprite) {
    std::vector<UiQuad> quads;
    UiRender::AppendSprite(quads, {{0, 0}, {300, 300}}, {1, 1}, Framed(25), Engine::Color::White());
    ASSERT_EQ(quads.size(), 9u);
    // 25 texels of an atlas 1000 wide are 0.025.
    EXPECT_FLOAT_EQ(quads[0].uvMax.x, 0.025f);
    EXPECT_FLOAT_EQ(quads[0].uvMax.y, 0.025f);
    EXPECT_FLOAT_EQ(quads[4].uvMin.x, 0.025f); // the middle
    // The middle ends a border before the sprite's far edge: (100 - 25) / 1000 = 0.075. On screen
    // it likewise ends at 300 - 25 = 275.
    EXPECT_FLOAT_EQ(quads[4].uvMax.x, 0.075f);
    EXPECT_EQ(quads[4].rect, (Rect{{25, 25}, {275, 275}}));
}
