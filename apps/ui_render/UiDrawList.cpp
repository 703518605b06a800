/*
 * Walks the scene's canvases and collects their images and labels as quads in paint order. Build
 * makes two passes over the root canvases: the first records the tint each active button gives its
 * target graphic, the second lays out the objects and draws them with those tints. Cursor quads
 * gather in a list of their own during the second pass and are appended at the end. Layouts flow
 * from parent to child through the recursion.
 */
#include "apps/ui_render/UiDrawList.h"

#include "apps/ui_render/NineSlice.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/MonoCursor.h"

#include <unordered_map>

namespace UiRender {
namespace {

using Engine::Color;

// Alpha multiplies as well: a graphic at 0.8 under a button tint of 0.5 ends up at 0.4.
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// One pass over the scene's UI.
class Walk {
public:
    Walk(const SpriteAtlas& sprites, const TextLayout& text) : _sprites(sprites), _text(text) {}

    void CollectTints(const Engine::SceneObject& root) {
        for (const Engine::Button* button : root.GetComponentsInChildren<Engine::Button>()) {
            if (!button->IsActiveAndEnabled()) {
                continue;
            }
            if (const Engine::Graphic* target = button->targetGraphic.Get()) {
                // If several buttons share a target, the one visited last wins.
                _tints[target] = button->CurrentTint();
            }
        }
    }

    void Visit(const Engine::SceneObject& object, const Engine::RectLayout& parent, std::vector<UiQuad>& out) {
        // An object's own flag is enough here, because the walk never gets below an inactive
        // parent.
        if (!object.ActiveSelf()) {
            return;
        }
        if (const auto* canvas = object.GetComponent<Engine::Canvas>(); canvas != nullptr && !canvas->Enabled()) {
            return; // a switched-off canvas hides what it holds
        }
        const Engine::RectLayout layout = LayoutOf(object, parent);
        // Children are visited with `target`, so everything below a cursor object lands in the
        // cursor list too.
        std::vector<UiQuad>& target = IsCursor(object) ? _cursors : out;
        for (const auto& component : object.Components()) {
            if (!component->Enabled()) {
                continue;
            }
            if (const auto* image = dynamic_cast<const Engine::Image*>(component.get())) {
                DrawImage(*image, layout, target);
            } else if (const auto* label = dynamic_cast<const Engine::Label*>(component.get())) {
                DrawLabel(*label, layout, target);
            }
        }
        // Children come after the object's own components and so paint over them.
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Visit(object.GetChild(i), layout, target);
        }
    }

    std::vector<UiQuad>& Cursors() { return _cursors; }

private:
    static bool IsCursor(const Engine::SceneObject& object) {
        const auto* cursor = object.GetComponent<MonoCursor>();
        return cursor != nullptr && cursor->Enabled();
    }

    // A canvas sets its own layout even when nested, so it is asked before any RectTransform. An
    // object with neither passes its parent's layout on unchanged.
    static Engine::RectLayout LayoutOf(const Engine::SceneObject& object, const Engine::RectLayout& parent) {
        if (const auto* canvas = object.GetComponent<Engine::Canvas>()) {
            return canvas->Layout();
        }
        if (const auto* rect = object.GetComponent<Engine::RectTransform>()) {
            return rect->LayoutIn(parent);
        }
        return parent;
    }

    Color TintOf(const Engine::Graphic& graphic) const {
        const auto found = _tints.find(&graphic);
        return found != _tints.end() ? Times(graphic.color, found->second) : graphic.color;
    }

    void DrawImage(const Engine::Image& image, const Engine::RectLayout& layout, std::vector<UiQuad>& out) const {
        const Color color = TintOf(image);
        // Fully transparent graphics emit no quad; the test uses the tinted colour, so a button's
        // tint can hide its target.
        if (color.a <= 0.0f) {
            return;
        }
        const SpriteFrame* frame = image.sprite.empty() ? nullptr : _sprites.Find(image.sprite);
        if (frame == nullptr) {
            out.push_back({layout.rect, {}, {}, color, QuadFill::Solid});
            return;
        }
        AppendSprite(out, layout.rect, layout.scale, *frame, color);
    }

    void DrawLabel(const Engine::Label& label, const Engine::RectLayout& layout, std::vector<UiQuad>& out) const {
        const Color color = TintOf(label);
        // The zero test on the vertical scale also protects the division below.
        if (color.a <= 0.0f || label.text.empty() || layout.scale.y == 0.0f) {
            return;
        }
        TextStyle style;
        // Absolute values keep the sizes positive under a mirrored scale. Font size 20 at scale
        // (3, 2) gives 40 pixels and a width scale of 1.5.
        style.fontPixels = label.fontSize * std::abs(layout.scale.y);
        style.widthScale = std::abs(layout.scale.x / layout.scale.y);
        style.alignment = label.alignment;
        style.color = color;
        _text.Append(out, label.Runs(), layout.rect, style);
    }

    const SpriteAtlas& _sprites;
    const TextLayout& _text;
    // Keyed by the graphic's address, which is enough because a Walk lasts for a single Build.
    std::unordered_map<const Engine::Graphic*, Color> _tints;
    std::vector<UiQuad> _cursors;
};

} // namespace

std::vector<UiQuad> UiDrawList::Build(Engine::Scene& scene) const {
    std::vector<UiQuad> quads;
    auto* registry = scene.FindSystem<Engine::CanvasRegistry>();
    if (registry == nullptr) {
        return quads;
    }
    // A copy: the registry's list lasts until its next call only.
    const std::vector<Engine::Canvas*> canvases = registry->RootsInDrawOrder();
    Walk walk(_sprites, _text);
    // Every canvas is scanned before any is drawn, since a button may target a graphic under a
    // canvas that is drawn earlier than its own.
    for (const Engine::Canvas* canvas : canvases) {
        walk.CollectTints(canvas->Object());
    }
    for (const Engine::Canvas* canvas : canvases) {
        // Only the roots are tested here; Visit checks nested canvases when it reaches them.
        if (canvas->IsActiveAndEnabled()) {
            walk.Visit(canvas->Object(), canvas->Layout(), quads);
        }
    }
    quads.insert(quads.end(), walk.Cursors().begin(), walk.Cursors().end());
    return quads;
}

} // namespace UiRender
