/*
 * Describes the UI's sprites as code: each drawing has a name, a size in texels, a nine-slice
 * border and a callback that paints it. SpriteDrawings only builds the list; painting happens when
 * a callback is given a canvas. The painters combine shapes and fill them from back to front, so
 * the order of the fills decides what stays visible. Coordinates have y growing upwards. Some
 * painters scale with the canvas, while others use fixed texel positions that fit only the size
 * given in the list.
 */
#include "apps/ui_render/SpriteArt.h"

#include "apps/ui_render/SpriteShapes.h"

#include <cmath>
#include <numbers>
#include <string>

namespace UiRender {
namespace {

using Engine::Color;
using Engine::Vector2;
using namespace Shapes;

constexpr float Pi = std::numbers::pi_v<float>;

// Takes 0xRRGGBB, so 0xf0a91c becomes 240/255, 169/255 and 28/255, or about 0.94, 0.66 and 0.11.
// Alpha is separate and not multiplied in.
Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
}

Vector2 Middle(const SpriteCanvas& canvas) {
    return {static_cast<float>(canvas.Width()) * 0.5f, static_cast<float>(canvas.Height()) * 0.5f};
}

// A shape with a dark outline of `width` texels around it.
void Outlined(SpriteCanvas& canvas, const Shape& shape, Color fill, Color outline, float width) {
    // The grown shape goes first and the fill covers its inside, leaving only the rim. A
    // translucent fill would let the outline colour show through.
    canvas.Fill(Grow(shape, width), outline);
    canvas.Fill(shape, fill);
}

// Rounded frames: a rim, a body that brightens upwards and a soft shine over the top half.
struct FrameLook {
    Color rim;
    Color bottom;
    Color top;
    // Outer corner radius in texels; the body's radius is this less rimWidth, which keeps the rim
    // equally wide around the corners.
    float radius;
    float rimWidth;
    // Opacity of the white shine; 0 leaves it out.
    float shine;
};

void PaintFrame(SpriteCanvas& canvas, const FrameLook& look) {
    const Vector2 middle = Middle(canvas);
    // Keeps one texel free on each side for the soft edge. A 96 texel frame has its middle at 48
    // and a half size of 47; a rim of 4 leaves 43 for the body.
    const Vector2 half = middle - Vector2(1.0f, 1.0f);
    canvas.Fill(RoundedBox(middle, half, look.radius), look.rim);
    const Vector2 inner = half - Vector2(look.rimWidth, look.rimWidth);
    canvas.FillGradient(RoundedBox(middle, inner, look.radius - look.rimWidth), look.bottom, look.top);
    if (look.shine > 0.0f) {
        // For that frame topHalf is 21.5 and the centre lies at 48 + 43 - 21.5 = 69.5. With a half
        // height of 19.5 the shine covers 50 to 89, two texels clear of both the middle and the
        // body's top at 91.
        const float topHalf = inner.y * 0.5f;
        const Vector2 center(middle.x, middle.y + inner.y - topHalf);
        canvas.Fill(RoundedBox(center, {inner.x - 4.0f, topHalf - 2.0f}, look.radius - look.rimWidth - 2.0f),
                    Color(1.0f, 1.0f, 1.0f, look.shine));
    }
}

// The callback holds its own copy of the look, since it runs after this function has returned.
SpriteDrawing Frame(std::string name, int width, int height, int border, FrameLook look) {
    return {std::move(name), width, height, border, [look](SpriteCanvas& canvas) { PaintFrame(canvas, look); }};
}

void PaintCoin(SpriteCanvas& canvas) {
    const Vector2 c = Middle(canvas);
    // Everything else on the coin is a share of this radius, 62 on a 128 texel canvas, so the coin
    // follows the canvas size.
    const float r = c.x - 2.0f;
    canvas.Fill(Circle(c, r), Hex(0xa8700a));
    canvas.FillGradient(Circle(c, r * 0.86f), Hex(0xf0a91c), Hex(0xffdb5c));
    canvas.Fill(Ring(c, r * 0.64f, r * 0.07f), Hex(0xc98a12));
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up. Even ones reach 0.42 of the radius
        // and odd ones 0.18, which makes a star with five tips.
        const float angle = Pi / 2.0f + static_cast<float>(i) * Pi / 5.0f;
        const float reach = (i % 2 == 0 ? 0.42f : 0.18f) * r;
        star.emplace_back(c.x + std::cos(angle) * reach, c.y + std::sin(angle) * reach);
    }
    canvas.Fill(Polygon(star), Hex(0xc98a12));
    canvas.Fill(Capsule({c.x - r * 0.45f, c.y + r * 0.35f}, {c.x - r * 0.2f, c.y + r * 0.58f}, r * 0.07f),
                Color(1.0f, 1.0f, 1.0f, 0.55f));
}

