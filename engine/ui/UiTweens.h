#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

// Tweens of UI elements. Each dies silently with the component it drives; give it an owner
// (SetOwner) when it must also die with the component that started it.
namespace Engine::Tweens {

inline ValueTweenHandle<Color> ColorTo(TweenManager& tweens, Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return tweens.To<Color>([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, to, duration)
        .SetTarget(graphic.Watch());
}

// The alpha alone, so a colour change made meanwhile survives.
inline ValueTweenHandle<float> Fade(TweenManager& tweens, Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    return tweens.To<float>([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration)
        .SetTarget(graphic.Watch());
}

inline ValueTweenHandle<Vector2> AnchorMove(TweenManager& tweens, RectTransform& rect, Vector2 to, float duration) {
    RectTransform* r = &rect;
    return tweens
        .To<Vector2>([r] { return r->anchoredPosition; }, [r](Vector2 p) { r->anchoredPosition = p; }, to, duration)
        .SetTarget(rect.Watch());
}

// One axis of the anchored position; the other stays free for other movers.
inline ValueTweenHandle<float> AnchorMoveX(TweenManager& tweens, RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return tweens
        .To<float>([r] { return r->anchoredPosition.x; }, [r](float x) { r->anchoredPosition.x = x; }, to, duration)
        .SetTarget(rect.Watch());
}

inline ValueTweenHandle<float> AnchorMoveY(TweenManager& tweens, RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return tweens
        .To<float>([r] { return r->anchoredPosition.y; }, [r](float y) { r->anchoredPosition.y = y; }, to, duration)
        .SetTarget(rect.Watch());
}

// The pivot's screen height in pixels (see RectTransform::Position).
inline ValueTweenHandle<float> MoveScreenY(TweenManager& tweens, RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    auto set = [r](float y) { r->SetPosition({r->Position().x, y}); };
    return tweens.To<float>([r] { return r->Position().y; }, set, to, duration).SetTarget(rect.Watch());
}

} // namespace Engine::Tweens