void PaintEnergy(SpriteCanvas& canvas) {
    // The points are laid out on a 128 grid; a canvas 256 wide gives k = 2 and doubles them, the
    // outline width included.
    const float k = static_cast<float>(canvas.Width()) / 128.0f;
    std::vector<Vector2> bolt{{76, 122}, {28, 58}, {60, 58}, {46, 6}, {100, 74}, {68, 74}, {88, 122}};
    for (Vector2& point : bolt) {
        point = point * k;
    }
    Outlined(canvas, Polygon(bolt), Hex(0xffd23f), Hex(0x6b4a00), 5.0f * k);
    canvas.Fill(Capsule(Vector2(70, 108) * k, Vector2(50, 74) * k, 3.0f * k), Color(1.0f, 1.0f, 1.0f, 0.6f));
}

void PaintSettings(SpriteCanvas& canvas) {
    const Vector2 c = Middle(canvas);
    Shape gear = Circle(c, 40.0f);
    for (int i = 0; i < 8; ++i) {
        // Eight teeth, 45 degrees apart. Each spans 30 to 58 from the centre and so overlaps the
        // disc of radius 40, leaving no gap at its root.
        gear = Union(
            gear, Rotated(RoundedBox({c.x, c.y + 44.0f}, {11.0f, 14.0f}, 3.0f), c, static_cast<float>(i) * Pi / 4.0f));
    }
    const Shape holed = Subtract(gear, Circle(c, 16.0f));
    // Outlined takes only a flat fill, so its two passes are written out here for the gradient.
    // Growing the holed shape also puts a dark rim inside the hole.
    canvas.Fill(Grow(holed, 5.0f), Hex(0x232a38));
    canvas.FillGradient(holed, Hex(0xb9c2d0), Hex(0xf4f7fb));
}

void PaintRestart(SpriteCanvas& canvas) {
    const Vector2 c = Middle(canvas);
    Outlined(canvas, Circle(c, 56.0f), Hex(0x2f7fd8), Hex(0x163a66), 5.0f);
    // Three quarters of a ring with an arrowhead at its open end.
    const Shape gap = Polygon({c, {c.x + 70.0f, c.y + 10.0f}, {c.x + 70.0f, c.y + 70.0f}, {c.x + 10.0f, c.y + 70.0f}});
    const Shape arc = Subtract(Ring(c, 30.0f, 11.0f), gap);
    // The head's axis lies 30 above the centre, the same as the ring's radius, and points right
    // into the gap, so the arrow reads as clockwise.
    const Shape head = Polygon({{c.x + 14.0f, c.y + 44.0f}, {c.x + 14.0f, c.y + 16.0f}, {c.x + 38.0f, c.y + 30.0f}});
    canvas.Fill(Union(arc, head), Hex(0xffffff));
}

void PaintToggle(SpriteCanvas& canvas, bool on) {
    const Vector2 c = Middle(canvas);
    const float r = c.y - 2.0f;
    canvas.Fill(RoundedBox(c, {c.x - 2.0f, r}, r), on ? Hex(0x1e7a35) : Hex(0x555a63));
    canvas.FillGradient(RoundedBox(c, {c.x - 5.0f, r - 3.0f}, r - 3.0f), on ? Hex(0x35b552) : Hex(0x8a8f99),
                        on ? Hex(0x5fd77a) : Hex(0xa9aeb7));
    // Sits half the height from either end, the centre of the round cap: on a 128 by 64 canvas x
    // is 32 when off and 96 when on.
    const Vector2 knob(on ? canvas.Width() - c.y : c.y, c.y);
    // The shadow is 2 lower and 1 larger than the knob and is painted first, so it shows mostly
    // below it.
    canvas.Fill(Circle({knob.x, knob.y - 2.0f}, r - 6.0f), Color(0.0f, 0.0f, 0.0f, 0.3f));
    canvas.FillGradient(Circle(knob, r - 7.0f), Hex(0xdfe3ea), Hex(0xffffff));
}

void PaintPoint(SpriteCanvas& canvas) {
    const Vector2 c = Middle(canvas);
    // The white disc on top is 4 texels smaller, which leaves this grey as a rim.
    canvas.Fill(Circle(c, c.x - 2.0f), Hex(0xcfd3da));
    canvas.Fill(Circle(c, c.x - 6.0f), Hex(0xffffff));
}

void PaintHand(SpriteCanvas& canvas) {
    const Shape finger = Capsule({50, 62}, {50, 114}, 11.0f);
    const Shape palm = RoundedBox({70, 46}, {30, 28}, 14.0f);
    const Shape knuckles = Union(Capsule({67, 66}, {67, 78}, 9.0f),
                                 Union(Capsule({82, 64}, {82, 74}, 9.0f), Capsule({95, 60}, {95, 68}, 8.0f)));
    const Shape thumb = Capsule({44, 40}, {28, 62}, 10.0f);
    const Shape hand = Union(Union(finger, palm), Union(knuckles, thumb));
    const Shape cuff = RoundedBox({70, 12}, {30, 10}, 4.0f);
    // Hand and cuff are grown as one shape, so the outline runs around both and draws no line
    // between them.
    canvas.Fill(Grow(Union(hand, cuff), 4.0f), Hex(0x4a2e1a));
    canvas.FillGradient(hand, Hex(0xf2b88e), Hex(0xffdcc0));
    // Painted after the hand because the palm reaches down to 18 and the cuff up to 22; the cuff
    // has to cover the overlap.
    canvas.Fill(cuff, Hex(0x2f7fd8));
    canvas.Fill(Capsule({46, 104}, {46, 80}, 2.5f), Color(1.0f, 1.0f, 1.0f, 0.5f));
}

// An arrow whose tip sits at a fifth of the width from the left and a fifth from the top, where
// the cursor's pivot is.
void PaintCursor(SpriteCanvas& canvas) {
    const float k = static_cast<float>(canvas.Width()) / 64.0f;
    // The first point is the tip: 13/64 = 0.20 from the left and (64 - 52)/64 = 0.19 from the top.
    // Moving it would shift the picture against the pivot.
    std::vector<Vector2> arrow{{13, 52}, {13, 13}, {22, 22}, {29, 7}, {36, 10}, {29, 25}, {41, 25}};
    for (Vector2& point : arrow) {
        point = point * k;
    }
    Outlined(canvas, Polygon(arrow), Hex(0xffffff), Hex(0x101010), 2.5f * k);
}

// A zombie's face: skin, two uneven eyes, brows and a mouth.
struct Face {
    Vector2 center;
    // Without the outline, which adds another 8 percent: a head of 44 ends at about 47.5.
    float radius;
    Color skin;
    // Only tilts the brows.
    bool angry;
};

// Features are placed in shares of the radius, so the same face serves the icons and the smaller
// heads of the logo. The pupils must follow the eyes, and the teeth the mouth.
void PaintFace(SpriteCanvas& canvas, const Face& face) {
    const Vector2 c = face.center;
    const float r = face.radius;
    Outlined(canvas, Circle(c, r), face.skin, Hex(0x1b2a17), r * 0.08f);
    canvas.Fill(Circle({c.x - r * 0.34f, c.y + r * 0.14f}, r * 0.22f), Hex(0xfff6c8));
    canvas.Fill(Circle({c.x + r * 0.36f, c.y + r * 0.18f}, r * 0.17f), Hex(0xfff6c8));
    canvas.Fill(Circle({c.x - r * 0.30f, c.y + r * 0.10f}, r * 0.09f), Hex(0x8b0000));
    canvas.Fill(Circle({c.x + r * 0.38f, c.y + r * 0.15f}, r * 0.07f), Hex(0x8b0000));
    // Lowers the inner ends of both brows. On the left brow the inner end drops from 0.42 to 0.30
    // of the radius while the outer stays at 0.58, a steep frown.
    const float lift = face.angry ? -0.12f : 0.0f;
    canvas.Fill(
        Capsule({c.x - r * 0.58f, c.y + r * (0.48f + 0.1f)}, {c.x - r * 0.14f, c.y + r * (0.42f + lift)}, r * 0.06f),
        Hex(0x1b2a17));
    canvas.Fill(
        Capsule({c.x + r * 0.14f, c.y + r * (0.44f + lift)}, {c.x + r * 0.58f, c.y + r * (0.50f + 0.1f)}, r * 0.06f),
        Hex(0x1b2a17));
    const Shape mouth = RoundedBox({c.x, c.y - r * 0.45f}, {r * 0.42f, r * 0.13f}, r * 0.08f);
    canvas.Fill(mouth, Hex(0x3a0d0d));
    // Three teeth along the mouth's upper edge, at -0.22, 0 and 0.22 of the radius.
    for (int i = -1; i <= 1; ++i) {
        const float x = c.x + static_cast<float>(i) * r * 0.22f;
        canvas.Fill(RoundedBox({x, c.y - r * 0.36f}, {r * 0.06f, r * 0.05f}, 1.0f), Hex(0xf4f1de));
    }
}

enum class ZombieKind {
    Melee,
    Range,
    Mutant,
};

// Positions are fixed for a 128 texel canvas. PaintLevel sets its helmet by the head heights
// chosen here, so moving a head means checking the numbers there.
void PaintKind(SpriteCanvas& canvas, ZombieKind kind) {
    switch (kind) {
    case ZombieKind::Melee:
        PaintFace(canvas, {{64, 56}, 44.0f, Hex(0x7bc96f), true});
        // A raised fist beside the head.
        Outlined(canvas, RoundedBox({108, 38}, {13, 15}, 6.0f), Hex(0x6db862), Hex(0x1b2a17), 3.5f);
        break;
    case ZombieKind::Range:
        PaintFace(canvas, {{60, 54}, 42.0f, Hex(0x9b7fd1), false});
        // The glowing ball it throws.
        canvas.Fill(Circle({104, 100}, 20.0f), Color(0.49f, 0.94f, 0.49f, 0.35f));
        // The ball and its outline reach 16, leaving 4 texels of the radius 20 glow visible around
        // them.
        Outlined(canvas, Circle({104, 100}, 13.0f), Hex(0x7cf07c), Hex(0x1b4a1b), 3.0f);
        break;
    case ZombieKind::Mutant: {
        // Horns behind a broad red head, fangs over the lip.
        const Shape hornL = Polygon({{26, 78}, {14, 122}, {46, 90}});
        const Shape hornR = Polygon({{102, 78}, {114, 122}, {82, 90}});
        // Before the face, so that the head hides the roots of the horns.
        Outlined(canvas, Union(hornL, hornR), Hex(0xefe6cf), Hex(0x2a1a10), 3.5f);
        PaintFace(canvas, {{64, 56}, 50.0f, Hex(0xe07a5f), true});
        // The fangs start inside the mouth at 38 and end at 24, below its lower edge at 27.
        canvas.Fill(Polygon({{44, 38}, {52, 38}, {48, 24}}), Hex(0xffffff));
        canvas.Fill(Polygon({{76, 38}, {84, 38}, {80, 24}}), Hex(0xffffff));
        break;
    }
    }
}

// Upgrades show: a steel helmet from level 2, a gold crest and a gold ring at level 3.
void PaintLevel(SpriteCanvas& canvas, ZombieKind kind, int level) {
    // Height of the crown: 56 + 50 = 106 for Mutant and 56 + 44 = 100 for Melee. Range shares the
    // 100 although its head ends at 96.
    const float top = kind == ZombieKind::Mutant ? 106.0f : 100.0f;
    if (level >= 2) {
        // The box cuts the circle off at top - 28, giving a dome with a flat base; the band
        // painted next, from top - 30 to top - 22, hides the cut.
        const Shape dome = Intersect(Circle({64, top - 30.0f}, 40.0f), RoundedBox({64, top - 6.0f}, {44, 22}, 2.0f));
        Outlined(canvas, dome, Hex(0xaab4c3), Hex(0x20262f), 3.0f);
        canvas.Fill(RoundedBox({64, top - 26.0f}, {40, 4}, 2.0f), Hex(0x6f7a8a));
    }
    // Adds to the level 2 helmet and does not replace it. The crest's base at top + 2 lies within
    // the dome, so the two join without a gap.
    if (level >= 3) {
        const Shape crest = Polygon({{44, top + 2.0f},
                                     {52, top + 22.0f},
                                     {58, top + 6.0f},
                                     {64, top + 26.0f},
                                     {70, top + 6.0f},
                                     {76, top + 22.0f},
                                     {84, top + 2.0f}});
        Outlined(canvas, crest, Hex(0xffd23f), Hex(0x6b4a00), 2.5f);
        canvas.Fill(Ring({64, 64}, 60.0f, 5.0f), Hex(0xffc21a));
    }
}

SpriteDrawing ZombieIcon(const std::string& name, ZombieKind kind, int level) {
    // Gives names such as icon_melee_1. The kind and level are captured by value because painting
    // happens later.
    return {"icon_" + name + "_" + std::to_string(level), 128, 128, 0, [kind, level](SpriteCanvas& canvas) {
                PaintKind(canvas, kind);
                PaintLevel(canvas, kind, level);
            }};
}

void PaintLogo(SpriteCanvas& canvas) {
    const Vector2 c = Middle(canvas);
    Outlined(canvas, Circle(c, 118.0f), Hex(0x3b2a4f), Hex(0x120c1a), 6.0f);
    canvas.Fill(Ring(c, 104.0f, 6.0f), Hex(0xe63946));
    // Three heads: the crowd of the game.
    PaintFace(canvas, {{c.x - 56.0f, c.y - 18.0f}, 40.0f, Hex(0x9b7fd1), false});
    PaintFace(canvas, {{c.x + 56.0f, c.y - 18.0f}, 40.0f, Hex(0xe07a5f), true});
    // Last of the three, so the larger middle head overlaps the two beside it.
    PaintFace(canvas, {{c.x, c.y + 10.0f}, 54.0f, Hex(0x7bc96f), true});
    canvas.Fill(Capsule({c.x - 20.0f, c.y + 52.0f}, {c.x + 6.0f, c.y + 44.0f}, 2.0f), Hex(0x1b2a17));
    for (int i = 0; i < 4; ++i) {
        const float x = c.x - 15.0f + static_cast<float>(i) * 7.0f;
        // The stitches step 7 right and 2 down, close to the seam's own fall of 8 over 26, so they
        // stay on it.
        canvas.Fill(Capsule({x, c.y + 52.0f - static_cast<float>(i) * 2.0f - 5.0f},
                            {x + 2.0f, c.y + 52.0f - static_cast<float>(i) * 2.0f + 5.0f}, 1.5f),
                    Hex(0x1b2a17));
    }
}

} // namespace

std::vector<SpriteDrawing> SpriteDrawings() {
    // The button's border of 34 is more than its margin and radius, 1 + 28, so the round corners
    // stay whole when it is stretched. The bar's fill is grey to white so that a tint multiplied
    // over it keeps its hue.
    std::vector<SpriteDrawing> drawings{
        Frame("button", 96, 96, 34, {Hex(0x163a66), Hex(0x2f7fd8), Hex(0x5aa7f0), 28.0f, 4.0f, 0.14f}),
        Frame("button_green", 96, 96, 34, {Hex(0x1e6b2f), Hex(0x35b552), Hex(0x6ee07f), 28.0f, 4.0f, 0.14f}),
        Frame("card", 96, 96, 34, {Hex(0x1b1533), Hex(0x3a2f6b), Hex(0x54479a), 24.0f, 4.0f, 0.06f}),
        Frame("panel", 96, 96, 34, {Hex(0x8996b0), Hex(0x46526b), Hex(0x58657f), 24.0f, 3.0f, 0.0f}),
        Frame("bar_back", 64, 40, 19,
              {Hex(0x000000, 0.9f), Hex(0x1b1b24, 0.9f), Hex(0x2a2a36, 0.9f), 19.0f, 3.0f, 0.0f}),
        Frame("bar_fill", 64, 40, 19, {Hex(0xbfbfbf), Hex(0xd9d9d9), Hex(0xffffff), 19.0f, 1.0f, 0.25f}),
        {"coin", 128, 128, 0, PaintCoin},
        {"energy", 128, 128, 0, PaintEnergy},
        {"settings", 128, 128, 0, PaintSettings},
        {"restart", 128, 128, 0, PaintRestart},
        {"toggle_on", 128, 64, 0, [](SpriteCanvas& canvas) { PaintToggle(canvas, true); }},
        {"toggle_off", 128, 64, 0, [](SpriteCanvas& canvas) { PaintToggle(canvas, false); }},
        {"point", 64, 64, 0, PaintPoint},
        {"hand", 128, 128, 0, PaintHand},
        {"cursor", 64, 64, 0, PaintCursor},
        {"logo", 256, 256, 0, PaintLogo},
    };
    // Levels start at 1, which PaintLevel leaves bare; 2 and 3 add the upgrades.
    for (int level = 1; level <= 3; ++level) {
        drawings.push_back(ZombieIcon("melee", ZombieKind::Melee, level));
        drawings.push_back(ZombieIcon("range", ZombieKind::Range, level));
        drawings.push_back(ZombieIcon("mutant", ZombieKind::Mutant, level));
    }
    return drawings;
}

} // namespace UiRender
